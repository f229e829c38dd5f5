#pragma once

#include "src/theme/F2Theme/KXTheme.h"

namespace platform::ui {
struct Size;
enum class BarMetrics;
}

// The phone theme: the dark look of the system. Its bar appearance follows the operating-system
// generation (the flat look from major version 7, the gradient bars below).
class F2Theme : public KXTheme {
public:
    static std::shared_ptr<F2Theme> create();

    void applyUIAppearance() override;
    void applyUIAppearanceOS6();
    void applyUIAppearanceOS7();
    void setupNavigationBarAppearance();
    void setupToolbarAppearance();
    void setupBarButtonItemAppearance();
    // The gradient bar background of the older look for the bar metrics, and for a size in points.
    std::shared_ptr<Image> generateNavigationBarBackgroundForBarMetrics(platform::ui::BarMetrics metrics);
    std::shared_ptr<Image> generateNavigationBarBackground(platform::ui::Size size);

    Color amberColor() const override;
    Color colorForCellStyleDefault() const override;
    Color colorForCellStyleSecurity() const override;
    Color colorForCellStyleHeaderForColumn() const override;
    Color colorForCellStyleHeaderForSortColumn() const override;
    Color colorForCellStyleSection() const override;
    Color colorForCellStyleTotals() const override;
    Color colorGreenForViewLib() const override;
    Color colorRedForViewLib() const override;
    Color bgColorForCellStyleDefault() const override;
    Color bgColorForCellStyleTotals() const override;
    Color generalBackgroundColor() const override;
    Color popoverNavigationBarBackgroundColor() const override;
    Color bgColorForCellStyleHeader() const override;
    Color bgColorForCellStyleSection() const override;
    Color bgColorForCellStyleExceptionHeader() const override;
    Color colorForGridBackground() const override;
    Color bgColorForViewLibChangeUp() const override;
    Color bgColorForViewLibChangeDown() const override;
    Color bgColorForViewLibChangeText() const override;
    std::optional<Font> fontForCellStyleDefault() const override;
    std::optional<Font> fontForCellStyleSecurity() const override;
    std::optional<Font> fontForCellStyleHeader() const override;
    std::optional<Font> fontForCellStyleSection() const override;
    double imapColorScaleYOffset() const override;
    double tableSectionHeaderHeight() const override;
    double heightForDefaultViewLibCell() const override;
    double leftGutterForViewLib() const override;
    double maxViewLibColumn0Width() const override;
    std::shared_ptr<Image> imageForSortAscending() const override;
    std::shared_ptr<Image> imageForSortDescending() const override;
    std::shared_ptr<Image> imageForHeaderBackground() const override;
    std::shared_ptr<Image> imageForGlobalToolbar() const override;
    Color chromeBackgroundColor() const override;
    Color chromeTitleColor() const override;
    TextAttributes chromeTitleAttributes() const override;
    Color chromeButtonTitleColor() const override;
    Color chromeButtonTitleDisabledColor() const override;
    TextAttributes chromeButtonTitleAttributes() const override;
    TextAttributes chromeButtonTitleDisabledAttributes() const override;
    platform::ui::KeyboardAppearance keyboardAppearance() const override;

    // The container name the shell's phone popover gives its views, for bars inside it.
    static constexpr const char* kPopoverControllerPhone = "F2PopoverControllerPhone";
    // The container name of the platform popover.
    static constexpr const char* kPopoverController = "PopoverController";

protected:
    F2Theme() = default;
    // The one-point bar background of the flat look: the chrome colour with a black hairline on top.
    std::shared_ptr<Image> flatToolbarImage() const;
};
