#pragma once

#include "src/theme/F2Theme/F2Theme.h"

// The tablet theme: the phone theme with a few values of its own.
class F2ThemePad : public F2Theme {
public:
    static std::shared_ptr<F2ThemePad> create();

    Color colorForCellStyleHeaderForColumn() const override;
    Color bgColorForCellStyleDefault() const override;
    // A new 0x131313 colour on each call (not a kept one).
    Color colorForGridBackground() const override;
    double imapColorScaleYOffset() const override;
    double heightForDefaultViewLibCell() const override;
    double leftGutterForViewLib() const override;
    double maxViewLibColumn0Width() const override;
    std::shared_ptr<Image> imageForHeaderBackgroundTopLeft() const override;
    std::shared_ptr<Image> imageForGlobalToolbar() const override;

private:
    F2ThemePad() = default;
};
