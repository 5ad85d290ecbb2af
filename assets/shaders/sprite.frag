uniform sampler2D picture;

in vec4 tint;
in vec3 texelAndHeight;

out vec4 result;

void main() {
  vec4 painted = texture(picture, texelAndHeight.xy);
  result = tint * vec4(painted.rgb, 1.0) * (painted.a * clamp(texelAndHeight.z, 0.0, 1.0));
}
