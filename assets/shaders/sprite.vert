// Particles, trails, flares and blob shadows are lit and hazed here, once for each corner.
#include "frame.glsl"
#include "lamps.glsl"

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 look;  // How much it is lit, how much it covers, and its height over its floor.

uniform sampler2D lampMap;

out vec4 tint;  // Premultiplied.
out vec3 texelAndHeight;

void main() {
  gl_Position = viewProjection * vec4(position, 1.0);
  // Smoke gathers light from all sides, so it stays brighter and whiter than a wall.
  vec3 light = sqrt(ambientSky.rgb + sunLight.rgb * 0.55) * 0.85 + 0.2;
#ifdef LAMPS
  light += LampLight(lampMap, position - lampOrigin.xyz) * 0.5;
#endif
  vec3 rgb = color.rgb * (look.x > 0.0 ? min(light, 1.0) * look.x : vec3(1.0));
  tint = vec4(mix(fog.rgb * look.y, rgb, Clarity(gl_Position.w)), look.y) * color.a;
  texelAndHeight = vec3(uv, look.z);
}
