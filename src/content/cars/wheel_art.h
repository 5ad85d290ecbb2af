// Rims, brake disks and tyres. A wheel's meshes turn about the x axis and show their face toward +x, so a left wheel is
// turned half round. They are made for a rim 1 across and a tyre WheelTemplateWidth wide, and scaled to size.
// Indices are those of the part tables; meshes and textures are made at first use, and shared.
#pragma once

#include "content/cars/car_table.h"
#include "platform/material.h"
#include "platform/mesh.h"

namespace tavix::content {

inline constexpr int RimCount = 20, DiskCount = 11, TireCount = 9;
inline constexpr float WheelTemplateWidth = 0.315f;

MeshPtr RimMesh(int rim);
MeshPtr DiskMesh();
/// Its vertices 36 to 71 and 144 to 179 are the beads, which sit on the rim. Scaling y and z of all others by
/// 1.36 x radius / rim diameter gives the tyre that radius.
MeshPtr TireTemplate();
/// The template, shaped in that way.
MeshPtr TireMesh(const WheelSize& size);

TexturePtr DiskTexture(int disk);
TexturePtr TireTexture(int tire);

// Each gives a new material.
MaterialPtr RimMaterial(Color color);
MaterialPtr DiskMaterial(int disk);
MaterialPtr TireMaterial(int tire);

}  // namespace tavix::content
