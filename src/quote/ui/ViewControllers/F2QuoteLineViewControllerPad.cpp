/*
 * Lays out the tablet form of the quote line: two header blocks side by side, the general rows, an
 * ancillary line, and a details panel that drops down below them. Data updates restyle the value
 * views and, once a details controller has been set up, build the panel with its button. Layout
 * then stacks the regions from top to bottom and gives the masking and root views the resulting
 * height. Opening the panel adds its height to the content view. Closing it goes through the
 * page's scroll view where there is one: each scroll step shortens the panel, until hideDetails
 * resets everything. The flag showingDetails_ ties these steps together and also keeps the line
 * out of condensed mode.
 */
#include "platform/text/Strings.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPad.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPhone.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

// A rule one point high that stretches with its parent. It starts at y 0, and layoutContent moves
// it into place.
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
    // The left inset is just a starting value: layoutCondensedView rewrites it from the width of
    // the ticker label at each pass.
    m.condensedContentInsets = {12, 20, 12, 15};
    m.condensedPrimaryGutter = 30;
    m.condensedSecondaryGutter = 20;
    m.condensedMetaGutter = 10;
}

// The base runs first because it creates the containers that are placed here. The groups start at
// 20 + 340 + 16 = 376 and end at 748, which leaves a margin of 20 in a content view 768 wide.
// Heights and tops are provisional until layoutContent runs.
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
    // The label is a child of the masking view, not of the condensed view, so it has its own
    // alpha: set from the current mode at creation and changed later in
    // animateChangeToCondensedMode.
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
    // Styling is shared with the phone form through this static helper, which gets the tablet's
    // own numbers. It needs the ancillary divider made in loadView, hence the check for a loaded
    // view above.
    F2QuoteLineViewControllerPhone::styleAndPlace(*this, {12, 14, 14, 5, 13, 23, 13, UIColorF2Theme::F2gray2()},
                                                  *ancillaryDivider_);
    // Tried again on each update until the button exists, so setupDetailVCWithModel may also be
    // called after the first update.
    if (!detailsButton_) setupPriceDetailsViews();
}

// Stacks the regions with a running y. Each pass starts from fixed tops and sets the bare content
// height before adding an open panel, so repeated passes don't accumulate height.
void F2QuoteLineViewControllerPad::layoutContent() {
    F2QuoteLineViewController::layoutContent();
    if (!isViewLoaded()) return;
    F2Utils::setTop(&*primarySecondaryContainerView(), 20);
    F2Utils::setTop(&*primaryGroupContainerView(), 20);
    const double top = std::max(primarySecondaryContainerView()->frame().size.height,
                                primaryGroupContainerView()->frame().size.height);
    // With both header blocks empty, the general rows start at 20 with no gap. With a header 56
    // high, y is 76 and the rows start at 91.
    double y = top == 0 ? 20 : top + 20;
    const double gap = top == 0 ? 0 : 15;
    const double button = detailsButtonHeight();
    const double general = generalContainerView()->frame().size.height;
    double buttonTop = 0;
    if (general == 0) {
        // Without general rows the button needs space of its own. For a button 25 high and y at
        // 76, y becomes 91 and the button spans 80 to 105; the 20 added below then leaves 6 points
        // under it.
        y += std::max(0.0, button - 10);
        buttonTop = y - (button - 14);
    } else {
        F2Utils::setTop(&*generalContainerView(), y + gap);
        // The button shares the band of the general rows, and y grows only if they are too low for
        // it. With a button 25 high and rows from 91: rows 12 high give y 108 and a button top of
        // 91, level with the rows; rows 40 high give y 131 and a button top of 114, so the button
        // ends 8 below them.
        y = generalContainerView()->frame().maxY() + std::max(0.0, button - 8 - general);
        buttonTop = y - (button - 8);
    }
    if (detailsButton_) {
        F2Utils::setTop(&*detailsButton_, buttonTop);
        F2Utils::setTop(&*detailsButtonIndicator_, buttonTop);
    }
    y += 20;
    if (!ancillaryContainerView()->isHidden()) {
        F2Utils::setTop(&*ancillaryDivider_, y);
        F2Utils::setTop(&*ancillaryContainerView(), ancillaryDivider_->frame().maxY());
        y = ancillaryContainerView()->frame().maxY();
    }
    F2Utils::setTop(&*bottomDivider_, y);
    F2Utils::setHeight(&*contentView(), bottomDivider_->frame().maxY());
    if (auto details = detailsView(); details && bottomLineDividerView_) {
        // The panel is parked right below the bare content. While closed it lies outside the
        // content view's bounds and is clipped; while open, the content view grows by the panel's
        // current height to reveal it.
        F2Utils::setTop(&*details, contentView()->frame().size.height);
        F2Utils::setBottom(&*bottomLineDividerView_, details->frame().maxY());
        if (showingDetails_) F2Utils::setHeight(&*contentView(), contentView()->frame().size.height + details->frame().size.height);
    }
    // The full form is laid out in condensed mode too; just the masking view and the root view
    // take the condensed height.
    const double height = inCondensedMode() ? condensedContentView()->frame().size.height : contentView()->frame().size.height;
    F2Utils::setHeight(&*maskingView(), height);
    F2Utils::setHeight(&*view(), height);
    if (inCondensedMode()) {
        const double condensed = condensedContentView()->frame().size.height;
        condensedBottomBorder_->setFrame({0, condensed - 1, condensedContentView()->bounds().size.width, 1});
    }
}

void F2QuoteLineViewControllerPad::layoutCondensedView() {
    // A layout can be asked for before loadView has made the label; the base layout alone serves
    // then.
    if (!condensedTickerNameLabel_) {
        F2QuoteLineViewController::layoutCondensedView();
        return;
    }
    auto& label = *condensedTickerNameLabel_;
    label.setText(showsTicker_ ? platform::text::toUpper(ticker_) : std::string());
    label.sizeToFit();
    // An empty label is forced to width 0, whatever sizeToFit gave it, because the inset below
    // tests for exactly 0.
    if (label.text().empty()) label.setFrame({20, 0, 0, label.frame().size.height});
    else label.setFrame({20, 0, label.frame().size.width, label.frame().size.height});
    const double labelWidth = label.frame().size.width;
    // Must be set before the base layout, which places the condensed values. A label 90 wide spans
    // 20 to 110, and the inset becomes 90 + 20 + 20 = 130, a gap of 20 before the values.
    metrics().condensedContentInsets.left = labelWidth == 0 ? 20 : labelWidth + metrics().condensedSecondaryGutter + 20;
    F2QuoteLineViewController::layoutCondensedView();
    if (const auto& price = condensedPrimaryValueView()) {
        // Puts the ticker on the baseline of the price despite the different font sizes. With the
        // price's bottom at 60 and descenders of -13.2 and -5.5, the label's bottom is 60 - 14 + 6
        // = 52, and both baselines are at 46.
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

// Before the view is loaded the flag is just stored; layoutCondensedView reads it when it runs
// later.
void F2QuoteLineViewControllerPad::setShowsTicker(bool showsTicker) {
    if (showsTicker == showsTicker_) return;
    showsTicker_ = showsTicker;
    if (isViewLoaded()) layoutCondensedView();
}

// --- The details drop-down.

std::shared_ptr<platform::ui::View> F2QuoteLineViewControllerPad::detailsView() const {
    return m_detailVc && m_detailVc->isViewLoaded() ? m_detailVc->view() : nullptr;
}

// Call this before the update that should bring up the drop-down, as setupPriceDetailsViews does
// nothing without the controller. A model without a security falls back to its ticker string as
// the key.
void F2QuoteLineViewControllerPad::setupDetailVCWithModel(const QuoteSecurityModel& model) {
    m_detailsDropdownStandardHeight = kDetailsDropdownHeight;
    const std::string parseKey = model.security() ? model.security()->parsekeyable() : model.securityTickerString();
    m_detailVc = F2QuoteDetailsViewController::initWithTitle(F2QuoteDetailsViewController::kTitle,
                                                             {{F2QuoteDetailsViewController::kSecurityParameter, parseKey}},
                                                             userContext());
    m_detailVc->setGridPadding(0);
    m_detailVc->setHeadersVisible(false);
    addChildViewController(m_detailVc);
}

void F2QuoteLineViewControllerPad::setupPriceDetailsViews() {
    // No details screen (the alert detail screen shows the line too): no drop-down at all.
    if (!m_detailVc || !isViewLoaded() || detailsButton_) return;
    auto content = contentView();
    const double width = content->bounds().size.width;
    generalContainerView()->setUserInteractionEnabled(true);
    // The handlers are kept by views this controller holds, so a strong pointer in them would form
    // a cycle and keep the controller alive.
    std::weak_ptr<F2QuoteLineViewControllerPad> weak = sharedAs<F2QuoteLineViewControllerPad>();

    detailsButtonIndicator_ = platform::ui::ImageView::create(platform::ui::Image::named("quote_ic_dn_arrow_blue.png"));
    detailsButtonIndicator_->setFrame({width - 8 - 30, 0, 30, 25});
    detailsButtonIndicator_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    detailsButtonIndicator_->setContentMode(platform::ui::ContentMode::Center);
    detailsButtonIndicator_->setUserInteractionEnabled(true);
    detailsButtonIndicator_->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer& g) {
        if (g.state() != platform::ui::GestureState::Ended) return;
        if (auto self = weak.lock()) self->handleDetailsButtonTapped();
    }));
    content->addSubview(detailsButtonIndicator_);

    // The button overlaps the arrow by 3 points: in a width of 768 the arrow starts at 730 and the
    // button spans 566 to 733. Both lead to the same handler, and layoutContent gives them their
    // top.
    detailsButton_ = platform::ui::Button::create(platform::ui::ButtonType::Custom,
                                                  Rect{detailsButtonIndicator_->frame().origin.x - 167 + 3, 0, 167, 25});
    detailsButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    detailsButton_->setTitle(platform::Bundle::main().localizedString(kShowDetailsTitle, "Localizable"));
    detailsButton_->titleLabel()->setFont(UIFontF2Theme::F2kestrolanUnicodeI(14).value_or(platform::ui::Font::systemFont(14)));
    detailsButton_->setTitleColor(UIColorF2Theme::F2blue());
    detailsButton_->setTitleColor(UIColorF2Theme::F2blue(), platform::ui::ControlState::Highlighted);
    detailsButton_->setContentHorizontalAlignment(platform::ui::ControlContentHorizontalAlignment::Right);
    detailsButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->handleDetailsButtonTapped();
    });
    content->addSubview(detailsButton_);

    bottomLineDividerView_ = platform::ui::View::create({0, 0, width, 3});
    bottomLineDividerView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    bottomLineDividerView_->setBackgroundColor(UIColorF2Theme::F2black());
    auto line = platform::ui::View::create({0, 2, width, 1});
    line->setBackgroundColor(UIColorF2Theme::F2gray11());
    line->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    bottomLineDividerView_->addSubview(line);
    content->addSubview(bottomLineDividerView_);

    auto details = m_detailVc->view();
    details->setFrame({0, 0, 768, m_detailsDropdownStandardHeight});
    // No autoresizing: the panel's height is set explicitly while it rolls up, and a resize of the
    // content view must not change it a second time. The grid inside does follow the panel.
    details->setAutoresizingMask(AutoresizingMask::None);
    if (const auto& grid = m_detailVc->grid())
        grid->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // At the back, so that the divider is drawn over the panel's lower edge. The clipping set next
    // is what hides the closed panel.
    content->insertSubview(details, 0);
    content->setClipsToBounds(true);
    view()->setNeedsLayout();
}

void F2QuoteLineViewControllerPad::handleDetailsButtonTapped() { toggleDetailsDropdownWithAnimationDuration(kToggleDuration); }

// Opening is reported inside the animation block, closing from hideDetails. After a tap that
// closes by scrolling, the delegate therefore hears of it when the panel is gone, not at the tap.
void F2QuoteLineViewControllerPad::tellDelegate(bool open) {
    if (auto d = delegate()) d->priceLineControllerDidOpenDetails(*this, open);
}

void F2QuoteLineViewControllerPad::toggleDetailsDropdownWithAnimationDuration(double duration) {
    if (!detailsView()) return;
    if (!showingDetails_) {
        // Set before the layout below, which reads it to decide whether the panel's height counts.
        showingDetails_ = true;
        if (auto scroll = containingScrollView()) scroll->setContentOffset({0, 0}, true);
        std::weak_ptr<F2QuoteLineViewControllerPad> weak = sharedAs<F2QuoteLineViewControllerPad>();
        View::animate(duration, [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->layoutContent();
            self->tellDelegate(true);
        });
    } else if (auto scroll = containingScrollView()) {
        // The page rolls the panel up; the scroll handler closes it when it is gone.
        scroll->setContentOffset({scroll->contentOffset().x, m_detailsDropdownStandardHeight}, true);
    } else {
        // Nothing would roll it up: close it here.
        hideDetails();
    }
    // During a close by scrolling showingDetails_ is still true, so the button keeps its hide
    // title until hideDetails refreshes it.
    handleChangeInDetailsDropDownState();
}

void F2QuoteLineViewControllerPad::handleChangeInDetailsDropDownState() {
    if (!detailsButton_) return;
    detailsButton_->setTitle(std::string(showingDetails_ ? kHideDetailsTitle
                                                         : platform::Bundle::main().localizedString(kShowDetailsTitle, "Localizable")));
    detailsButtonIndicator_->setImage(
        platform::ui::Image::named(showingDetails_ ? "quote_ic_up_arrow_blue.png" : "quote_ic_dn_arrow_blue.png"));
}

// Shortens the panel by the distance the page has scrolled. With the panel's top at 200, a
// standard height of 300 and an offset of 40, the content goes from 500 to 460, and delta is -40
// for the panel, masking view and root view alike. A repeated offset gives delta 0 and changes
// nothing.
void F2QuoteLineViewControllerPad::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    auto details = detailsView();
    if (!showingDetails_ || !details) return;
    const double offset = scrollView.contentOffset().y;
    if (offset >= m_detailsDropdownStandardHeight) {
        hideDetails();
        return;
    }
    // Pulling the page below its top gives a negative offset; clamping keeps the panel from
    // growing past its standard height.
    const double e = std::max(0.0, offset);
    auto content = contentView();
    const double newHeight = details->frame().origin.y + m_detailsDropdownStandardHeight - e;
    const double delta = newHeight - content->frame().size.height;
    if (delta == 0) return;
    F2Utils::setHeight(&*content, newHeight);
    F2Utils::setHeight(&*details, details->frame().size.height + delta);
    if (const auto& grid = m_detailVc->grid()) {
        auto gridOffset = grid->contentOffset();
        // The grid moves by the same step, so its rows slide up with the panel's lower edge. Using
        // the step rather than the page offset preserves any scrolling done in the grid itself.
        gridOffset.y -= delta;
        grid->setContentOffset(gridOffset);
    }
    F2Utils::setBottom(&*bottomLineDividerView_, details->frame().maxY());
    F2Utils::setHeight(&*maskingView(), maskingView()->frame().size.height + delta);
    F2Utils::setHeight(&*view(), view()->frame().size.height + delta);
}

void F2QuoteLineViewControllerPad::hideDetails() {
    // Cleared first: the scroll reset further down can call back into scrollViewDidScroll, which
    // then returns at once instead of closing again.
    showingDetails_ = false;
    if (auto details = detailsView()) {
        auto content = contentView();
        // The panel's top is the bare content height. The panel itself gets its standard height
        // back, out of sight, so the next opening shows it whole with the grid at its top.
        F2Utils::setHeight(&*content, details->frame().origin.y);
        F2Utils::setHeight(&*details, m_detailsDropdownStandardHeight);
        F2Utils::setBottom(&*bottomLineDividerView_, details->frame().maxY());
        if (const auto& grid = m_detailVc->grid()) grid->setContentOffset({grid->contentOffset().x, 0});
        F2Utils::setHeight(&*maskingView(), inCondensedMode() ? condensedContentView()->frame().size.height : content->frame().size.height);
        F2Utils::setHeight(&*view(), maskingView()->frame().size.height);
    }
    if (auto scroll = containingScrollView()) scroll->setContentOffset({0, 0}, false);
    handleChangeInDetailsDropDownState();
    tellDelegate(false);
}

// Adds back what has been rolled away, so the result stays constant while the panel shrinks: with
// a standard height of 300, a panel at 260 and content at 460 give 460 + 40 = 500. Before the
// content view exists it is 0.
double F2QuoteLineViewControllerPad::fullHeight() const {
    const double height = contentView() ? contentView()->frame().size.height : 0;
    auto details = detailsView();
    if (!showingDetails_ || !details) return height;
    return height + (m_detailsDropdownStandardHeight - details->frame().size.height);
}

// While the panel is open, a request to condense is passed on as a request for the full form. It
// is not remembered here, so the caller has to ask again after the panel has closed.
void F2QuoteLineViewControllerPad::setInCondensedMode(bool condensed) {
    F2QuoteLineViewController::setInCondensedMode(condensed && !showingDetails_);
}
