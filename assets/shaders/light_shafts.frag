// Gathers the bright things that lie between a pixel and the middle of the screen.
uniform sampler2D scene;
uniform float exposure, decay, density, weight, limit;
uniform int samples;

in vec2 uv;

out vec4 result;

void main() {
  vec2 stride = (vec2(0.5, 0.55) - uv) * density / float(samples);
  vec3 rays = vec3(0.0);
  float left = weight;
  for (int i = 0; i < samples; ++i) {
    vec3 color = texture(scene, uv + stride * float(i)).rgb;
    rays += color * smoothstep(0.6, 1.0, max(color.r, max(color.g, color.b))) * left;
    left *= decay;
  }
  // Short rays would only brighten the picture, so they are faint.
  result = vec4(min(rays * (exposure * min(density * 2.5, 1.0) / float(samples)), limit), 0.0);
}
