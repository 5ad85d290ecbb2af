// What all shaders of one view share. Colours are sRGB unless said otherwise; a square stands in for the sRGB curve.
layout(std140) uniform Frame {
  mat4 viewProjection;
  vec4 eye;
  vec4 toSun;
  vec4 sunLight, ambientSky, ambientEquator, ambientGround;  // Linear.
  vec4 fog;              // Its colour, and halvings of the clear share per metre.
  mat4 toShadow;         // From the world to the near shadow square, -1..1.
  vec4 nearToFarShadow;  // An offset, and the scale across.
  vec4 shadow;           // Strength, metres to step out along the normal, and the height of a texel.
  vec4 lampOrigin;
};

// The share of a colour that comes through the haze.
float Clarity(float metres) { return exp2(-metres * fog.w); }
