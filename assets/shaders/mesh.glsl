// A mesh's vertex, and where its instance stands.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in mat4x3 placement;

uniform vec4 tiling;  // The texture's scale and offset.
