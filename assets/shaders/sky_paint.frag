// Paints the sky once: the dome that sky.frag shows or, with REFLECTION, the whole sphere that glossy surfaces mirror.
uniform vec4 zenith, horizon, haze, ground, sunGlow, cloudLight, cloudShade;
uniform vec3 toSun;
uniform float sunSize, cloudCover, stars;

in vec2 uv;

out vec4 result;

float Hash(vec2 cell) {
  uvec2 bits = uvec2(ivec2(cell) + 4096) * uvec2(0x9E3779B1u, 0x85EBCA77u);
  uint mixed = (bits.x ^ bits.y ^ (bits.x >> 15)) * 0xC2B2AE3Du;
  return float((mixed ^ (mixed >> 13)) * 0x27D4EB2Fu >> 8) / 16777216.0;
}

float Noise(vec2 point) {
  vec2 cell = floor(point), t = smoothstep(0.0, 1.0, point - cell);
  return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), t.x), mix(Hash(cell + vec2(0, 1)), Hash(cell + 1.0), t.x), t.y);
}

float Billows(vec2 point) {
  float sum = 0.0, share = 0.52;
  for (int octave = 0; octave < 5; ++octave) {
    sum += share * Noise(point);
    point = mat2(1.7, 1.2, -1.2, 1.7) * point + 7.3;
    share *= 0.48;
  }
  return sum;
}

vec3 Screen(vec3 under, vec3 light) { return 1.0 - (1.0 - under) * (1.0 - clamp(light, 0.0, 1.0)); }

vec3 Air(vec3 ray) {
  float fromSun = distance(ray, toSun);
  vec3 sky = mix(zenith.rgb, horizon.rgb, exp(-ray.y * 4.2));
  float lowGlow = exp(-fromSun * 1.3 - ray.y * 4.5) * (1.0 - toSun.y);
  sky = mix(sky, sunGlow.rgb, min(lowGlow * 1.7 * sunGlow.a, 1.0));
  return Screen(sky, sunGlow.rgb * (exp(-fromSun * 4.5) * 0.75 * sunGlow.a + exp(-fromSun * 16.0) * 0.7 * sign(sunSize)));
}

vec3 WithSunAndStars(vec3 sky, vec3 ray) {
  float disc = (1.0 - smoothstep(sunSize * 0.85, sunSize * 1.1 + 1e-5, distance(ray, toSun))) * sign(sunSize);
  sky = mix(sky, Screen(sunGlow.rgb, vec3(0.85)), disc);
#ifndef REFLECTION
  float star = step(0.9985, Hash(gl_FragCoord.xy)) * pow(Hash(gl_FragCoord.yx), 3.0);
  sky += star * stars * smoothstep(0.03, 0.35, ray.y);
#endif
  return sky;
}

vec3 WithClouds(vec3 sky, vec3 ray) {
  vec2 overhead = ray.xz / (ray.y + 0.22) * vec2(1.5, 1.9) + 3.0;
  float mass = Billows(overhead), threshold = mix(0.78, 0.22, cloudCover);
  float cloud = smoothstep(threshold, threshold + 0.13, mass) * smoothstep(0.015, 0.16, ray.y) * sign(cloudCover);

  // A cloud is bright where it thins out toward the sun and toward its top, and shaded where it is thick.
  float thinning = mass - Billows(overhead * 0.975 + toSun.xz * 0.09);
  float lit = clamp(0.8 + thinning * 5.0 - (mass - threshold) * 2.0, 0.0, 1.0);
  vec3 color = Screen(mix(cloudShade.rgb, cloudLight.rgb, lit), sunGlow.rgb * sunGlow.a * exp(-distance(ray, toSun) * 3.0));
  return mix(sky, color, cloud * 0.92);
}

vec3 SkyAt(vec3 ray) {
  vec3 sky = WithClouds(WithSunAndStars(Air(ray), ray), ray);
  return mix(sky, haze.rgb, exp(-ray.y * 28.0));
}

// 1 inside a box of that half size, with a soft rim.
float Panel(vec2 point, vec2 halfSize, float rim) {
  vec2 inside = 1.0 - smoothstep(halfSize - rim, halfSize + rim, abs(point));
  return inside.x * inside.y;
}

vec3 Surroundings(vec3 ray) {
  vec3 color = SkyAt(vec3(ray.x, abs(ray.y), ray.z));
  float around = atan(ray.x, ray.z);
#if defined(CITY)
  float block = floor(around * 7.0), roof = 0.02 + 0.2 * pow(Hash(vec2(block, 1.0)), 2.5);
  vec3 wall = mix(ground.rgb, haze.rgb, 0.1 + 0.35 * Hash(vec2(block, 2.0)));
  color = mix(wall, color, smoothstep(roof - 0.012, roof + 0.012, ray.y));
#elif defined(STUDIO)
  vec2 ceiling = ray.xz / max(ray.y, 0.01);
  float softBoxes = Panel(vec2(abs(ceiling.x) - 0.55, ceiling.y), vec2(0.3, 1.5), 0.08);
  float strips = Panel(vec2(abs(sin(around * 2.0)) - 1.0, ray.y - 0.2), vec2(0.55, 0.06), 0.035);
  color = Screen(color + 0.2 * smoothstep(0.0, 0.8, ray.y), vec3(0.95, 0.97, 1.0) * max(softBoxes, strips * 0.9));
#endif
  // A full-blooded sky would make chrome look like blue paint.
  color = mix(color, vec3(max(color.r, max(color.g, color.b))), 0.3);
  vec3 land = mix(ground.rgb * 0.55, mix(ground.rgb, haze.rgb, 0.15), exp(ray.y * 4.0));
  return mix(land, color, smoothstep(-0.015, 0.015, ray.y));
}

void main() {
  vec2 point = uv * 2.0 - 1.0;
  float squared = min(dot(point, point), 1.0);
#ifdef REFLECTION
  vec3 color = Surroundings(vec3(point * 2.0 * sqrt(1.0 - squared), 1.0 - 2.0 * squared).xzy);
#else
  vec3 color = SkyAt(normalize(vec3(point * 2.0, 1.0 - squared).xzy));
#endif
  float grain = (Hash(gl_FragCoord.xy + 77.0) - 0.5) / 255.0;  // Hides the steps of a slow gradient.
  result = vec4(color + grain, 1.0);
}
