#include "game/shell/helpers/natural_sort.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace tavix {
namespace {

/// Words and digit runs in turn, beginning and ending with a word, even an empty one.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts(1);
  const auto inDigits = [&] { return parts.size() % 2 == 0; };
  for (const char character : text) {
    if (character == ' ') continue;
    if ((character >= '0' && character <= '9') != inDigits()) parts.emplace_back();
    parts.back() += character;
  }
  if (inDigits()) parts.emplace_back();
  return parts;
}

std::optional<int> AsNumber(const std::string& part) {
  int number = 0;
  const auto result = std::from_chars(part.data(), part.data() + part.size(), number);
  return result.ec == std::errc{} ? std::optional(number) : std::nullopt;
}

/// The letter without its case: Latin letters, with their accented forms from the first Unicode block.
char32_t Folded(char32_t c) {
  const bool upper = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  return upper ? c + 0x20 : c;
}

/// Punctuation and symbols before digits, digits before letters, as a dictionary orders them.
int Group(char32_t c) {
  if (c >= U'0' && c <= U'9') return 1;
  const char32_t folded = Folded(c);
  return (folded >= U'a' && folded <= U'z') || c >= 0xC0 ? 2 : 0;
}

/// A reader's order of two words: letters regardless of case first, then a shorter word first, and only then
/// a lower-case letter before its capital.
int CompareWords(std::string_view x, std::string_view y) {
  const std::u32string a = Utf8::Decode(x), b = Utf8::Decode(y);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto keyA = std::pair(Group(a[i]), Folded(a[i])), keyB = std::pair(Group(b[i]), Folded(b[i]));
    if (keyA != keyB) return keyA < keyB ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i] > b[i] ? -1 : 1;  // same letter, other case: the small one first
  return 0;
}

int CompareAscending(const std::vector<std::string>& x, const std::vector<std::string>& y) {
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i] == y[i]) continue;
    const auto a = AsNumber(x[i]), b = AsNumber(y[i]);
    return a && b ? (*a > *b) - (*a < *b) : CompareWords(x[i], y[i]);
  }
  return (y.size() > x.size()) - (y.size() < x.size());
}

}  // namespace

int NaturalSortComparer::Compare(std::string_view x, std::string_view y) const {
  return CompareAscending(Split(x), Split(y)) * (isAscending ? 1 : -1);
}

}  // namespace tavix
