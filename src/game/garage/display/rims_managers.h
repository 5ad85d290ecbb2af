// A rim show: the wheels under this object try the ready-made rims one after another, on all four wheels, on the front
// pair or on the rear pair. Nothing in the game places it; a scene's buttons may step it.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class TireSizeC;

class RimsManagers : public Component {
 public:
  static constexpr int RimCount = 22;
  /// The sizes that every wheel shows the rims in: inches, millimetres and percent.
  static constexpr int ShowRimSize = 25, ShowWidth = 297, ShowProfile = 30;

  std::vector<Ref<TireSizeC>> TireSizeMan;
  int rimNum = 0, RearrimNum = 0;  ///< The front's and the rear's rim, in `RimsResorces`.
  std::vector<std::string> RimsResorces;
  bool IsBallonTire = false;
  /// 0 all four wheels, 1 the front pair, 2 the rear pair.
  int ChangeType = 0;

  /// The next or the previous rim, going round.
  void ChangeRim(bool next);
  /// The pair that `ChangeType` names takes its rim again.
  void UpdateLoadedRims();

 private:
  void OnStart() override;
  /// Wheels `first` to `last` take that rim and are built again.
  void Fit(std::size_t first, std::size_t last, int rim);
};

}  // namespace tavix
