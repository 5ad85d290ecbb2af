#include "platform/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/core.h>
#include <pcre2.h>

#include <stdexcept>

namespace tavix {
namespace {

/// Backtracking steps from one starting place.
constexpr std::uint32_t MatchLimit = 500'000;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

}  // namespace

struct Regex::Compiled {
  Owned<pcre2_code> code{nullptr, pcre2_code_free};
  Owned<pcre2_match_context> limits{pcre2_match_context_create(nullptr), pcre2_match_context_free};
};

Regex::Regex(std::string_view pattern) {
  auto compiled = std::make_shared<Compiled>();
  int error = 0;
  PCRE2_SIZE offset = 0;
  compiled->code.reset(pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr));
  if (!compiled->code) {
    char message[128];
    pcre2_get_error_message(error, reinterpret_cast<PCRE2_UCHAR*>(message), sizeof message);
    throw std::invalid_argument(fmt::format("Bad pattern at byte {}: {}", offset, message));
  }
  pcre2_set_match_limit(compiled->limits.get(), MatchLimit);
  compiled_ = std::move(compiled);
}

std::optional<bool> Regex::IsFoundIn(std::string_view text) const {
  const Owned<pcre2_match_data> match(pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
  const int result =
      pcre2_match(compiled_->code.get(), Units(text), text.size(), 0, 0, match.get(), compiled_->limits.get());
  if (result < 0 && result != PCRE2_ERROR_NOMATCH) return std::nullopt;
  return result >= 0;
}

std::optional<std::string> Regex::ReplaceAll(std::string_view text, std::string_view replacement) const {
  constexpr std::uint32_t Options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL;
  // Room for an empty match at every place and a full one at every character.
  std::string result(text.size() + (2 * text.size() + 1) * replacement.size() + 1, '\0');
  PCRE2_SIZE length = result.size();
  if (pcre2_substitute(compiled_->code.get(), Units(text), text.size(), 0, Options, nullptr, compiled_->limits.get(),
                       Units(replacement), replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(result.data()),
                       &length) < 0) {
    return std::nullopt;
  }
  return result.substr(0, length);
}

}  // namespace tavix
