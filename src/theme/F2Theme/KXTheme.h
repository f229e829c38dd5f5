#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
class Image;
}

// The look of the screens that is not fixed in a control: colours, fonts, images and sizes of grid
// cells by style, of the view-library grid and of the chrome (bars and bar items), the general
// background and the keyboard appearance. There is one current theme per process, set at start-up
// (the phone or the tablet theme) and read by the screens through `theme()`; setting it applies its
// bar appearance, so every bar made afterwards has the dark look.
//
// This base declares every value; asked of a bare `KXTheme`, a value throws
// KXInvalidArgumentException ("No KXTheme selected"). Main thread only.
class KXTheme : public std::enable_shared_from_this<KXTheme> {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;
    using Image = platform::ui::Image;
    using TextAttributes = platform::ui::TextAttributes;

    static std::shared_ptr<KXTheme> create();
    virtual ~KXTheme() = default;

    // The current theme; null until the first `setTheme`.
    static std::shared_ptr<KXTheme> theme();
    // Makes `theme` current and applies its appearance; the current theme again changes nothing.
    static void setTheme(const std::shared_ptr<KXTheme>& theme);

    // Configures the platform's appearance registry for bars and bar items (the base does nothing).
    virtual void applyUIAppearance() {}

    virtual platform::ui::Color amberColor() const;
    virtual platform::ui::Color colorForCellStyleDefault() const;
    virtual platform::ui::Color colorForCellStyleSecurity() const;
    virtual platform::ui::Color colorForCellStyleHeaderForColumn() const;
    virtual platform::ui::Color colorForCellStyleHeaderForSortColumn() const;
    virtual platform::ui::Color colorForCellStyleSection() const;
    virtual platform::ui::Color colorForCellStyleTotals() const;
    virtual platform::ui::Color colorGreenForViewLib() const;
    virtual platform::ui::Color colorRedForViewLib() const;
    virtual platform::ui::Color bgColorForCellStyleDefault() const;
    virtual platform::ui::Color bgColorForCellStyleTotals() const;
    virtual platform::ui::Color generalBackgroundColor() const;
    virtual platform::ui::Color popoverNavigationBarBackgroundColor() const;
    virtual platform::ui::Color bgColorForCellStyleDefaultAlternate() const;
    virtual platform::ui::Color bgColorForCellStyleHeader() const;
    virtual platform::ui::Color bgColorForCellStyleSection() const;
    virtual platform::ui::Color bgColorForCellStyleExceptionHeader() const;
    virtual platform::ui::Color colorForGridBackground() const;
    virtual platform::ui::Color bgColorForViewLibChangeUp() const;
    virtual platform::ui::Color bgColorForViewLibChangeDown() const;
    virtual platform::ui::Color bgColorForViewLibChangeText() const;
    virtual std::optional<platform::ui::Font> fontForCellStyleDefault() const;
    virtual std::optional<platform::ui::Font> fontForCellStyleSecurity() const;
    virtual std::optional<platform::ui::Font> fontForCellStyleHeader() const;
    virtual std::optional<platform::ui::Font> fontForCellStyleSection() const;
    virtual double imapColorScaleYOffset() const;
    virtual double tableSectionHeaderHeight() const;
    virtual double heightForDefaultViewLibCell() const;
    virtual double leftGutterForViewLib() const;
    virtual double maxViewLibColumn0Width() const;
    virtual std::shared_ptr<platform::ui::Image> imageForSortAscending() const;
    virtual std::shared_ptr<platform::ui::Image> imageForSortDescending() const;
    virtual std::shared_ptr<platform::ui::Image> imageForHeaderBackground() const;
    virtual std::shared_ptr<platform::ui::Image> imageForHeaderBackgroundTopLeft() const;
    virtual std::shared_ptr<platform::ui::Image> imageForGlobalToolbar() const;
    virtual platform::ui::Color chromeBackgroundColor() const;
    virtual platform::ui::Color chromeTitleColor() const;
    virtual platform::ui::TextAttributes chromeTitleAttributes() const;
    virtual platform::ui::Color chromeButtonTitleColor() const;
    virtual platform::ui::Color chromeButtonTitleDisabledColor() const;
    virtual platform::ui::TextAttributes chromeButtonTitleAttributes() const;
    virtual platform::ui::TextAttributes chromeButtonTitleDisabledAttributes() const;
    virtual platform::ui::KeyboardAppearance keyboardAppearance() const;

protected:
    KXTheme() = default;
};
