/*
 * Derives a mesh's bounds and normals from its vertices. LocalBounds keeps its box until version_
 * differs from the one it was made for.
 */
#include "platform/mesh.h"

namespace tavix {

const Bounds& Mesh::LocalBounds() const {
  if (boundsVersion_ != version_) {
    bounds_ = {};
    for (const Vertex& vertex : vertices) bounds_.Include(vertex.position);
    boundsVersion_ = version_;
  }
  return bounds_;
}

void Mesh::RecalculateNormals() {
  for (Vertex& vertex : vertices) vertex.normal = {};
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
    // The product's length is twice the triangle's area, so large triangles weigh more in a shared
    // corner's normal.
    const Vec3 weighted = Cross(b.position - a.position, c.position - a.position);
    for (Vertex* corner : {&a, &b, &c}) corner->normal += weighted;
  }
  for (Vertex& vertex : vertices) vertex.normal = Normalized(vertex.normal);
  Changed();
}

}  // namespace tavix
