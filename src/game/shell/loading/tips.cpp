/*
 * Reads and writes the hint progress directly in the preferences, so no copy of it is held in
 * memory.
 */
#include "game/shell/loading/tips.h"

#include "game/shell/helpers/whole_run.h"
#include "platform/preferences.h"

namespace tavix {
namespace {

constexpr std::string_view HintIndexKey = "HintIndex", TafjeerHintKey = "TafjeerHintSeen";

}  // namespace

int Tips::hintIndex() { return Preferences::GetInt(HintIndexKey); }
void Tips::SetHintIndex(int index) { Preferences::SetInt(HintIndexKey, index); }
// Only the key's presence counts: the 0 stored by SetTafjeerHintSeen() already makes this true.
bool Tips::TafjeerHintSeen() { return Preferences::Has(TafjeerHintKey); }
void Tips::SetTafjeerHintSeen() { Preferences::SetInt(TafjeerHintKey, 0); }

void Tips::OnWake() {
  if (LiveForWholeRun(*this, Instance)) SetHintIndex(hintIndex());
}

}  // namespace tavix
