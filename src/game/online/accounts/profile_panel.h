// The signed-in player's page in the main menu: name, counters, the owned cars and characters, the achievements,
// sign-out and the change-name form.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Button;
class Image;
struct Sprite;
class Text;
class TextField;

/// A tile per owned thing, reused by position and hidden when no longer needed.
struct Collection {
  Ref<Node> ContentParent;
  /// Makes one tile under the parent; the tile's first label shows the name, and its child "selected" the choice.
  std::function<Node&(Node& parent)> MakeTile;
  std::vector<Ref<Node>> tiles;

  /// Shows one tile per name, making those that are missing; with pictures, tile i shows picture i.
  void Generate(const std::vector<std::string>& names, int selected = -1,
                const std::vector<std::shared_ptr<Sprite>>& pictures = {});
};

/// An owned character's picture, as the garage keeps it: its avatar when `cropped`. Null for a character with none.
std::shared_ptr<Sprite> CharacterPicture(const std::string& character, bool cropped = true);
/// Shows the selected character's avatar on `avatar`; with no picture for it, the avatar stays as it was.
void ShowAvatar(Image* avatar);

class ProfilePanel : public Component {
 public:
  Ref<Text> PlayerName, CarFlips, DriftPoints;
  Ref<Image> Avatar;
  Ref<Button> EditNameButton, LogoutButton, ChangeUserNameButton;
  Ref<Node> ChangeUserNamePanel;
  Ref<TextField> NewUserName;
  Ref<Text> ChangeUsernameDisplayText;
  Collection carsCollection, charactersCollection, achievements;

  void UpdateUIStats();
  /// Makes owned character `index` the avatar, and saves; the one already chosen changes nothing.
  void SelectCharacter(int index);
  void OnUsernameValueChanged(const std::string& value);

 private:
  void OnStart() override;
  void OnEnable() override;
  void SignOut();
  void OpenChangeName();
  void SendNewName();
};

}  // namespace tavix
