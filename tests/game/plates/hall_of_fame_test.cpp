/*
 * Checks the paged plate board: how many rows a page shows, when the page buttons are active, and
 * that row nodes are used again. The fixture gives the board a parent node and a row template with
 * a Qatar plate, then initializes it with the page size. The test hides the old list before it
 * generates the next one.
 */
#include "game/plates/hall_of_fame.h"

#include "content/plates/plate_looks.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class HallBoard : public SceneTest {
 protected:
  HallBoard() {
    board.ListParent = Node::Create("list");
    board.LicenseTemplate = Template("row", [](Node& node) {
      HallOfFameLicenseObject& row = node.Add<HallOfFameLicenseObject>();
      Node& plate = Node::Create("plate");
      plate.SetParent(node);
      content::BuildPlate(plate, plates::Country::Qatar, false);
      row.LicenseScript = plate.Find<LicenseBase>();
      Node& name = Node::Create("name");
      name.SetParent(node);
      row.OwnerName = name.Add<Text>();
    });
    board.Initialize(LicensePlateListingSettings::PageSize);
  }

  // Numbers follow the index, so a plate tells its place: of 49 plates the last is 5_148, alone on
  // page two.
  static std::vector<LicenseOwner> Plates(int count) {
    std::vector<LicenseOwner> plates;
    for (int i = 0; i < count; ++i) plates.push_back({"5_" + std::to_string(100 + i), "owner" + std::to_string(i)});
    return plates;
  }

  /// The plate strings of the rows shown, top to bottom.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    // Rows left over from a fuller page stay in the list switched off, so inactive ones are passed
    // over.
    for (const Ref<Node>& row : board.ListParent->Children())
      if (row->IsActiveSelf()) shown.push_back(row->Find<HallOfFameLicenseObject>()->LicenseScript->GetLicensePlate());
    return shown;
  }

  LicensePlateListingSettings board;
};

TEST_F(HallBoard, PagesHoldFortyEightPlatesInValueOrder) {
  board.GenerateList(Plates(48));
  EXPECT_EQ(board.pageCount, 1);
  EXPECT_FALSE(board.NextButtonActive());
  EXPECT_EQ(Shown().size(), 48u);

  board.HideList(false);
  board.GenerateList(Plates(49));
  EXPECT_TRUE(board.NextButtonActive());
  board.NextPage();
  EXPECT_EQ(Shown(), std::vector<std::string>{"5_148"});
  EXPECT_TRUE(board.PreviusButtonActive());
  EXPECT_EQ(board.ListParent->Children().size(), 48u);  // Rows are reused, never more than a page.

  // A list that shrinks below the page shown goes back to its last page.
  board.HideList(false);
  // Page two was on show, but three plates fill one page; pages count from 1.
  board.GenerateList(Plates(3));
  EXPECT_EQ(board.currentPage, 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5_100", "5_101", "5_102"}));

  board.HideList(true);
  board.GenerateList({});
  EXPECT_FALSE(board.NextButtonActive());
  EXPECT_FALSE(board.PreviusButtonActive());
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace tavix
