/*
 * Loads and stores the player's options as JSON under one preferences key, and applies changes of
 * language and quality to the running game. A change touches only the record it is called on, so
 * the caller must pass that record to SetSettings to keep it.
 */
#include "game/shell/records/player_settings.h"

#include "game/shell/language/language_selector.h"
#include "platform/preferences.h"
#include "platform/quality.h"
#include "platform/records.h"

namespace tavix {
namespace {

template <class Enum>
bool IsUpTo(Enum value, Enum last) {
  return value >= Enum{} && value <= last;
}

// Covers the three enumerations only; the volumes pass as stored. An enumerator added after one of
// these last values must take its place here, or records that use it are dropped for the defaults.
bool MakesSense(const PlayerSettings& settings) {
  return IsUpTo(settings.language, PlayerSettings::Language::Arabic) &&
         IsUpTo(settings.levelOfDetail, PlayerSettings::LevelOfDetail::High) &&
         IsUpTo(settings.controls, PlayerSettings::Controls::Tilt);
}

}  // namespace

PlayerSettings PlayerSettings::GetSettings() {
  const std::string text = Preferences::GetText(Key);
  if (text.empty()) return {};
  if (const auto stored = FromJson<PlayerSettings>(text); stored && MakesSense(*stored)) return *stored;
  Log::Warning("The stored settings cannot be read; using the defaults");
  return {};
}

void PlayerSettings::SetSettings(const PlayerSettings& settings) {
  const std::string text = ToJson(settings);
  Preferences::SetText(Key, text);
  Log::Info("{}", text);
}

void PlayerSettings::ChangeLanguage(Language target) {
  language = target;
  LanguageSelector::updateLanguage.Raise();
}

void PlayerSettings::ChangeQuality(LevelOfDetail target) {
  levelOfDetail = target;
  // The cast needs Quality::Level to number its levels as LevelOfDetail does.
  Quality::Set(static_cast<Quality::Level>(target));
}

}  // namespace tavix
