// What surface.vert hands to surface.frag. VARYING is `out` in the one and `in` in the other.
VARYING vec4 albedo;
#ifdef TEXTURED
VARYING vec2 texel;
#endif
#ifdef LIT
VARYING vec3 sunlit;  // The light in full sun.
#endif
#ifdef SHADOWS
VARYING vec3 shaded;  // The light in shadow.
VARYING vec3 inShadowMap;
#endif
#ifdef LAMPS
VARYING vec4 inLampMap;  // From its origin, and how well the surface faces lamps.
#endif
#ifdef GLOSSY
VARYING vec3 facing, fromEye;
#endif
