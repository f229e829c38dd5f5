#pragma once

#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"

class KXUIUtils {
public:
    KXUIUtils() = delete;
    // A linear gradient with the colours spread evenly from start to end (one colour fills the
    // whole range). A pattern colour contributes the colour its readers see (opaque black).
    static platform::ui::Gradient createGradientWithColors(const std::vector<platform::ui::Color>& colors);
};
