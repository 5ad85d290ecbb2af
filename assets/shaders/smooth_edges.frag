// Softens stair-stepped edges: finds which way an edge runs from a pixel's diagonal neighbours, and blurs along it.
uniform sampler2D scene;
uniform vec2 pixel;

in vec2 uv;

out vec4 result;

const float MaxReach = 2.0;  // Pixels along the edge.

float Brightness(int x, int y) {
  ivec2 at = clamp(ivec2(gl_FragCoord.xy) + ivec2(x, y), ivec2(0), ivec2(1.0 / pixel - 0.5));
  return dot(texelFetch(scene, at, 0).rgb, vec3(0.35, 0.55, 0.1));
}

void main() {
  float rising = Brightness(1, 1) - Brightness(-1, -1);
  float falling = Brightness(1, -1) - Brightness(-1, 1);
  vec2 along = vec2(falling - rising, rising + falling);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.06), -MaxReach, MaxReach) * pixel * 0.4;
  result = 0.5 * (texture(scene, uv + along) + texture(scene, uv - along));
}
