/*
 * Builds flat squares for the drawing tests, each call making a new mesh, so a test can edit one
 * without changing the others.
 */
#pragma once

#include "platform/mesh_renderer.h"

namespace tavix {

/// A square in the node's xy plane that faces -z.
inline MeshPtr SquareMesh(float size = 2) {
  auto mesh = std::make_shared<Mesh>();
  for (const Vec2 uv : {Vec2(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
    // The texture's v runs downwards, so {0, 0} is the top left corner.
    mesh->vertices.push_back({Vec3(uv.x - 0.5f, 0.5f - uv.y, 0) * size, -Axis::Forward, uv, {}});
  }
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

inline MeshRenderer& AddSquare(Vec3 position, MaterialPtr material = Material::Lit(), float size = 2) {
  Node& node = Node::Create("Square");
  node.SetPosition(position);
  return node.Add<MeshRenderer>(SquareMesh(size), std::move(material));
}

}  // namespace tavix
