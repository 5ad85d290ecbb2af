#include "game/multiplayer/profanity_filter.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

TEST(ProfanityFilter, MasksWordsHoweverTheyAreDisguised) {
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
                                                       {"مَرْحَبًا", "مرحبا"}};
  for (const auto& [typed, shown] : cases) EXPECT_EQ(ProfanityFilter::ReplaceProfanity(typed), shown);
  EXPECT_TRUE(ProfanityFilter::ContainsProfanity("what a bastard"));
}

TEST(ProfanityFilter, LeavesOrdinaryChatAlone) {
  const std::string cases[] = {"",
                               "this hit was first class, pass me the cockpit",
                               "who reached the grape stand?",
                               "as soon as I can",
                               "the debugger finished its analysis of the homework",
                               "كسر الزجاج عند الميكانيكي يا زبون",
                               "ههههههههههههههههههههههههههههههه",
                               "hi" + std::string(120, '!')};
  for (const std::string& text : cases) {
    EXPECT_EQ(ProfanityFilter::ReplaceProfanity(text), text);
    EXPECT_FALSE(ProfanityFilter::ContainsProfanity(text)) << text;
  }
}

TEST(ProfanityFilter, AnswersHostileTextWithoutLettingAWordThrough) {
  for (const std::string& run : {std::string(400, '$'), std::string(400, '!'), std::string(400, 'b'), {"\xFF\xC0"}}) {
    EXPECT_EQ(ProfanityFilter::ReplaceProfanity(run + " fuck").find("fuck"), std::string::npos);
  }
}

}  // namespace
}  // namespace tavix
