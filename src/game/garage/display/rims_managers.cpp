/*
 * Steps the wheels found under this object through a numbered list of rim models. Starting fills
 * the list of paths and gives the wheels one common size; each step then moves an index, loads the
 * model at that path and rebuilds the chosen wheels. Front and rear have an index each, and a step
 * of all wheels brings the rear's in line with the front's.
 */
#include "game/garage/display/rims_managers.h"

#include <fmt/format.h>

#include "game/vehicle/builder/tire_size.h"
#include "platform/resources.h"

namespace tavix {

void RimsManagers::OnStart() {
  RimsResorces.clear();
  for (int rim = 1; rim <= RimCount; ++rim) RimsResorces.push_back(fmt::format("RedyRim/Rim_{}", rim));
  TireSizeMan = node.FindAllInChildren<TireSizeC>();
  for (const Ref<TireSizeC>& wheel : TireSizeMan) {
    wheel->rimsize = ShowRimSize;
    wheel->width = ShowWidth;
    wheel->profile = ShowProfile;
    wheel->CreateWheel();
  }
}

void RimsManagers::ChangeRim(bool next) {
  if (RimsResorces.empty()) return;
  const int count = static_cast<int>(RimsResorces.size());
  int& stepped = ChangeType == 0 || ChangeType == 1 ? rimNum : RearrimNum;
  // Adding count - 1 steps back without going below zero: of 22 rims, 0 becomes (0 + 21) % 22 =
  // 21.
  stepped = (stepped + (next ? 1 : count - 1)) % count;
  switch (ChangeType) {
    case 0:
      Fit(0, TireSizeMan.size(), rimNum);
      RearrimNum = rimNum;
      break;
    case 1:
      Fit(0, 2, rimNum);
      break;
    case 2:
      Fit(2, 4, RearrimNum);
      break;
    default:
      break;
  }
}

void RimsManagers::UpdateLoadedRims() {
  if (ChangeType == 1) Fit(0, 2, rimNum);
  if (ChangeType == 2) Fit(2, 4, RearrimNum);
}

void RimsManagers::Fit(std::size_t first, std::size_t last, int rim) {
  if (rim < 0 || rim >= static_cast<int>(RimsResorces.size())) return;
  // A path that holds no model leaves the wheel without a rim.
  const Template model = Resources::LoadTemplate(RimsResorces[static_cast<std::size_t>(rim)]);
  for (std::size_t wheel = first; wheel < last && wheel < TireSizeMan.size(); ++wheel) {
    if (!TireSizeMan[wheel]) continue;
    TireSizeMan[wheel]->rimModel = model;
    TireSizeMan[wheel]->CreateWheel();
  }
}

}  // namespace tavix
