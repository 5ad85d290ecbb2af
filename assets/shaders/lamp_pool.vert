#include "lamps.glsl"

layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 lampIn;
layout(location = 2) in vec4 coneIn;
layout(location = 3) in vec4 lightIn;

out vec2 squeezed;
flat out vec4 lamp, cone, light;

void main() {
  squeezed = Squeeze(corner);
  lamp = lampIn;
  cone = coneIn;
  light = lightIn;
  gl_Position = vec4(squeezed, 0.0, 1.0);
}
