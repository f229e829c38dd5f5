/*
 * Holds the process's current theme and the base answers for every theme value. `setTheme` stores
 * a theme and then has it apply its bar appearance; screens read it back through `theme()` and ask
 * it for values by virtual call. Most base answers throw, so a concrete theme must override them,
 * while two fall back to a related value of the same theme.
 */
#include "src/theme/F2Theme/KXTheme.h"

#include "platform/ui/Image.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

namespace {

// A function-local static is built on first use, so the slot is ready even if another file's
// static initialiser asks for the theme. It starts out null, and it is returned by reference so
// that `setTheme` can assign to it.
std::shared_ptr<KXTheme>& currentTheme() {
    static std::shared_ptr<KXTheme> gTheme;
    return gTheme;
}

// Being `[[noreturn]]`, it lets the value methods below call it and end without a return
// statement.
[[noreturn]] void noThemeSelected() { throw KXInvalidArgumentException("No KXTheme selected"); }

}  // namespace

// The constructor is protected, which `std::make_shared` cannot reach, hence the plain `new`.
std::shared_ptr<KXTheme> KXTheme::create() { return std::shared_ptr<KXTheme>(new KXTheme()); }

std::shared_ptr<KXTheme> KXTheme::theme() { return currentTheme(); }

// Themes are compared by pointer, so a second instance of the same class counts as a new theme and
// is applied again.
void KXTheme::setTheme(const std::shared_ptr<KXTheme>& theme) {
    if (theme == currentTheme()) return;
    // Stored before it is applied, so code reached from `applyUIAppearance` that asks for
    // `theme()` already gets the new one. Null clears the current theme and applies nothing; bar
    // appearance set by the former theme is not undone here.
    currentTheme() = theme;
    if (theme) theme->applyUIAppearance();
}

platform::ui::Color KXTheme::amberColor() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForCellStyleDefault() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForCellStyleSecurity() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForCellStyleHeaderForColumn() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForCellStyleHeaderForSortColumn() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForCellStyleSection() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForCellStyleTotals() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorGreenForViewLib() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorRedForViewLib() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForCellStyleDefault() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForCellStyleTotals() const { noThemeSelected(); }
platform::ui::Color KXTheme::generalBackgroundColor() const { noThemeSelected(); }
platform::ui::Color KXTheme::popoverNavigationBarBackgroundColor() const { noThemeSelected(); }
// A virtual call, so a theme that overrides just the default background gets the same colour for
// alternate rows: the tablet theme answers with its own cell background. On a bare `KXTheme` the
// inner call throws.
platform::ui::Color KXTheme::bgColorForCellStyleDefaultAlternate() const { return bgColorForCellStyleDefault(); }
platform::ui::Color KXTheme::bgColorForCellStyleHeader() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForCellStyleSection() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForCellStyleExceptionHeader() const { noThemeSelected(); }
platform::ui::Color KXTheme::colorForGridBackground() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForViewLibChangeUp() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForViewLibChangeDown() const { noThemeSelected(); }
platform::ui::Color KXTheme::bgColorForViewLibChangeText() const { noThemeSelected(); }
std::optional<platform::ui::Font> KXTheme::fontForCellStyleDefault() const { noThemeSelected(); }
std::optional<platform::ui::Font> KXTheme::fontForCellStyleSecurity() const { noThemeSelected(); }
std::optional<platform::ui::Font> KXTheme::fontForCellStyleHeader() const { noThemeSelected(); }
std::optional<platform::ui::Font> KXTheme::fontForCellStyleSection() const { noThemeSelected(); }
double KXTheme::imapColorScaleYOffset() const { noThemeSelected(); }
double KXTheme::tableSectionHeaderHeight() const { noThemeSelected(); }
double KXTheme::heightForDefaultViewLibCell() const { noThemeSelected(); }
double KXTheme::leftGutterForViewLib() const { noThemeSelected(); }
double KXTheme::maxViewLibColumn0Width() const { noThemeSelected(); }
std::shared_ptr<platform::ui::Image> KXTheme::imageForSortAscending() const { noThemeSelected(); }
std::shared_ptr<platform::ui::Image> KXTheme::imageForSortDescending() const { noThemeSelected(); }
std::shared_ptr<platform::ui::Image> KXTheme::imageForHeaderBackground() const { noThemeSelected(); }
// Falls back to the theme's plain header image, again by virtual call. The phone theme relies on
// this; the tablet theme has a rounded corner image instead.
std::shared_ptr<platform::ui::Image> KXTheme::imageForHeaderBackgroundTopLeft() const { return imageForHeaderBackground(); }
std::shared_ptr<platform::ui::Image> KXTheme::imageForGlobalToolbar() const { noThemeSelected(); }
platform::ui::Color KXTheme::chromeBackgroundColor() const { noThemeSelected(); }
platform::ui::Color KXTheme::chromeTitleColor() const { noThemeSelected(); }
platform::ui::TextAttributes KXTheme::chromeTitleAttributes() const { noThemeSelected(); }
platform::ui::Color KXTheme::chromeButtonTitleColor() const { noThemeSelected(); }
platform::ui::Color KXTheme::chromeButtonTitleDisabledColor() const { noThemeSelected(); }
platform::ui::TextAttributes KXTheme::chromeButtonTitleAttributes() const { noThemeSelected(); }
platform::ui::TextAttributes KXTheme::chromeButtonTitleDisabledAttributes() const { noThemeSelected(); }
platform::ui::KeyboardAppearance KXTheme::keyboardAppearance() const { noThemeSelected(); }
