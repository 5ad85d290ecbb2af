in vec4 tint;
#ifdef TEXTURED
in vec2 place;
uniform sampler2D picture;
#endif

out vec4 pixel;

void main() {
#ifdef TEXTURED
  vec4 texel = texture(picture, place);
  pixel = tint * vec4(texel.rgb * texel.a, texel.a);
#else
  pixel = tint;
#endif
}
