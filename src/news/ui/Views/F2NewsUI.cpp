/*
 * Maps each role in a news cell to a theme font or colour. Every call asks the theme again and
 * passes its answer through unchanged, so a caller has to test a font before using it, as the grid
 * cell's content view does.
 */
#include "src/news/ui/Views/F2NewsUI.h"

#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using Font = platform::ui::Font;

std::optional<Font> F2NewsUI::headlineFont() { return F2GlobalUIFont::ah14(); }
std::optional<Font> F2NewsUI::timestampFont() { return UIFontF2Theme::F2kestrolanUnicodeI(12.0); }
std::optional<Font> F2NewsUI::heroHeadlineFont() { return UIFontF2Theme::F2avenirHeavy(20.0); }
std::optional<Font> F2NewsUI::heroTimestampFont() { return UIFontF2Theme::F2kestrolanUnicodeI(12.0); }
std::optional<Font> F2NewsUI::heroBodyFont() { return UIFontF2Theme::F2kestrolanUnicodeI(13.0); }
std::optional<Font> F2NewsUI::sidebarHeadlineFont() { return F2GlobalUIFont::ah12(); }
std::optional<Font> F2NewsUI::sidebarTimestampFont() { return UIFontF2Theme::F2helveticaNeue(10.0); }
// The same faces as headlineFont() and timestampFont(), but looked up separately: changing those
// two leaves the grid cells as they are.
std::optional<Font> F2NewsUI::widgetHeadlineFont() { return F2GlobalUIFont::ah14(); }
std::optional<Font> F2NewsUI::widgetTimestampFont() { return UIFontF2Theme::F2kestrolanUnicodeI(12.0); }
std::optional<Font> F2NewsUI::widgetSummaryFont() { return UIFontF2Theme::F2kestrolanUnicodeI(13.0); }
std::optional<Font> F2NewsUI::bannerHeadlineFont() { return F2GlobalUIFont::ah14(); }
std::optional<Font> F2NewsUI::bannerTimestampFont() { return UIFontF2Theme::F2kestrolanUnicodeI(11.0); }
// A plain colour, not an optional, so callers need no test here.
platform::ui::Color F2NewsUI::quoteWidgetNewsCellBackgroundColor() { return F2GlobalUIColor::gray0(); }
