#include "game/shell/language/string_extension.h"

#include "platform/arabic.h"
#include "platform/crypto.h"

namespace tavix {

std::string StringExtension::FixRtlLetters(std::string_view text) { return Arabic::ToDisplay(text); }

std::string StringExtension::GetHashString(std::string_view text) {
  std::string digits = crypto::ToHex(crypto::Sha256(text));
  for (char& digit : digits) digit = static_cast<char>(std::toupper(digit));
  return digits;
}

}  // namespace tavix
