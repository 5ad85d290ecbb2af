/*
 * Fills the profile page from GameInstance::playerStats and sends the player's changes back.
 * UpdateUIStats is the one refresh: it runs at start, on enabling, after profile events and after
 * a change made here, and rebuilds the car, character and achievement tiles through
 * Collection::Generate. Tiles are reused between refreshes, so their click handlers are set anew
 * each time. Choosing a character alters the record and saves it, while a new name goes to
 * OnlineManager first and reaches the record only on success.
 */
#include "game/online/accounts/profile_panel.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/garage/catalogue.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/note_message.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace tavix {
namespace {

void Click() {
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager)
    MainMenu::Instance->mainMenuAudioManager->ClickSFX();
}

// The catalogue of achievements, by language, with Arabic as typed. Nothing records progress on them, so they all
// show as not yet earned.
const Bilingual<const char*> AchievementNames[] = {
    {"Win a lane race", "اربح سباق المسارات"},  {"Win without a crash", "اربح دون اصطدام"},
    {"Avoid an accident", "تفادَ حادثاً"},        {"Open a garage slot", "افتح مكاناً في المرآب"},
    {"Win against the clock", "اربح ضد الوقت"},
};

// The language is read on each call, so the next refresh after a change of language shows the
// other titles.
std::vector<std::string> AchievementTitles() {
  std::vector<std::string> titles;
  for (const auto& name : AchievementNames) titles.emplace_back(name[LanguageIndex()]);
  return titles;
}

/// A character is known by what follows its kind: the car it came with, as "Nissan 350z" in "Character_Nissan_350z".
std::string CharacterTitle(const std::string& character) {
  if (character == "Character_Default") return Bilingual<const char*>{"Default", "الأساسية"}[LanguageIndex()];
  // Without an underscore find gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  // "Character_Nissan_350z" is cut to "Nissan_350z" before ShownName gets it.
  return Catalogue::ShownName(character.substr(character.find('_') + 1));
}

}  // namespace

std::shared_ptr<Sprite> CharacterPicture(const std::string& character, bool cropped) {
  const std::string path = std::string(cropped ? "CharacterPictures/Cropped/" : "CharacterPictures/") + character;
  const TexturePtr texture = Resources::Load<Texture>(path);
  // Callers rely on null for a missing texture: ShowAvatar then leaves the image alone, and
  // UpdateUIStats skips the character.
  return texture ? MakeSprite(texture, character) : nullptr;
}

void ShowAvatar(Image* avatar) {
  const std::shared_ptr<PlayerStats> stats = GameInstance::playerStats;
  if (!avatar || !stats) return;
  const int index = stats->selectedCharacterIndex;
  // The index comes from the record and may not fit the list, so it is checked before use; an
  // empty list fails for every index.
  if (index < 0 || index >= static_cast<int>(stats->purchasedCharacters.size())) return;
  if (const std::shared_ptr<Sprite> picture = CharacterPicture(stats->purchasedCharacters[index])) {
    avatar->sprite = picture;
    avatar->color = Colors::White;
  }
}

void Collection::Generate(const std::vector<std::string>& names, int selected,
                          const std::vector<std::shared_ptr<Sprite>>& pictures) {
  if (!ContentParent || !MakeTile) return;
  // Everything is hidden first, then one tile per name is shown again. With 5 tiles and 3 names,
  // tiles 0 to 2 come back and 3 and 4 stay hidden for later use.
  for (auto& tile : tiles) {
    if (tile) tile->SetActive(false);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // One tile is enough here: each pass fills the position it needs, so i is never beyond
    // tiles.size().
    if (i >= tiles.size()) tiles.push_back(MakeTile(*ContentParent));
    // A tile that no longer exists keeps its place in the list, so the later tiles still match
    // their names.
    if (!tiles[i]) continue;
    Node& tile = *tiles[i];
    tile.SetActive(true);
    if (const Ref<Text> caption = tile.FindInChildren<Text>(Search::All))
      caption->text = StringExtension::FixRtlLetters(names[i]);
    // The default of -1 equals no position, which turns every mark off.
    if (const Ref<Node> mark = tile.FindChild("selected")) mark->SetActive(static_cast<int>(i) == selected);
    // A list of pictures shorter than the names leaves the remaining tiles' images untouched.
    const Ref<Button> face = i < pictures.size() ? tile.Find<Button>() : Ref<Button>{};
    if (face && face->image) face->image->sprite = pictures[i];
  }
}

void ProfilePanel::OnStart() {
  if (ChangeUserNamePanel) ChangeUserNamePanel->SetActive(false);
  const bool signedIn = OnlineManager::Instance && OnlineManager::Instance->IsAuthenticated();
  if (LogoutButton) {
    LogoutButton->onClick.Subscribe(this, [this] { SignOut(); });
    LogoutButton->node.SetActive(signedIn);
  }
  if (EditNameButton) {
    EditNameButton->onClick.Subscribe(this, [this] { OpenChangeName(); });
    EditNameButton->node.SetActive(signedIn);
  }
  if (ChangeUserNameButton) ChangeUserNameButton->onClick.Subscribe(this, [this] { SendNewName(); });
  if (NewUserName)
    NewUserName->onChanged.Subscribe(this, [this](const std::string& value) { OnUsernameValueChanged(value); });
  if (OnlineManager::Instance) {
    OnlineManager::Instance->onPlayerProfileLoaded.Subscribe(this, [this] { UpdateUIStats(); });
    // A new account's name arrives after the panel has opened.
    OnlineManager::Instance->onPlayerProfileUpdated.Subscribe(this, [this] { UpdateUIStats(); });
  }
  UpdateUIStats();
}

void ProfilePanel::OnEnable() { UpdateUIStats(); }

void ProfilePanel::UpdateUIStats() {
  const std::shared_ptr<PlayerStats> stats = GameInstance::playerStats;
  if (!stats) return;
  if (PlayerName) PlayerName->text = StringExtension::FixRtlLetters(stats->playerName);
  if (DriftPoints) DriftPoints->text = fmt::format("{}", stats->driftPoints);
  if (CarFlips) CarFlips->text = fmt::format("{}", stats->flips);
  if (!stats->purchasedCars.empty()) {
    std::vector<std::string> cars;
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (const auto& car : stats->purchasedCars) {
      // A null car still adds an entry to both lists, which keeps picture i beside name i.
      const std::string name = car ? car->name : std::string();
      pictures.push_back(Catalogue::Picture(name));
      cars.push_back(Catalogue::ShownName(name));
    }
    carsCollection.Generate(cars, -1, pictures);
  }
  ShowAvatar(Avatar.Get());
  // A character without a picture gets no tile.
  std::vector<std::string> characters;
  std::vector<std::shared_ptr<Sprite>> faces;
  // Maps a tile's position to the character's index in the record, as the two differ once a
  // character is skipped. With three characters and no picture for the second, `owned` is {0, 2};
  // a selected index of 2 marks tile 1, and a tap on tile 1 selects character 2.
  std::vector<int> owned;
  int selected = -1;
  for (int i = 0; i < static_cast<int>(stats->purchasedCharacters.size()); ++i) {
    std::shared_ptr<Sprite> face = CharacterPicture(stats->purchasedCharacters[i]);
    if (!face) continue;
    // Taken before the push below, when the size of `owned` is the position this character's tile
    // will get.
    if (i == stats->selectedCharacterIndex) selected = static_cast<int>(owned.size());
    characters.push_back(CharacterTitle(stats->purchasedCharacters[i]));
    faces.push_back(std::move(face));
    owned.push_back(i);
  }
  charactersCollection.Generate(characters, selected, faces);
  for (std::size_t tile = 0; tile < owned.size() && tile < charactersCollection.tiles.size(); ++tile) {
    const Ref<Node>& shown = charactersCollection.tiles[tile];
    if (const Ref<Button> pick = shown ? shown->Find<Button>() : Ref<Button>{}) {
      // The tile may carry the handler of an earlier refresh, perhaps for another character;
      // without clearing, one tap would run them all.
      pick->onClick.Clear();
      // The index is captured by value because `owned` is gone when the tap comes.
      pick->onClick.Subscribe(this, [this, index = owned[tile]] { SelectCharacter(index); });
    }
  }
  achievements.Generate(AchievementTitles());
}

void ProfilePanel::SelectCharacter(int index) {
  const std::shared_ptr<PlayerStats> stats = GameInstance::playerStats;
  // Leaving early for the current character avoids a needless rebuild and save.
  if (!stats || index == stats->selectedCharacterIndex || index < 0 ||
      index >= static_cast<int>(stats->purchasedCharacters.size()))
    return;
  stats->selectedCharacterIndex = index;
  UpdateUIStats();
  GameInstance::SaveStats();
}

void ProfilePanel::SignOut() {
  Click();
  node.SetActive(false);
  if (OnlineManager::Instance) OnlineManager::Instance->SignOut();
}

void ProfilePanel::OpenChangeName() {
  Click();
  if (!ChangeUserNamePanel) return;
  ChangeUserNamePanel->SetActive(true);
  const Ref<Node> form = ChangeUserNamePanel;
  // Lets the back action close the form; SendNewName recognises this same action by its mark.
  BackManager::RegisterBack({this, [form] {
                               if (form) form->SetActive(false);
                             }});
}

void ProfilePanel::OnUsernameValueChanged(const std::string& value) {
  if (ChangeUsernameDisplayText) ChangeUsernameDisplayText->text = StringExtension::FixRtlLetters(value);
}

void ProfilePanel::SendNewName() {
  Click();
  if (!OnlineManager::Instance || !NewUserName) return;
  // The form's back action is the newest while it is open; the answer closes it only while that is still so.
  const std::uint64_t formMark = BackManager::NewestMark();
  OnlineManager::Instance->SetUserName(
      NewUserName->Value(),
      {this,
       [this, formMark] {
         if (ChangeUserNamePanel && ChangeUserNamePanel->IsActive() && BackManager::NewestMark() == formMark) {
           BackManager::Back();
         }
         // OnlineManager::SetUserName refreshes the signed-in user before it calls back, so
         // GetUserName already gives the new name here.
         if (GameInstance::playerStats) GameInstance::playerStats->playerName = OnlineManager::Instance->GetUserName();
         UpdateUIStats();
       }},
      {this, [] { NoteMessage::ShowMessage("E101", Translation::Get("backend failed username update")); }});
}

}  // namespace tavix
