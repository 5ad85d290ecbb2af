#include "game/multiplayer/profanity_filter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "platform/assets.h"
#include "platform/regex.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

/// In the order they are applied.
constexpr std::string_view Families[] = {"arabic", "arabic-exact", "arabeezy", "arabeezy-exact", "english", "other"};

/// Matching steps for one whole call, over all the families: enough for any text that a player can type or a car
/// record carries, and a bound on the time that a text made to tangle the matcher can take, whatever its length.
constexpr std::uint64_t StepsACall = 4'000'000;

constexpr std::string_view ArabicRanges = R"(\x{600}-\x{6FF}\x{750}-\x{77F}\x{FB50}-\x{FC3F}\x{FE70}-\x{FEFC})";
constexpr std::string_view WordRanges = R"(\p{L}\p{Mn}\p{Nd}\p{Pc})";
/// Count as letters where a word begins or ends, and only there.
constexpr std::string_view Joiners = R"(\x{200C}\x{200D})";

bool IsTashkeel(char32_t mark) { return (mark >= 0x617 && mark <= 0x61A) || (mark >= 0x64B && mark <= 0x652); }

/// Turns a row of the word table into a pattern.
class PatternWriter {
 public:
  PatternWriter() {
    for (const TableRow& row : ReadTable("tables/profanity_letters.txt")) {
      letters_[row.Text("letter")] = row.Text("matches");
    }
  }

  std::string Write(const TableRow& row) const {
    const std::string& frame = row.Text("frame");
    const std::string inWord = fmt::format("[{}{}]", WordRanges, Joiners);
    const std::string edge = fmt::format("(?:(?<={0})(?!{0})|(?<!{0})(?={0}))", inWord);
    if (frame == "pattern") return Edges(row.Text("word"), edge);

    const std::string_view runOf = row.Text("family") == "arabic" ? ArabicRanges : WordRanges;
    const std::string run = fmt::format("[{}]*", runOf);
    // A match that could begin one character earlier would have been found there, so a leading run starts only
    // where its run does, or where the scan goes on after a mask. The same matches, without trying every place
    // inside a long word.
    const std::string lead = fmt::format("(?:\\G|(?<![{}])){}", runOf, run);
    const std::string slots = Slots(row.Words("word"));
    if (frame == "within") return lead + slots + run;
    if (frame == "start") return edge + slots + run;
    if (frame == "guarded") return edge + slots + run + edge;
    if (frame == "alone") return edge + slots + edge;
    if (frame == "end") return lead + slots + edge;
    if (frame == "bare") return slots + run;
    if (frame == "spread") {
      return fmt::format("(?:\\G|(?<![{0}]))(?:[{0}])*{1}(?:{2}?[{0}])*", WordRanges, slots, Separator());
    }
    throw std::invalid_argument("Unknown frame " + frame);
  }

 private:
  static std::string Edges(std::string pattern, const std::string& edge) {
    for (std::size_t at = pattern.find("\\b"); at != std::string::npos; at = pattern.find("\\b", at + edge.size())) {
      pattern.replace(at, 2, edge);
    }
    return pattern;
  }

  static std::string Separator() { return fmt::format("[^a-zA-Z0-9{}]", ArabicRanges); }

  /// One slot per letter: the letter and the separators after it, repeated. "x?" may be left out, a doubled letter
  /// "xx" comes twice or more, and "!text" is a look-ahead that the text does not follow. The last letter ends on a
  /// bare letter, so separators after the word stay outside.
  std::string Slots(const std::vector<std::string>& words) const {
    const auto last = std::find_if(words.rbegin(), words.rend(), [](const std::string& w) { return w[0] != '!'; });
    std::string pattern;
    for (auto word = words.begin(); word != words.end(); ++word) {
      std::string letter = *word;
      if (letter[0] == '!') {
        pattern += "(?!" + letter.substr(1) + ")";
        continue;
      }
      const bool isLast = word == std::prev(last.base());
      const bool optional = isLast || letter.ends_with('?');
      if (letter.ends_with('?')) letter.pop_back();
      const std::u32string points = Utf8::Decode(letter);
      const bool doubled = points.size() == 2 && points[0] == points[1];
      if (doubled) letter = Utf8::Encode(points[0]);
      // "A letter and its separators, repeated", written so that a run of "!" or "$", which are both, has one reading.
      pattern += fmt::format("(?:{0}(?>{0}|{1})*){2}", Letter(letter), Separator(),
                             doubled    ? "{2,}"
                             : optional ? "?"
                                        : "");
      if (isLast) pattern += Letter(letter);
    }
    return pattern;
  }

  /// The characters that count as the letter, Latin ones in both cases; or its spellings as alternatives.
  std::string Letter(const std::string& letter) const {
    const auto alike = letters_.find(letter);
    const std::string matches = alike == letters_.end() ? letter : alike->second;
    auto bothCases = [](const std::string& characters) {
      std::string both = characters;
      for (const char c : characters) {
        if (std::islower(static_cast<unsigned char>(c))) both += static_cast<char>(std::toupper(c));
      }
      return "[" + both + "]";
    };
    if (matches.find(' ') == std::string::npos) return bothCases(matches);
    std::vector<std::string> spellings;
    for (std::string_view rest = matches; !rest.empty();) {
      const std::string_view spelling = rest.substr(0, rest.find(' '));
      rest.remove_prefix(std::min(rest.size(), spelling.size() + 1));
      std::string written;
      for (const char c : spelling) written += bothCases(std::string(1, c));
      if (!written.empty()) spellings.push_back(written);
    }
    return fmt::format("(?:{})", fmt::join(spellings, "|"));
  }

  std::map<std::string, std::string> letters_;
};

/// One expression for each family, its entries in order as alternatives.
std::vector<Regex> CompileFamilies() {
  const PatternWriter writer;
  const std::vector<TableRow> rows = ReadTable("tables/profanity.txt");
  std::vector<Regex> compiled;
  for (const std::string_view family : Families) {
    std::vector<std::string> entries;
    for (const TableRow& row : rows) {
      if (row.Text("family") == family) entries.push_back(writer.Write(row));
    }
    if (!entries.empty()) compiled.emplace_back(fmt::format("({})", fmt::join(entries, "|")));
  }
  return compiled;
}

const std::vector<Regex>& CompiledFamilies() {
  static const std::vector<Regex> families = CompileFamilies();
  return families;
}

}  // namespace

std::string ProfanityFilter::ReplaceProfanity(std::string_view originalString) {
  std::string text = StripTashkeel(originalString);
  Regex::Budget budget(StepsACall);
  for (const Regex& family : CompiledFamilies()) {
    auto masked = family.ReplaceAll(text, Mask, &budget);
    if (!masked) return std::string(Mask);
    text = std::move(*masked);
  }
  return text;
}

bool ProfanityFilter::ContainsProfanity(std::string_view originalString) {
  const std::string text = StripTashkeel(originalString);
  Regex::Budget budget(StepsACall);
  return std::ranges::any_of(CompiledFamilies(),
                             [&](const Regex& family) { return family.IsFoundIn(text, &budget).value_or(true); });
}

std::string ProfanityFilter::StripTashkeel(std::string_view originalString) {
  std::u32string text = Utf8::Decode(originalString);
  std::erase_if(text, IsTashkeel);
  return Utf8::Encode(text);
}

}  // namespace tavix
