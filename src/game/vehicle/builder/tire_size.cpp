/*
 * Builds a wheel under its own node from the size fields and rim template, which must therefore be
 * set before CreateWheel runs. It removes the old parts, works out the sizes, reshapes a new
 * tyre's vertices and then adds the rim. RadiusOf needs no wheel, so a radius can be had without
 * building one.
 */
#include "game/vehicle/builder/tire_size.h"

#include "platform/resources.h"

namespace tavix {
namespace {

/// The beads sit on the rim, so they keep their place when the tyre grows.
bool IsBead(std::size_t index) { return (index >= 36 && index <= 71) || (index >= 144 && index <= 179); }

}  // namespace

// The sidewall grows with the square of the profile, whatever the width: rim 21 and profile 41
// give 0.2667 + 0.1513, about 0.418 m.
float TireSizeC::RadiusOf(int rimInches, int profile) {
  const float diameter = rimInches * 2.54f / 100;
  return diameter * 0.5f + ((3.f * profile) / 100 * (3.f * profile)) / 10 / 100;
}

void TireSizeC::CreateWheel() {
  node.name = "wheelsch";
  // The loop ends only once no child of that name is left, so removal has to be immediate.
  for (const char* name : {"Tire", "Rim"}) {
    while (const Ref<Node> old = node.FindChild(name)) old->DestroyNow();
  }
  diameterOfRim = rimsize * 2.54f / 100;
  radiusOfTire = RadiusOf(rimsize, profile);
  const Vec3 scale{width / 1000.f / TemplateWidth, diameterOfRim, diameterOfRim};

  if (const Template tire = Resources::LoadTemplate(TireTemplatePath)) {
    if (const Ref<Node> copy = tire.Create(node)) {
      copy->name = "Tire";
      copy->SetLocalPosition({});
      copy->SetLocalRotation({});
      model1 = copy->FindChild("Side");
    }
  }
  if (model1) {
    model1->SetLocalScale(scale);
    if (const Ref<MeshRenderer> renderer = model1->Find<MeshRenderer>()) {
      renderer->castsShadow = false;
      renderer->receivesShadow = false;
      const MeshPtr mesh = renderer->OwnMesh();
      // The node's scale already contains the rim diameter, so it is divided out here. Rim 21 with
      // profile 41 gives about 1.066.
      const float amount = radiusOfTire * 0.68f * 2 / diameterOfRim;
      for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        if (IsBead(i)) continue;
        Vec3& p = mesh->vertices[i].position;
        p = {p.x * tireOffset, p.y * amount, p.z * amount};
      }
      mesh->RecalculateNormals();
      mesh->Changed();
    }
  }
  // The old nodes were destroyed above; without a rim template these stay empty.
  rim = {};
  disk = {};
  if (rimModel) {
    if (const Ref<Node> copy = rimModel.Create(node)) {
      copy->name = "Rim";
      copy->SetLocalPosition({});
      copy->SetLocalRotation({});
      copy->SetLocalScale(scale);
      rim = copy;
      disk = copy->FindChild("Disk");
    }
  }
}

}  // namespace tavix
