// Text on a canvas, drawn left to right as stored: see platform/arabic.h.
#pragma once

#include <memory>
#include <string>

#include "platform/arabic.h"
#include "platform/ui/image.h"

namespace tavix {

namespace engine {
class TextCache;
}

/// Start and End follow the rectangle's direction.
enum class Align { Left, Center, Right, Start, End };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 22;
  /// Above 0, a text too large for its rectangle shrinks to fit, but no further than this.
  float minSize = 0;
  bool bold = false;
  bool italic = false;
  /// Breaks lines at spaces. Arabic breaks from the right, so its first words stay on top.
  bool wrap = false;
  /// Reads <b>, <size=30> and <color=#RRGGBB>. Never for what a player wrote.
  bool markup = false;
  float letterSpacing = 0;  ///< Not between Arabic letters.
  float lineSpacing = 1;

  bool operator==(const TextStyle&) const = default;
};

class Text final : public Graphic {
 public:
  std::string text;
  TextStyle style;
  Align align = Align::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  float outline = 0;
  Color outlineColor = Colors::Black;
  /// Drawn exactly as stored, such as what a player typed: its digits stay as written, and Arabic in it is not
  /// expected to be converted.
  bool asStored = false;

  /// The digits that every other text is drawn with, as the language shows them. Unset, digits stay as written.
  static inline Digits (*shownDigits)() = nullptr;

  Text();
  ~Text() override;

  /// The room it takes at full size, wrapped to its rectangle's width if it wraps.
  Vec2 PreferredSize() const;
  /// Takes the other's type, colours and alignment.
  void CopyLook(const Text& other);

 private:
  friend class engine::TextCache;
  std::unique_ptr<engine::TextCache> cache_;
};

}  // namespace tavix
