// Every widget at once.
#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/touch_controls.h"
