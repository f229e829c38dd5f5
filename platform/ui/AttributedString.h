#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace platform::ui {

// Text with runs of attributes over ranges of it (UTF-16 units), as labels, buttons and text
// views show it. Attributes a run leaves unset come from the view (font, colour).
struct AttributedString {
    std::string text;
    std::vector<TextRun> runs;
    // Paragraph style: extra space between lines, in points, and where the lines sit across the
    // text's width (a view with an alignment of its own uses that one; unset: left).
    double lineSpacing = 0;
    std::optional<TextAlignment> alignment;

    AttributedString() = default;
    explicit AttributedString(std::string t, std::vector<TextRun> r = {}) : text(std::move(t)), runs(std::move(r)) {}
};

}  // namespace platform::ui
