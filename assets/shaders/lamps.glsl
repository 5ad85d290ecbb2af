// The lamp map is the ground seen from above, squeezed along each axis so that all the world fits.
// Its colour is a share of LampRange, and its alpha the height of the highest lamp there.
const float LampHalfWay = 45.0;  // Metres from the origin to half-way to the map's edge.
const float LampRange = 1.6;
const float LampHeights = 128.0;  // The span of heights that alpha holds, around the origin's.

vec2 Squeeze(vec2 metres) { return metres / (abs(metres) + LampHalfWay); }
vec2 Unsqueeze(vec2 squeezed) { return squeezed * LampHalfWay / (1.0 - abs(squeezed)); }

// `place` is from the map's origin.
vec3 LampLight(sampler2D map, vec3 place) {
  vec4 pool = textureLod(map, Squeeze(place.xz) * 0.5 + 0.5, 0.0);
  float aboveLamp = place.y - (pool.a - 0.5) * LampHeights;
  return pool.rgb * (LampRange * clamp(1.0 - aboveLamp * 0.25, 0.0, 1.0));
}
