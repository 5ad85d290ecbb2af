#include "game/shell/helpers/natural_sort.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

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

int CompareAscending(const std::vector<std::string>& x, const std::vector<std::string>& y) {
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i] == y[i]) continue;
    const auto a = AsNumber(x[i]), b = AsNumber(y[i]);
    return a && b ? (*a > *b) - (*a < *b) : x[i] < y[i] ? -1 : 1;
  }
  return (y.size() > x.size()) - (y.size() < x.size());
}

}  // namespace

int NaturalSortComparer::Compare(std::string_view x, std::string_view y) const {
  return CompareAscending(Split(x), Split(y)) * (isAscending ? 1 : -1);
}

}  // namespace tavix
