// Softens stair-stepped edges: finds which way an edge runs from the four corners of a pixel, and blurs along it.
uniform sampler2D scene;
uniform vec2 pixel;

in vec2 uv;

out vec4 result;

const float MaxReach = 2.0;  // Pixels along the edge.

float Brightness(vec2 corner) { return dot(texture(scene, uv + corner * pixel).rgb, vec3(0.35, 0.55, 0.1)); }

void main() {
  float rising = Brightness(vec2(0.5, 0.5)) - Brightness(vec2(-0.5, -0.5));
  float falling = Brightness(vec2(0.5, -0.5)) - Brightness(vec2(-0.5, 0.5));
  vec2 along = vec2(falling - rising, rising + falling);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.04), -MaxReach, MaxReach) * pixel * 0.4;
  result = 0.5 * (texture(scene, uv + along) + texture(scene, uv - along));
}
