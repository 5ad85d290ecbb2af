/*
 * Converts run-time text one way or the other: towards display form through the platform's Arabic
 * shaping, or from isolated letter forms back to base letters through a fixed table. A digest
 * helper stands beside them and shares nothing with them.
 */
#include "game/shell/language/string_extension.h"

#include <map>

#include "platform/arabic.h"
#include "platform/crypto.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

/// The isolated presentation form of each letter, and the letter itself.
const std::map<char32_t, char32_t>& Letters() {
  // Built on the first call and shared by later ones. Only isolated forms are keys, so initial,
  // medial and final forms pass through FixLetters unchanged.
  static const std::map<char32_t, char32_t> letters{
      {U'\xfe8d', U'\x0627'}, {U'\xfe83', U'\x0623'}, {U'\xfe87', U'\x0625'}, {U'\xfe8f', U'\x0628'},
      {U'\xfe95', U'\x062a'}, {U'\xfe99', U'\x062b'}, {U'\xfe9d', U'\x062c'}, {U'\xfea1', U'\x062d'},
      {U'\xfea5', U'\x062e'}, {U'\xfea9', U'\x062f'}, {U'\xfeab', U'\x0630'}, {U'\xfead', U'\x0631'},
      {U'\xfeaf', U'\x0632'}, {U'\xfeb1', U'\x0633'}, {U'\xfeb5', U'\x0634'}, {U'\xfeb9', U'\x0635'},
      {U'\xfebd', U'\x0636'}, {U'\xfec1', U'\x0637'}, {U'\xfec5', U'\x0638'}, {U'\xfec9', U'\x0639'},
      {U'\xfecd', U'\x063a'}, {U'\xfed1', U'\x0641'}, {U'\xfed5', U'\x0642'}, {U'\xfed9', U'\x0643'},
      {U'\xfedd', U'\x0644'}, {U'\xfee1', U'\x0645'}, {U'\xfee5', U'\x0646'}, {U'\xfee9', U'\x0647'},
      {U'\xfeed', U'\x0648'}, {U'\xfe85', U'\x0624'}, {U'\xfef1', U'\x064a'}, {U'\xfeef', U'\x0649'},
      {U'\xfe89', U'\x0626'}, {U'\xfe93', U'\x0629'}, {U'\xfe80', U'\x0621'}};
  return letters;
}

}  // namespace

std::string StringExtension::FixLetters(std::string_view text) {
  // Decoded first, because the table maps whole code points: U+FE8F takes three bytes in UTF-8 and
  // its base letter U+0628 two, so the result can be shorter than the input.
  std::u32string characters = Utf8::Decode(text);
  for (char32_t& character : characters) {
    if (const auto base = Letters().find(character); base != Letters().end()) character = base->second;
  }
  return Utf8::Encode(characters);
}

std::string StringExtension::FixRtlLetters(std::string_view text) { return Arabic::ToDisplay(text); }

std::string StringExtension::GetHashString(std::string_view text) {
  std::string digits = crypto::ToHex(crypto::Sha256(text));
  // Hexadecimal digits are ASCII, so no negative char reaches toupper; 0 to 9 stay as they are.
  for (char& digit : digits) digit = static_cast<char>(std::toupper(digit));
  return digits;
}

}  // namespace tavix
