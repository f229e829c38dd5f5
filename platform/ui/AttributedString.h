#pragma once

#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace platform::ui {

// Text with runs of attributes over ranges of it (UTF-16 units), as labels, buttons and text
// views show it. Attributes a run leaves unset come from the view (font, colour).
struct AttributedString {
    std::string text;
    std::vector<TextRun> runs;
    // Paragraph style: extra space between lines, in points.
    double lineSpacing = 0;

    AttributedString() = default;
    explicit AttributedString(std::string t, std::vector<TextRun> r = {}) : text(std::move(t)), runs(std::move(r)) {}
};

}  // namespace platform::ui
