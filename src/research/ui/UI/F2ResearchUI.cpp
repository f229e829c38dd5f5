/*
 * Takes the fonts and colours of research rows from the global theme, with a system font of equal
 * size when a theme font is absent. Titles are coloured by whether they are read and, if unread,
 * by whether they are best. Source and rating text reuse the info and source prefix fonts, so a
 * change to those two reaches them as well. Nothing is cached here: each call asks the theme
 * again.
 */
#include "src/research/ui/UI/F2ResearchUI.h"

#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

// Theme fonts are optional, and the caller states the fallback size; a missing ah15, for instance,
// becomes the system font at 15.
platform::ui::Font orSystem(const std::optional<platform::ui::Font>& font, double size) {
    return font ? *font : platform::ui::Font::systemFont(size);
}

}  // namespace

platform::ui::Font F2ResearchUI::titleFont() { return orSystem(F2GlobalUIFont::ah15(), 15); }
platform::ui::Color F2ResearchUI::titleColorRead() { return UIColorF2Theme::F2gray2(); }
platform::ui::Color F2ResearchUI::titleColorUnreadBest() { return platform::ui::Color::whiteColor(); }
platform::ui::Color F2ResearchUI::titleColorUnreadNotBest() { return F2GlobalUIColor::gray18(); }
platform::ui::Font F2ResearchUI::infoFont() { return orSystem(F2GlobalUIFont::bpr11(), 11); }
platform::ui::Color F2ResearchUI::infoColor() { return F2GlobalUIColor::gray21(); }
platform::ui::Font F2ResearchUI::sourcePrefixFont() { return orSystem(F2GlobalUIFont::ah12(), 12); }
platform::ui::Color F2ResearchUI::sourcePrefixColor() { return F2GlobalUIColor::gray10(); }
platform::ui::Font F2ResearchUI::sourceFont() { return infoFont(); }
platform::ui::Color F2ResearchUI::sourceColor() { return F2GlobalUIColor::gray21(); }
platform::ui::Font F2ResearchUI::ratingPrefixFont() { return sourcePrefixFont(); }
platform::ui::Color F2ResearchUI::ratingPrefixColor() { return F2GlobalUIColor::gray10(); }
platform::ui::Font F2ResearchUI::ratingFont() { return infoFont(); }
platform::ui::Color F2ResearchUI::ratingColor() { return F2GlobalUIColor::gray21(); }
platform::ui::Color F2ResearchUI::highlightColor() { return platform::ui::Color::white(0); }
platform::ui::Color F2ResearchUI::cellBackgroundColorBest() { return UIColorF2Theme::F2gray10(); }
// The second argument is the alpha: 0 makes the background fully transparent, so whatever lies
// behind the cell shows through.
platform::ui::Color F2ResearchUI::cellBackgroundColorNotBest() { return platform::ui::Color::white(0, 0); }
