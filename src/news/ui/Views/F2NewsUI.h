#pragma once

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

// The faces and the one colour of every news cell (lists, sidebars, widgets), so that they all
// take them from one place. No state; main thread, wherever cells are made. A face missing from
// the device answers none, as the theme's catalogue does.
class F2NewsUI {
public:
    using Font = platform::ui::Font;
    F2NewsUI() = delete;

    static std::optional<Font> headlineFont();         // Avenir Heavy 14
    static std::optional<Font> timestampFont();        // the terminal face, 12
    static std::optional<Font> heroHeadlineFont();     // Avenir Heavy 20
    static std::optional<Font> heroTimestampFont();    // the terminal face, 12
    static std::optional<Font> heroBodyFont();         // the terminal face, 13
    static std::optional<Font> sidebarHeadlineFont();  // Avenir Heavy 12
    static std::optional<Font> sidebarTimestampFont(); // Helvetica Neue 10
    static std::optional<Font> widgetHeadlineFont();
    static std::optional<Font> widgetTimestampFont();
    static std::optional<Font> widgetSummaryFont();
    static std::optional<Font> bannerHeadlineFont();
    static std::optional<Font> bannerTimestampFont();  // the terminal face, 11
    // The grey of red, green and blue 19.
    static platform::ui::Color quoteWidgetNewsCellBackgroundColor();
};
