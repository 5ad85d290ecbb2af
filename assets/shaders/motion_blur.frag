// Lays this frame over the last one, smeared toward the middle. The middle, where the car is, stays sharp.
uniform sampler2D scene;
uniform float amount;

in vec2 uv;

out vec4 result;

void main() {
  vec2 outward = uv - 0.5;
  float blur = amount * smoothstep(0.12, 0.5, length(outward));
  vec3 color = vec3(0.0);
  for (int i = 0; i < 4; ++i) color += texture(scene, uv - outward * (blur * 0.05 * float(i))).rgb;
  result = vec4(color / 4.0, 1.0 - blur);
}
