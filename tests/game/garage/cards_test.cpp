#include "game/garage/cards.h"

#include "platform/ui/canvas.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class CardsTest : public SceneTest {
 protected:
  CardsTest() {
    Node& group = Node::Create("cards");
    group.SetActive(false);
    Cards& cards = group.Add<Cards>();
    for (int i = 0; i < 3; ++i) {
      Node& card = Node::Create("card");
      card.SetParent(group);
      cards.cards.push_back(card.Add<CanvasGroup>());
    }
    cards.speed = 2;  // 0.1 s between two cards.
    this->cards = cards;
    this->group = group;
  }
  /// Each card's alpha and scale.
  std::vector<std::pair<float, float>> Looks() const {
    std::vector<std::pair<float, float>> looks;
    for (const Ref<CanvasGroup>& card : cards->cards) looks.emplace_back(card->alpha, card->node.LocalScale().x);
    return looks;
  }
  Ref<Cards> cards;
  Ref<Node> group;
};

TEST_F(CardsTest, ComeInOneAfterTheOtherFromNothingEachTimeTheyAreShown) {
  // Each starts unseen and a little small.
  const std::pair Start{0.f, 0.9f}, Full{1.f, 1.f};
  for (int shown = 0; shown < 2; ++shown) {
    group->SetActive(true);
    EXPECT_EQ(Looks(), std::vector({Start, Start, Start})) << shown;
    RunSeconds(0.15f);
    const auto midway = Looks();
    // The first is in, nearly; the second is on its way; the third has not begun.
    EXPECT_GT(midway[0].first, midway[1].first);
    EXPECT_GT(midway[1].first, 0.f);
    EXPECT_LT(midway[1].second, 1.f);
    EXPECT_EQ(midway[2], Start);
    RunSeconds(0.4f);
    EXPECT_EQ(Looks(), std::vector({Full, Full, Full}));
    group->SetActive(false);
    EXPECT_EQ(Looks(), std::vector({Start, Start, Start}));
  }
  // Hidden half way, a card does not go on growing where nobody sees it.
  group->SetActive(true);
  RunSeconds(0.05f);
  group->SetActive(false);
  RunSeconds(0.5f);
  EXPECT_EQ(Looks(), std::vector({Start, Start, Start}));
}

}  // namespace
}  // namespace tavix
