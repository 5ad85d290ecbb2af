// Text is drawn left to right as stored, so Arabic is converted before it is shown: letters joined, in display order.
// Convert once: a second time reverses it again.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

class Text;

enum class Direction { LeftToRight, RightToLeft };

enum class Digits {
  AsWritten,
  Context,  ///< Arabic-Indic after Arabic letters, else as written.
  ArabicIndic,
  /// Arabic-Indic, but Latin in a run of Latin words: a name such as "DB4" or "Accent 13" keeps its own digits.
  ArabicBesideLatin,
  Latin,
};

namespace Arabic {

/// Line by line. Vowel marks follow the letter they sit on, and a letter that stands alone keeps its base form. A line
/// with no right-to-left letter keeps its order.
std::string ToDisplay(std::string_view text, Digits digits = Digits::Context,
                      Direction paragraph = Direction::RightToLeft);
/// The same, broken into lines that fit `label`'s width in its type, first words on top.
std::string ToDisplayWrapped(std::string_view text, const Text& label, Digits digits = Digits::Context,
                             Direction paragraph = Direction::RightToLeft);
/// Changes the digits and nothing else.
std::string WithDigits(std::string_view text, Digits digits);

/// Gives the characters of a text, one after the other, the form of digit that `digits` asks for.
class DigitForms {
 public:
  explicit DigitForms(Digits digits) : digits_(digits) {}
  char32_t operator()(char32_t character);

 private:
  Digits digits_;
  bool afterArabic_ = false;
  bool inLatin_ = false;  ///< In a run of Latin words and the digits and marks between them.
};

/// Whether it holds two letters side by side that conversion would have joined: Arabic as typed, which reads
/// unjoined and backwards when drawn.
bool HoldsTypedArabic(std::string_view text);

/// A mark written above or below a letter: a short vowel, shadda, sukun or tanween.
bool IsVowelMark(char32_t character);

/// Whether it is a letter of a script that runs that way. Digits, spaces and punctuation are neither.
bool IsLeftToRight(char32_t character);
bool IsRightToLeft(char32_t character);

}  // namespace Arabic
}  // namespace tavix
