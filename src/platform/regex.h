// Perl-style regular expressions over UTF-8, with Unicode classes and a bound on the work of each match.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavix {

class Regex {
 public:
  /// Steps of matching that a caller allows for everything it matches with it, whatever the patterns and the texts.
  class Budget {
   public:
    explicit Budget(std::uint64_t steps) : left_(steps) {}
    bool Spent() const { return left_ == 0; }

   private:
    friend class Regex;
    std::uint64_t left_;
  };

  /// Throws for a pattern that does not compile.
  explicit Regex(std::string_view pattern);

  // Both give nothing when the work limit or the budget is reached. A malformed byte of the text reads as U+FFFD.

  std::optional<bool> IsFoundIn(std::string_view text, Budget* budget = nullptr) const;
  /// The replacement is taken literally.
  std::optional<std::string> ReplaceAll(std::string_view text, std::string_view replacement,
                                        Budget* budget = nullptr) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace tavix
