#include "game/online/version.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace tavix {
namespace {

std::optional<std::vector<unsigned>> NumbersOf(std::string_view text) {
  std::vector<unsigned> numbers;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t dot = std::min(text.find('.', start), text.size());
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + dot, numbers.emplace_back());
    if (error != std::errc{} || end != text.data() + dot) return std::nullopt;
    start = dot + 1;
  }
  return numbers.size() >= 2 && numbers.size() <= 4 ? std::optional(numbers) : std::nullopt;
}

}  // namespace

std::partial_ordering CompareVersions(std::string_view left, std::string_view right) {
  const auto a = NumbersOf(left), b = NumbersOf(right);
  return a && b ? *a <=> *b : std::partial_ordering::unordered;
}

}  // namespace tavix
