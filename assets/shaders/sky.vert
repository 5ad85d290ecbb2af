layout(location = 0) in vec2 corner;

uniform vec3 forward, right, up;

out vec3 ray;

void main() {
  ray = forward + right * corner.x + up * corner.y;
  gl_Position = vec4(corner, 1.0, 1.0);
}
