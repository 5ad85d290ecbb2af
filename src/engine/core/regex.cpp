#include "platform/regex.h"

// Matched in code points: a compiled pattern then has no practical bound on its size.
#define PCRE2_CODE_UNIT_WIDTH 32
#include <fmt/core.h>
#include <pcre2.h>

#include <stdexcept>

#include "platform/utf8.h"

namespace tavix {
namespace {

/// Backtracking steps from one starting place.
constexpr std::uint32_t MatchLimit = 500'000;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

PCRE2_SPTR Units(std::u32string_view text) {
  static constexpr char32_t Empty[] = U"";
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? Empty : text.data());
}

/// Called before every item of a pattern is tried, so a budget counts all the work, across starting places and calls.
int Step(pcre2_callout_block*, void* budget) {
  std::uint64_t& left = *static_cast<std::uint64_t*>(budget);
  if (left == 0) return PCRE2_ERROR_CALLOUT;
  --left;
  return 0;
}

}  // namespace

struct Regex::Compiled {
  Owned<pcre2_code> code{nullptr, pcre2_code_free};
  Owned<pcre2_match_context> limits{pcre2_match_context_create(nullptr), pcre2_match_context_free};

  /// The limits, and the budget when there is one.
  Owned<pcre2_match_context> Context(Budget* budget, std::uint64_t& left) const {
    Owned<pcre2_match_context> context(pcre2_match_context_copy(limits.get()), pcre2_match_context_free);
    if (budget) pcre2_set_callout(context.get(), Step, &left);
    return context;
  }
};

Regex::Regex(std::string_view pattern) {
  auto compiled = std::make_shared<Compiled>();
  const std::u32string units = Utf8::Decode(pattern);
  int error = 0;
  PCRE2_SIZE offset = 0;
  compiled->code.reset(
      pcre2_compile(Units(units), units.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_AUTO_CALLOUT, &error, &offset, nullptr));
  if (!compiled->code) {
    PCRE2_UCHAR message[128];
    pcre2_get_error_message(error, message, std::size(message));
    throw std::invalid_argument(fmt::format("Bad pattern at character {}: {}", offset,
                                            Utf8::Encode(std::u32string_view(reinterpret_cast<char32_t*>(message)))));
  }
  pcre2_set_match_limit(compiled->limits.get(), MatchLimit);
  compiled_ = std::move(compiled);
}

std::optional<bool> Regex::IsFoundIn(std::string_view text, Budget* budget) const {
  const std::u32string units = Utf8::Decode(text);
  std::uint64_t left = budget ? budget->left_ : 0;
  const Owned<pcre2_match_data> match(pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
  const int result = pcre2_match(compiled_->code.get(), Units(units), units.size(), 0, 0, match.get(),
                                 compiled_->Context(budget, left).get());
  if (budget) budget->left_ = left;
  if (result < 0 && result != PCRE2_ERROR_NOMATCH) return std::nullopt;
  return result >= 0;
}

std::optional<std::string> Regex::ReplaceAll(std::string_view text, std::string_view replacement,
                                             Budget* budget) const {
  constexpr std::uint32_t Options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL;
  const std::u32string units = Utf8::Decode(text), with = Utf8::Decode(replacement);
  // Room for an empty match at every place and a full one at every character.
  std::u32string result(units.size() + (2 * units.size() + 1) * with.size() + 1, U'\0');
  PCRE2_SIZE length = result.size();
  std::uint64_t left = budget ? budget->left_ : 0;
  const int status = pcre2_substitute(compiled_->code.get(), Units(units), units.size(), 0, Options, nullptr,
                                      compiled_->Context(budget, left).get(), Units(with), with.size(),
                                      reinterpret_cast<PCRE2_UCHAR*>(result.data()), &length);
  if (budget) budget->left_ = left;
  if (status < 0) return std::nullopt;
  return Utf8::Encode(std::u32string_view(result).substr(0, length));
}

}  // namespace tavix
