/*
 * Gives the alert screens their colours, fonts, date texts and measuring helpers, mostly as static
 * functions over the theme and the platform. The state kept here is the shared instance's date
 * formatter, which is given its format anew for each text. Label sizing runs from fit through
 * measure to the theme's sizing code.
 */
#include "src/alerts/ui/UI/F2ACUI.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

using platform::ui::Color;
using platform::ui::Font;

Color F2ACUI::alertBackgroundColor() { return F2GlobalUIColor::gray1(); }
Color F2ACUI::alertBackgroundColorRead() { return F2GlobalUIColor::gray3(); }
Color F2ACUI::alertSuggestedColor() { return F2GlobalUIColor::gray8(); }
Color F2ACUI::alertButtonColor() { return F2GlobalUIColor::gray11(); }
Color F2ACUI::alertButtonSelectedColor() { return F2GlobalUIColor::blue1(); }
Color F2ACUI::alertHeaderTextColor() { return F2GlobalUIColor::gray11(); }
Color F2ACUI::generalMessageColor() { return F2GlobalUIColor::white(); }
Color F2ACUI::tableBackgroundColor() { return F2GlobalUIColor::gray1(); }
Color F2ACUI::timestampColor() { return F2GlobalUIColor::amber2(); }
Color F2ACUI::datestampColor() { return F2GlobalUIColor::gray11(); }
Color F2ACUI::generalNoticeColor() { return F2GlobalUIColor::gray10(); }
Color F2ACUI::bottomLineColor() { return F2GlobalUIColor::gray9(); }
Color F2ACUI::segueButtonColor() { return F2GlobalUIColor::gray2(); }
Color F2ACUI::segueButtonTextColor() { return F2GlobalUIColor::blue1(); }
// The number is the size of the system face used when the theme has no such font; changing the
// theme font here means checking both.
Font F2ACUI::alertButtonFont() { return font(F2GlobalUIFont::ah11(), 11); }
Font F2ACUI::alertHeaderFont() { return font(F2GlobalUIFont::ah12(), 12); }
Font F2ACUI::generalMessageFont() { return font(F2GlobalUIFont::ah12(), 12); }
Font F2ACUI::segueButtonFont() { return font(F2GlobalUIFont::ab14(), 14); }

F2ACUI::F2ACUI() : m_dateFormatter(platform::text::DateFormatter::create()) {}

F2ACUI& F2ACUI::instance() {
    static F2ACUI shared;
    return shared;
}

namespace {

// The format is set on each call, because the previous call may have left the other one on the
// shared formatter.
std::string formatted(platform::Date date, const char* format) {
    const auto& formatter = F2ACUI::instance().dateFormatter();
    if (!formatter) return {};
    formatter->setDateFormat(format);
    return formatter->string(date);
}

}  // namespace

// A 24-hour clock with two digits each: five past two in the afternoon gives 14:05.
std::string F2ACUI::timeStringFromDate(platform::Date date) { return formatted(date, "HH:mm"); }

std::string F2ACUI::dateStringFromDate(platform::Date date) { return formatted(date, "MM/dd"); }

Font F2ACUI::font(const std::optional<Font>& themed, double size) { return themed ? *themed : Font::systemFont(size); }

std::string F2ACUI::localized(std::string_view key) { return platform::Bundle::main().localizedString(key); }

// Without a user context or its metrics nothing is recorded.
void F2ACUI::logEvent(const std::shared_ptr<F2UserContext>& userContext, const std::string& name) {
    const auto& metrics = userContext ? userContext->metrics() : nullptr;
    if (!metrics) return;
    metrics->logEvent(name);
    metrics->logUsageEventWithType(kUsageTypeAlerts, name, std::nullopt);
}

// Empty text returns a default Size without any measuring. A height of 0 or less becomes 1e7
// points, in effect unbounded.
platform::ui::Size F2ACUI::measure(std::string_view text, const Font& font, double width, double height) {
    if (text.empty()) return {};
    const double limit = height > 0 ? height : 1e7;
    return NSStringF2Sizing::sizeWithFont(text, font, {width, limit}, platform::ui::LineBreakMode::TruncateTail, 0);
}

// At scale 2, 10.2 becomes 20.4 pixels, rounds up to 21 and comes back as 10.5. A scale of 0 falls
// back to whole points, which avoids dividing by zero.
double F2ACUI::pixelCeil(double value) {
    const double scale = platform::ui::Screen::main().scale();
    return scale > 0 ? std::ceil(value * scale) / scale : std::ceil(value);
}

// Only the ends are cut, so blanks between words stay. In an all-blank text the first loop runs
// begin up to end and the result is empty.
std::string F2ACUI::trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// Only the size is replaced; the origin is the label's own until the frame is made integral.
void F2ACUI::fit(platform::ui::Label& label, double width, double height) {
    auto frame = label.frame();
    frame.size = measure(label.text(), label.font(), width, height);
    label.setFrame(frame.integral());
}

bool F2ACUI::isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

int F2ACUI::systemMajorVersion() { return F2DeviceSystemMajorVersion(); }
