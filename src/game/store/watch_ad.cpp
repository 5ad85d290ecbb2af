/*
 * Settles the outcome of a rewarded video: with a reward it adds one premium coin, refreshes the
 * title bar if there is one and shows a notice, and without one it only shows a notice, in Arabic
 * or English.
 */
#include "game/store/watch_ad.h"

#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/wallet.h"

namespace tavix {

void PayForRewardedVideo(bool rewarded) {
  const bool arabic = IsArabic();
  // Called only in the Arabic branches, so the English wording does not pass through the
  // right-to-left shaping.
  const auto shaped = [](const char* typed) { return StringExtension::FixRtlLetters(typed); };
  if (!rewarded) {
    return NoteMessage::ShowMessage(
        arabic ? shaped("لا يوجد اعلانات") : "No Ads Available",
        arabic ? shaped("لا يوجد اعلانات في هذه اللحظة") : "There are no ads available! Please try again later.",
        arabic ? shaped("يرجى المحاولة لاحقا") : "");
  }
  Wallet::Add(Currency::PremiumCoins, 1);
  if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
  NoteMessage::ShowMessage(arabic ? shaped("تم مشاهدة الإعلان") : "Ad Completed",
                           arabic ? shaped("لقد حصلت على قطعة من الذهب المميز") : "You have received a BlueCoin");
}

}  // namespace tavix
