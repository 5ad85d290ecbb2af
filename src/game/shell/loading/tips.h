// The loading tips and the in-game hints, and which hint comes next. Lives from the splash scene to the end of the run.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

/// Both texts are ready for display.
struct QuickTip {
  std::string name, english, arabic;
};

enum class Hint_Type { TopLeft, TopRight, SlowMo, Tafjeer, TestDrive };

struct InGameHint {
  std::string name;
  Hint_Type hintType = Hint_Type::TopLeft;
  std::string english, arabic;
};

class Tips : public Component {
 public:
  static inline Ref<Tips> Instance;

  std::vector<QuickTip> QuickTips;
  std::vector<InGameHint> InGameHints;
  int TafjeerIndex = -1;  ///< The hint kept for the burnout arena; -1 for none.

  /// The next in-game hint to show. Stored.
  static int hintIndex();
  static void SetHintIndex(int index);
  static bool TafjeerHintSeen();
  static void SetTafjeerHintSeen();

 private:
  void OnWake() override;
};

}  // namespace tavix
