#include "frame.glsl"
#include "mesh.glsl"

#ifdef CUTOUT
out vec2 texel;
#endif

void main() {
#ifdef CUTOUT
  texel = uv * tiling.xy + tiling.zw;
#endif
  gl_Position = viewProjection * vec4(placement * vec4(position, 1.0), 1.0);
}
