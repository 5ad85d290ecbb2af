// Sun and ambient light are worked out here, once for each vertex.
#define VARYING out
#include "frame.glsl"
#include "mesh.glsl"
#include "surface_varyings.glsl"

uniform vec4 tint;

void main() {
  vec3 world = placement * vec4(position, 1.0);
  gl_Position = viewProjection * vec4(world, 1.0);
#ifdef VERTEX_ALPHA_ONLY
  albedo = vec4(tint.rgb, tint.a * color.a);
#else
  albedo = color * tint;
#endif
#ifdef TEXTURED
  texel = uv * tiling.xy + tiling.zw;
#endif

#ifdef LIT
  mat3 axes = mat3(placement);
  vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 n = normalize(axes * (normal / squaredScale));

  // The side of the sky away from the sun is darker, which gives shape to what stands in shade.
  vec3 ambient = mix(ambientEquator.rgb, n.y > 0.0 ? ambientSky.rgb : ambientGround.rgb, abs(n.y));
  ambient *= 1.0 + 0.25 * dot(n.xz, toSun.xz);
#ifdef GLOSSY
  // A little light from the viewer keeps a car's shape and colour readable in shade and by night.
  ambient += 0.14 * max(dot(n, normalize(eye.xyz - world)), 0.0);
#endif
  vec3 direct = sunLight.rgb * max(dot(n, toSun.xyz), 0.0);
  sunlit = sqrt(ambient + direct);
#endif
#ifdef SHADOWS
  shaded = sqrt(ambient + direct * (1.0 - shadow.x));
  inShadowMap = (toShadow * vec4(world + n * shadow.y, 1.0)).xyz;
#endif
#ifdef LAMPS
  inLampMap = vec4(world + n * vec3(0.5, 0.0, 0.5) - lampOrigin.xyz, 0.65 + 0.35 * n.y);
#endif
#ifdef GLOSSY
  facing = n;
  fromEye = world - eye.xyz;
#endif
}
