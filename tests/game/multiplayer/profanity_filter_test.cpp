/*
 * Runs chat text through the profanity filter and compares the result with the exact text to show.
 * One table holds disguised words that must be masked, another ordinary chat that must come back
 * unchanged. The last two tests feed long or malformed input and ask only that the plain word is
 * gone, and that the work ends in time.
 */
#include "game/multiplayer/profanity_filter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavix {
namespace {

TEST(ProfanityFilter, MasksWordsHoweverTheyAreDisguised) {
  // Pairs of typed and shown text. A mask has one fixed form whatever the length of the word, and
  // it can swallow neighbours: "this hit" matches across the space, so both words become a single
  // mask. The row with Arabic vowel marks holds no bad word, yet loses its marks, because the
  // filter strips them from what it returns.
  const std::pair<std::string, std::string> cases[] = {{"oh SHIT.", "oh @#$%."},
                                                       {"you b.i.t.c.h!", "you @#$%!"},
                                                       {"fuuuucking 5 cars", "@#$% 5 cars"},
                                                       {"$h1t b1tch", "@#$% @#$%"},
                                                       {"ya sharmoot", "ya @#$%"},
                                                       {"enta 7mar", "enta @#$%"},
                                                       {"يا الشَرموطة هنا", "يا @#$% هنا"},
                                                       {"زب، مرحبا", "@#$%، مرحبا"},
                                                       {"8===D", "@#$%"},
                                                       {"you dumb-ass", "you @#$%"},
                                                       {"\u064a\u0627 \u062d\u0645\u0627\u0631", "@#$%"},
                                                       {"مَرْحَبًا", "مرحبا"},
                                                       // Letters that end one word and begin the next.
                                                       {"this hit", "@#$%"},
                                                       // Arabic punctuation and a word joined on are masked along.
                                                       {"شرموط،مرحبا يا", "@#$% يا"},
                                                       // One pass a family: the scan goes on after a mask.
                                                       {"fuck $", "@#$% $"},
                                                       {"FuCk", "@#$%"},
                                                       {"kosokht koso5t", "@#$% @#$%"},
                                                       {"wank you all", "@#$%"}};
  for (const auto& [typed, shown] : cases) EXPECT_EQ(ProfanityFilter::ReplaceProfanity(typed), shown);
  EXPECT_TRUE(ProfanityFilter::ContainsProfanity("what a bastard"));
}

TEST(ProfanityFilter, LeavesOrdinaryChatAlone) {
  // Near misses: harmless words that contain a listed one, long runs of one letter or mark, and
  // the empty string. The long s in one row folds to a plain s under Unicode case folding, so a
  // filter that folded case that way would mask it.
  const std::string cases[] = {"", "that hit was first class, pass me the cockpit", "who reached the grape stand?",
                               "as soon as I can", "the debugger finished its analysis of the homework",
                               "كسر الزجاج عند الميكانيكي يا زبون", "ههههههههههههههههههههههههههههههه",
                               "hi" + std::string(120, '!'),
                               // Look-alikes are only the ones listed: no letter stands for another by case folding.
                               "ſhit Kos", "shiitake from scunthorpe, fire retardant", "a zeb‌"};
  // Both entry points have to agree: nothing replaced, and nothing reported.
  for (const std::string& text : cases) {
    EXPECT_EQ(ProfanityFilter::ReplaceProfanity(text), text);
    EXPECT_FALSE(ProfanityFilter::ContainsProfanity(text)) << text;
  }
}

TEST(ProfanityFilter, AnswersHostileTextWithoutLettingAWordThrough) {
  // The runs are 400 look-alike signs, marks or letters, and two bytes that are never valid UTF-8.
  // What becomes of the run itself is left open.
  for (const std::string& run : {std::string(400, '$'), std::string(400, '!'), std::string(400, 'b'), {"\xFF\xC0"}}) {
    EXPECT_EQ(ProfanityFilter::ReplaceProfanity(run + " fuck").find("fuck"), std::string::npos);
  }
}

TEST(ProfanityFilter, AnswersTheLongestTextAMessageCarriesSoonWhateverItHolds) {
  // The loop below reserves 5 bytes for " fuck". With the three-byte piece "$h!" it stops at 16377
  // bytes, so the whole text is 16382, just inside the limit of 16384.
  constexpr std::size_t Longest = 16 * 1024;
  // Started once for all the pieces, so the ten seconds bound their sum. A steady clock is not
  // moved by changes to the system time.
  const auto start = std::chrono::steady_clock::now();
  for (const std::string_view piece : {"a", "$", "s", "$h!", "ه", "fu"}) {
    std::string text;
    while (text.size() + piece.size() + 5 <= Longest) text += piece;
    EXPECT_EQ(ProfanityFilter::ReplaceProfanity(text + " fuck").find("fuck"), std::string::npos) << piece;
  }
  // Minutes before the whole call was bounded; a fraction of a second now.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace tavix
