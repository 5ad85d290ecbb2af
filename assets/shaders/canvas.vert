layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;

uniform mat4 toClip;

out vec4 tint;  // Premultiplied.
#ifdef TEXTURED
out vec2 place;
#endif

void main() {
  tint = vec4(color.rgb * color.a, color.a);
#ifdef TEXTURED
  place = uv;
#endif
  gl_Position = toClip * vec4(position, 0.0, 1.0);
}
