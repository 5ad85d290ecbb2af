// Perl-style regular expressions over UTF-8, with Unicode classes and a bound on the work of each match.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavix {

class Regex {
 public:
  /// Throws for a pattern that does not compile.
  explicit Regex(std::string_view pattern);

  // Both give nothing when the work limit is reached, or the text is not UTF-8.

  std::optional<bool> IsFoundIn(std::string_view text) const;
  /// The replacement is taken literally.
  std::optional<std::string> ReplaceAll(std::string_view text, std::string_view replacement) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace tavix
