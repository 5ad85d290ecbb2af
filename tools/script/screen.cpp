#include "script/screen.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "engine/ui/inspect.h"
#include "platform/arabic.h"
#include "platform/input.h"
#include "script/driver.h"

namespace tavix::script {
namespace {

using engine::VisibleWidget;

/// A typed text may be on screen converted for either direction, with either kind of digits, or not at all.
class Wanted {
 public:
  explicit Wanted(const std::string& text)
      : forms_{Plain(text), Plain(Arabic::ToDisplay(text)),
               Plain(Arabic::ToDisplay(text, Digits::Latin, Direction::LeftToRight))} {}

  bool Is(const std::string& shown) const { return std::ranges::count(forms_, Plain(shown)) > 0; }
  bool IsIn(const std::string& shown) const {
    return std::ranges::any_of(forms_,
                               [plain = Plain(shown)](const auto& form) { return plain.find(form) != plain.npos; });
  }

 private:
  static std::string Plain(const std::string& text) {
    std::string plain = Arabic::WithDigits(text, Digits::Latin);
    std::ranges::replace(plain, '\n', ' ');
    return plain;
  }

  std::string forms_[3];
};

/// `above` is what is drawn after the widget. A control's own content does not cover it: a list is scrolled or
/// dragged through the tiles over its centre.
bool IsReachable(const VisibleWidget& widget, std::span<const VisibleWidget> above) {
  const Ref<Node> hit = engine::WidgetAt(widget.rect.Center());
  if (widget.control) return hit == widget.control || (widget.isControl && hit && hit->IsWithin(*widget.control));
  return !hit || hit->IsWithin(*widget.node) || std::ranges::count(above, hit, &VisibleWidget::node) == 0;
}

}  // namespace

bool IsShown(const std::string& text) {
  return std::ranges::any_of(engine::VisibleWidgets(), [wanted = Wanted(text)](const VisibleWidget& widget) {
    return !widget.text.empty() && wanted.IsIn(widget.text);
  });
}

Vec2 Locate(const std::string& target) {
  Vec2 point;
  if (char extra = 0; std::sscanf(target.c_str(), "%f,%f%c", &point.x, &point.y, &extra) == 2) {
    return {point.x, Screen::Size().y - point.y};
  }

  // The closest kind of match decides, so a covered button is never swapped for a caption that mentions it.
  const Wanted wanted(target);
  const std::function<bool(const VisibleWidget&)> matches[] = {
      [&](const auto& widget) { return widget.isControl && widget.name == target; },
      [&](const auto& widget) { return widget.control && wanted.Is(widget.text); },
      [&](const auto& widget) { return widget.name == target || wanted.Is(widget.text); },
      [&](const auto& widget) { return wanted.IsIn(widget.text); }};
  const auto widgets = engine::VisibleWidgets();
  for (const auto& match : matches) {
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
      if (match(*widget) && IsReachable(*widget, {widget.base(), widgets.end()})) return widget->rect.Center();
    }
    if (std::ranges::any_of(widgets, match)) throw Failure(fmt::format("\"{}\" is covered", target));
  }
  throw Failure(fmt::format("\"{}\" is not on screen", target));
}

std::string DescribeScreen() {
  std::string lines;
  for (VisibleWidget& widget : engine::VisibleWidgets()) {
    if (!widget.isControl && widget.text.empty()) continue;
    std::ranges::replace(widget.text, '\n', ' ');
    const Rect& rect = widget.rect;
    lines += fmt::format("{} \"{}\" {:.0f},{:.0f} {:.0f}x{:.0f}\n", widget.name, widget.text, rect.min.x,
                         Screen::Size().y - rect.max.y, rect.Size().x, rect.Size().y);
  }
  return lines;
}

}  // namespace tavix::script
