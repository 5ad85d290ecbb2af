// One lamp's pool of light, in the lamp map.
#include "lamps.glsl"

in vec2 squeezed;
flat in vec4 lamp;   // Its place, and how far below it the pool lies.
flat in vec4 cone;   // Its axis, and the cosine of half its width.
flat in vec4 light;  // Its colour and range.

out vec4 result;

void main() {
  vec2 across = Unsqueeze(squeezed) - lamp.xz;
  vec3 ray = vec3(across.x, -lamp.w, across.y);
  float metres = length(ray) + 0.001;
  float inCone = smoothstep(cone.w, mix(cone.w, 1.0, cone.w < -1.0 ? 0.5 : 0.95), dot(ray, cone.xyz) / metres);
  float inRange = 1.0 - smoothstep(abs(lamp.w), light.w, metres);
  result = vec4(min(light.rgb * (inCone * inRange / LampRange), 1.0), lamp.y / LampHeights + 0.5);
}
