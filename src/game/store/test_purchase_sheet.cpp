/*
 * Mirrors the pending test purchase on screen: each frame OnUpdate asks PurchaseSheet for a
 * product and shows or hides the sheet to match, while the buttons only pass the answer back.
 */
#include "game/store/test_purchase_sheet.h"

#include <fmt/core.h>

#include "game/shell/helpers/whole_run.h"
#include "game/store/purchaser.h"
#include "platform/in_app_store.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {

void TestPurchaseSheet::Open() {
  if (instance_) return;
  if (const Template made = Resources::LoadTemplate(TemplateName)) made.Create();
}

void TestPurchaseSheet::OnWake() {
  if (!LiveForWholeRun(*this, instance_)) return;
  buy->onClick.Subscribe(this, [] { PurchaseSheet::Accept(); });
  cancel->onClick.Subscribe(this, [] { PurchaseSheet::Decline(); });
  // Run at once so that the sheet's visibility is right from the moment it wakes.
  OnUpdate();
}

void TestPurchaseSheet::OnUpdate() {
  const std::optional<StoreProduct> asked = PurchaseSheet::Product();
  sheet->SetActive(asked.has_value());
  // Forgetting the id makes the next request write its texts afresh, even for the same product.
  if (!asked) return shownId_.clear();
  if (asked->id == shownId_) return;
  shownId_ = asked->id;
  product->text = Purchaser::ProductTitle(asked->id);
  price->text = fmt::format("{} {:.2f}", asked->currency, asked->price);
}

}  // namespace tavix
