// Every mesh's surface. The result has premultiplied alpha.
#define VARYING in
#include "frame.glsl"
#include "lamps.glsl"
#include "surface_varyings.glsl"

uniform sampler2D picture, lampMap, reflections;
uniform sampler2DShadow shadowMap;
uniform vec4 emission;
uniform float cover;     // 0 for a surface that only adds light.
uniform vec4 finish;     // Reflectance face on, and more at the edge; how much of a mirror it is; the reflection's blur.
uniform vec2 highlight;  // The tightness and strength of the sun's.

out vec4 result;

#ifdef SHADOWS
// 1 in the sun and 0 in shadow. The near square is the map's left half and the far one its right.
float Sunshine() {
  vec3 far = inShadowMap * vec3(nearToFarShadow.ww, 1.0) + nearToFarShadow.xyz;
  bool isNear = max(abs(inShadowMap.x), abs(inShadowMap.y)) < 0.99;
  vec3 at = (isNear ? inShadowMap : far) * vec3(0.25, 0.5, 0.5) + vec3(isNear ? 0.25 : 0.75, 0.5, 0.5);
#ifdef SOFT_SHADOWS
  vec3 a = vec3(0.4, 0.3, 0.0) * shadow.z, b = vec3(-0.15, 0.8, 0.0) * shadow.z;
  float sun = 0.25 * (texture(shadowMap, at + a) + texture(shadowMap, at - a) + texture(shadowMap, at + b) +
                      texture(shadowMap, at - b));
#else
  float sun = texture(shadowMap, at);
#endif
  float beyond = max(max(abs(far.x), abs(far.y)), abs(far.z)) * 6.0 - 4.9;
  return clamp(max(sun, beyond), 0.0, 1.0);
}
#endif

void main() {
  vec4 surface = albedo;
  vec3 glow = emission.rgb;
#ifdef TEXTURED
  vec4 painted = texture(picture, texel);
#if defined(OVERLAY)
  surface.rgb = mix(surface.rgb, painted.rgb, painted.a);
#elif defined(GLOW_MASK)
  surface.rgb *= painted.rgb;
  glow *= painted.a;
#else
  surface *= painted;
#endif
#endif
#ifdef CUTOUT
  if (surface.a < 0.5) discard;
#endif
#ifdef BLENDED
  float alpha = clamp(surface.a, 0.0, 1.0);
#else
  float alpha = 1.0;
#endif

  float sunshine = 1.0;
#if defined(SHADOWS)
  sunshine = Sunshine();
  vec3 light = mix(shaded, sunlit, sunshine);
#elif defined(LIT)
  vec3 light = sunlit;
#else
  vec3 light = vec3(1.0);
#endif
#ifdef LAMPS
  vec3 lamplight = LampLight(lampMap, inLampMap.xyz) * inLampMap.w;
  light += lamplight * max(1.0 - 0.7 * light, 0.0);
#endif

#ifdef GLOSSY
  vec3 n = normalize(facing), ray = normalize(fromEye);
  float along = dot(n, ray);
  vec3 bounce = ray - 2.0 * along * n;
  vec3 mirrored = textureLod(reflections, bounce.xz * inversesqrt(8.1 + 8.0 * bounce.y) + 0.5, finish.w).rgb;
#ifdef LAMPS
  mirrored += lamplight * 0.3;
#endif
  float edge = 1.0 - abs(along);
  float fresnel = finish.x + finish.y * edge * edge * edge * edge;
  float toward = max(dot(bounce, toSun.xyz), 0.0);
  float glint = toward / (highlight.x - highlight.x * toward + toward);

  vec3 body = surface.rgb * mix(light, mirrored * 1.05 + light * 0.16, finish.z) * alpha;
  // Face on, the reflection takes some of the paint's colour, so that a blue sky does not turn red paint pink.
  vec3 seen = mirrored * mix(0.55 + 0.45 * surface.rgb, vec3(1.0), edge * edge);
  vec3 shine = seen * seen * fresnel + sunLight.rgb * (glint * glint * highlight.y * sunshine);
  vec3 rgb = sqrt(body * body * (1.0 - fresnel) + shine) + glow * alpha;
  alpha += fresnel * (1.0 - alpha);
#else
  vec3 rgb = (surface.rgb * light + glow) * alpha;
#endif

#ifdef BLENDED
  alpha *= cover;
#endif
#ifdef FOG
  rgb = mix(fog.rgb * alpha, rgb, Clarity(1.0 / gl_FragCoord.w));
#endif
  result = vec4(rgb, alpha);
}
