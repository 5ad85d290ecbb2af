// Where the desktop's store asks the player to buy: the product and its price, marked as a test purchase for which
// no money moves, with Buy and Cancel. It is made from the template "TestPurchaseSheet" and lives for the whole run.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class Button;
class Text;

class TestPurchaseSheet : public Component {
 public:
  static constexpr const char* TemplateName = "TestPurchaseSheet";

  Ref<Node> sheet;
  Ref<Text> product, price;
  Ref<Button> buy, cancel;

  /// Makes the sheet once, if the game's content has one.
  static void Open();

 private:
  void OnWake() override;
  void OnUpdate() override;

  static inline Ref<TestPurchaseSheet> instance_;
  std::string shownId_;  ///< The product whose name and price are shown.
};

}  // namespace tavix
