// The dome texture holds the upper half of the sky as a disc, with the horizon at its rim.
uniform sampler2D dome;

in vec3 ray;

out vec4 result;

void main() {
  vec3 above = vec3(ray.x, max(ray.y, 0.0), ray.z);
  result = texture(dome, above.xz / (length(above) + above.y + 1e-6) * 0.5 + 0.5);
}
