// The tyre marks of a whole scene in one mesh: a ring of marks, each joined to the one before it in its trail, so the
// oldest fade out of existence as new ones are laid.
#pragma once

#include <vector>

#include "platform/mesh_renderer.h"

namespace tavix {

class VKT_Skidmarks : public Component {
 public:
  float markWidth = 0.275f;
  float groundOffset = 0.02f;  ///< Above the ground, so the mark is not lost in it.
  int maxMarks = 1024;

  /// Returns the new mark's number, to pass as `lastIndex` with the next mark of the same trail, or -1 when
  /// `intensity` is below 0. A `lastIndex` of -1 starts a trail.
  int AddSkidMark(Vec3 pos, Vec3 normal, float intensity, int lastIndex);
  int MarkCount() const { return numMarks_; }
  /// The quads drawn now.
  int SegmentCount() const;
  MaterialPtr Material() const;

 private:
  struct Mark {
    Vec3 pos, normal;
    Vec4 tangent{0};  ///< Across the mark, w = 1.
    Vec3 posl, posr;
    float intensity = 0;
    int lastIndex = -1;
  };

  void OnWake() override;
  void OnStart() override;
  void OnLateUpdate() override;
  bool Drawn(const Mark& mark) const { return mark.lastIndex != -1 && mark.lastIndex > numMarks_ - maxMarks; }

  std::vector<Mark> skidmarks_;
  int numMarks_ = 0;
  bool updated_ = false;
  Ref<MeshRenderer> renderer_;
};

}  // namespace tavix
