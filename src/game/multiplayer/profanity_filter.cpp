#include "game/multiplayer/profanity_filter.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <span>

#include "platform/assets.h"
#include "platform/regex.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

/// In the order they are applied.
constexpr std::string_view Families[] = {"arabic", "arabic-exact", "arabeezy", "arabeezy-exact", "english", "other"};

constexpr std::size_t EntriesAnExpression = 20;

constexpr std::string_view ArabicRanges = R"(\x{600}-\x{6FF}\x{750}-\x{77F}\x{FB50}-\x{FC3F}\x{FE70}-\x{FEFC})";
constexpr std::string_view WordRanges = R"(\p{L}\p{Mn}\p{Nd}\p{Pc})";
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
    if (frame == "pattern") return row.Text("word");

    const std::string run = fmt::format("[{}]*", row.Text("family") == "arabic" ? ArabicRanges : WordRanges);
    const std::string inWord = fmt::format("[{}{}]", WordRanges, Joiners);
    const bool startsWord = frame == "alone" || frame == "start", endsWord = frame == "alone" || frame == "end";
    return (startsWord ? "(?<!" + inWord + ")" : run) + Slots(row.Words("word")) +
           (endsWord ? "(?!" + inWord + ")" : run);
  }

 private:
  std::string Slots(std::vector<std::string> slots) const {
    const std::string last = slots.back();
    slots.back() += '?';
    std::string pattern;
    for (std::string& slot : slots) {
      const bool optional = slot.ends_with('?');
      if (optional) slot.pop_back();
      // "A letter and its separators, repeated", written so that a run of "!" or "$", which are both, has one reading.
      pattern += fmt::format("(?:{0}(?>{0}|[^a-zA-Z0-9{1}])*){2}", Letter(slot), ArabicRanges, optional ? "?" : "");
    }
    return pattern + Letter(last);
  }

  std::string Letter(const std::string& letter) const {
    const auto alike = letters_.find(letter);
    return "[" + (alike == letters_.end() ? letter : alike->second) + "]";
  }

  std::map<std::string, std::string> letters_;
};

std::vector<Regex> CompileFamilies() {
  const PatternWriter writer;
  const std::vector<TableRow> rows = ReadTable("tables/profanity.txt");
  std::vector<Regex> compiled;
  for (const std::string_view family : Families) {
    std::vector<std::string> entries;
    for (const TableRow& row : rows) {
      if (row.Text("family") == family) entries.push_back(writer.Write(row));
    }
    // One expression for a whole family outgrows what the matcher compiles, so a family is matched in runs of
    // entries, in order.
    for (std::size_t first = 0; first < entries.size(); first += EntriesAnExpression) {
      const auto run = std::span(entries).subspan(first, std::min(EntriesAnExpression, entries.size() - first));
      compiled.emplace_back(fmt::format("(?i:{})", fmt::join(run, "|")));
    }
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
  for (const Regex& family : CompiledFamilies()) {
    auto masked = family.ReplaceAll(text, Mask);
    if (!masked) return std::string(Mask);
    text = std::move(*masked);
  }
  return text;
}

bool ProfanityFilter::ContainsProfanity(std::string_view originalString) {
  const std::string text = StripTashkeel(originalString);
  return std::ranges::any_of(CompiledFamilies(),
                             [&](const Regex& family) { return family.IsFoundIn(text).value_or(true); });
}

std::string ProfanityFilter::StripTashkeel(std::string_view originalString) {
  std::u32string text = Utf8::Decode(originalString);
  std::erase_if(text, IsTashkeel);
  return Utf8::Encode(text);
}

}  // namespace tavix
