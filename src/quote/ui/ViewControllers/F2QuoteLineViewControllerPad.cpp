#include "platform/text/Strings.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPad.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPhone.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

std::shared_ptr<platform::ui::View> padRule(double width) {
    auto rule = platform::ui::View::create({0, 0, width, 1});
    rule->setBackgroundColor(UIColorF2Theme::F2black());
    rule->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    return rule;
}

}  // namespace

F2QuoteLineViewControllerPad::F2QuoteLineViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
    : F2QuoteLineViewController(userContext) {
    auto& m = metrics();
    m.primaryValueFontSize = 56;
    m.minimumPrimaryValueFontSize = 16;
    m.secondaryValueFontSize = 24;
    m.minimumSecondaryValueFontSize = 16;
    m.primaryValueWidth = 164;
    m.secondaryValuesWidth = 164;
    m.secondaryValueGutter = 5;
    m.primaryMetaValueGutter = 5;
    m.verticalGutterBetweenSecondaryAndPrimaryMetaValues = 6;
    m.minimumVerticalGutterBetweenSecondaryAndPrimaryMetaValues = 3;
    m.primaryGroupColumnGutter = 10;
    m.minimumPrimaryGroupColumnGutter = 5;
    m.primaryGroupRowGutter = 10;
    m.generalValueGutter = 10;
    m.ancillaryVerticalMargin = 12;
    m.ancillaryPrimaryGutter = 12;
    m.ancillarySecondaryGutter = 8;
    m.condensedContentInsets = {12, 20, 12, 15};
    m.condensedPrimaryGutter = 30;
    m.condensedSecondaryGutter = 20;
    m.condensedMetaGutter = 10;
}

void F2QuoteLineViewControllerPad::loadView() {
    F2QuoteLineViewController::loadView();
    primarySecondaryContainerView()->setFrame({20, 20, 340, 56});
    primaryGroupContainerView()->setFrame({primarySecondaryContainerView()->frame().maxX() + 16, 20, 372, 56});
    const double width = contentView()->bounds().size.width;
    for (const auto& container : {generalContainerView(), ancillaryContainerView()}) {
        container->setFrame({20, 0, width - 40, 0});
        container->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    }
    condensedContentView()->setBackgroundColor(platform::ui::Color::clear());

    condensedTickerNameLabel_ = platform::ui::Label::create();
    condensedTickerNameLabel_->setBackgroundColor(platform::ui::Color::clear());
    condensedTickerNameLabel_->setTextColor(UIColorF2Theme::F2white());
    condensedTickerNameLabel_->setFont(
        UIFontF2Theme::F2avenirHeavy(24).value_or(platform::ui::Font::named("AvenirLT-Heavy", 24)));
    condensedTickerNameLabel_->setAlpha(inCondensedMode() ? 1 : 0);
    maskingView()->addSubview(condensedTickerNameLabel_);

    condensedBottomBorder_ = platform::ui::View::create();
    condensedBottomBorder_->setBackgroundColor(UIColorF2Theme::F2black());
    condensedBottomBorder_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    condensedContentView()->addSubview(condensedBottomBorder_);

    bottomDivider_ = padRule(width);
    ancillaryDivider_ = padRule(width);
    contentView()->addSubview(bottomDivider_);
    contentView()->addSubview(ancillaryDivider_);
}

void F2QuoteLineViewControllerPad::updateContent() {
    F2QuoteLineViewController::updateContent();
    if (!isViewLoaded()) return;
    F2QuoteLineViewControllerPhone::styleAndPlace(*this, {12, 14, 14, 5, 13, 23, 13, UIColorF2Theme::F2gray2()},
                                                  *ancillaryDivider_);
}

void F2QuoteLineViewControllerPad::layoutContent() {
    F2QuoteLineViewController::layoutContent();
    if (!isViewLoaded()) return;
    F2Utils::setTop(&*primarySecondaryContainerView(), 20);
    F2Utils::setTop(&*primaryGroupContainerView(), 20);
    const double top = std::max(primarySecondaryContainerView()->frame().size.height,
                                primaryGroupContainerView()->frame().size.height);
    double y = top == 0 ? 20 : top + 20;
    const double gap = top == 0 ? 0 : 15;
    const double button = detailsButtonHeight();
    const double general = generalContainerView()->frame().size.height;
    if (general == 0) {
        y += std::max(0.0, button - 10);
    } else {
        F2Utils::setTop(&*generalContainerView(), y + gap);
        y = generalContainerView()->frame().maxY() + std::max(0.0, button - 8 - general);
    }
    y += 20;
    if (!ancillaryContainerView()->isHidden()) {
        F2Utils::setTop(&*ancillaryDivider_, y);
        F2Utils::setTop(&*ancillaryContainerView(), ancillaryDivider_->frame().maxY());
        y = ancillaryContainerView()->frame().maxY();
    }
    F2Utils::setTop(&*bottomDivider_, y);
    F2Utils::setHeight(&*contentView(), bottomDivider_->frame().maxY());
    const double height = inCondensedMode() ? condensedContentView()->frame().size.height : contentView()->frame().size.height;
    F2Utils::setHeight(&*maskingView(), height);
    F2Utils::setHeight(&*view(), height);
    if (inCondensedMode()) {
        const double condensed = condensedContentView()->frame().size.height;
        condensedBottomBorder_->setFrame({0, condensed - 1, condensedContentView()->bounds().size.width, 1});
    }
}

void F2QuoteLineViewControllerPad::layoutCondensedView() {
    if (!condensedTickerNameLabel_) {
        F2QuoteLineViewController::layoutCondensedView();
        return;
    }
    auto& label = *condensedTickerNameLabel_;
    label.setText(showsTicker_ ? platform::text::toUpper(ticker_) : std::string());
    label.sizeToFit();
    if (label.text().empty()) label.setFrame({20, 0, 0, label.frame().size.height});
    else label.setFrame({20, 0, label.frame().size.width, label.frame().size.height});
    const double labelWidth = label.frame().size.width;
    metrics().condensedContentInsets.left = labelWidth == 0 ? 20 : labelWidth + metrics().condensedSecondaryGutter + 20;
    F2QuoteLineViewController::layoutCondensedView();
    if (const auto& price = condensedPrimaryValueView()) {
        const double bottom = price->frame().maxY() + std::floor(price->font().descender()) -
                              std::floor(label.font().descender());
        Rect frame = label.frame();
        frame.origin.y = bottom - frame.size.height;
        label.setFrame(frame);
    }
    condensedContentView()->setBackgroundColor(showsTicker_ ? UIColorF2Theme::F2gray1() : UIColorF2Theme::F2black());
}

void F2QuoteLineViewControllerPad::animateChangeToCondensedMode(bool condensed, double duration) {
    F2QuoteLineViewController::animateChangeToCondensedMode(condensed, duration);
    if (condensedTickerNameLabel_) condensedTickerNameLabel_->setAlpha(condensed ? 1 : 0);
}

void F2QuoteLineViewControllerPad::setShowsTicker(bool showsTicker) {
    if (showsTicker == showsTicker_) return;
    showsTicker_ = showsTicker;
    if (isViewLoaded()) layoutCondensedView();
}
