/*
 * Passes the input step to the dispatcher and the draw step to the painter.
 */
#include "engine/ui/ui_system.h"

#include "engine/text/fonts.h"
#include "engine/ui/dispatcher.h"
#include "engine/ui/paint/canvas_painter.h"

namespace tavix::engine {

UiSystem::UiSystem() : dispatcher_(std::make_unique<Dispatcher>()), painter_(std::make_unique<CanvasPainter>()) {
  Fonts::Load();
}

// Both owned types are complete here, as unique_ptr needs to delete them.
UiSystem::~UiSystem() = default;

void UiSystem::ReadInput() { dispatcher_->Run(); }
void UiSystem::Draw() { painter_->PaintScreen(); }

}  // namespace tavix::engine
