#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

class F2UserContext;
namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class Label;
}

// Layout constants of the alert cells and their header (points).
inline constexpr double ACHorizontalMargin = 15;
inline constexpr double ACHorizontalMarginDouble = 30;
inline constexpr double ACVerticalMargin = 10;
inline constexpr double ACVerticalMarginNarrow = 2;
inline constexpr double ACHorizontalSpacing = 70;
inline constexpr double ACHorizontalSpacingMedium = 10;
inline constexpr double ACHorizontalSpacingThin = 8;
inline constexpr double ACHorizontalSpacingTiny = 5;
inline constexpr double ACHorizontalSpacingRight = 2;
inline constexpr double ACFooterSpacing = 10;

// The named colours, fonts and date texts of every alert screen, and the small helpers they share
// (localised texts, the usage events, text measuring, pixel rounding). Main thread only: the one
// date formatter is switched between its two formats on every call.
class F2ACUI {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;

    // The one shared object, made on first use: it holds the date formatter of the two date texts
    // (the device's locale and time zone).
    static F2ACUI& instance();
    const std::shared_ptr<platform::text::DateFormatter>& dateFormatter() const { return m_dateFormatter; }
    void setDateFormatter(std::shared_ptr<platform::text::DateFormatter> formatter) { m_dateFormatter = std::move(formatter); }

    static Color alertBackgroundColor();
    static Color alertBackgroundColorRead();
    static Color alertSuggestedColor();
    static Color alertButtonColor();
    static Color alertButtonSelectedColor();
    static Color alertHeaderTextColor();
    static Color generalMessageColor();
    static Color tableBackgroundColor();
    static Color timestampColor();
    static Color datestampColor();
    static Color generalNoticeColor();
    static Color bottomLineColor();
    static Color segueButtonColor();
    static Color segueButtonTextColor();
    static Font alertButtonFont();
    static Font alertHeaderFont();
    static Font generalMessageFont();
    static Font segueButtonFont();

    // "HH:mm" and "MM/dd" in the device's time zone, on the shared formatter (empty without one).
    static std::string timeStringFromDate(platform::Date date);
    static std::string dateStringFromDate(platform::Date date);

    // A theme font, or the system face at the same size when the theme has none.
    static Font font(const std::optional<Font>& themed, double size);
    // The main string table's text for the key (the key itself where there is none).
    static std::string localized(std::string_view key);
    // One usage event, recorded twice as every alert metric is: by name, then as a usage event of
    // type 14 with no argument.
    static void logEvent(const std::shared_ptr<F2UserContext>& userContext, const std::string& name);
    // The text's size in the font within the box (width and height; a height of 0 sets no limit),
    // wrapped by words and cut at the tail.
    static platform::ui::Size measure(std::string_view text, const Font& font, double width, double height);
    // The label sized to its text within the box (as `measure`), its frame made integral.
    static void fit(platform::ui::Label& label, double width, double height);
    // Rounded up to whole device pixels.
    static double pixelCeil(double value);
    // Leading and trailing blanks and line breaks removed.
    static std::string trimmed(std::string_view text);

    // The running system's major version.
    static int systemMajorVersion();
    // The device is a tablet.
    static bool isPad();

    static constexpr int kUsageTypeAlerts = 14;

    F2ACUI(const F2ACUI&) = delete;
    F2ACUI& operator=(const F2ACUI&) = delete;

private:
    F2ACUI();

    std::shared_ptr<platform::text::DateFormatter> m_dateFormatter;
};
