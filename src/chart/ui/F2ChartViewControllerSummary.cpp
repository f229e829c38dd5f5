/*
 * Draws the small chart of the quote summary, with a row beneath the range label that gives the
 * lowest and highest visible values. After each chart update the two values are formatted into
 * labels and a layout pass is requested, because the new text changes the widths from which the
 * row is placed. The layout runs as a chain in which each frame is derived from the one before,
 * ending with the chart in the space left over. The chart is kept zoomed out, both on appearance
 * and before each update.
 */
#include "src/chart/ui/F2ChartViewControllerSummary.h"

#include "src/chart/ui/ChartScreenDrawing.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

std::shared_ptr<F2ChartViewControllerSummary> F2ChartViewControllerSummary::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    return initWithModel(model, userContext, F2ChartScreenServices::servicesFor(userContext));
}

std::shared_ptr<F2ChartViewControllerSummary> F2ChartViewControllerSummary::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext,
    F2ChartScreenServices services) {
    return makeScreen<F2ChartViewControllerSummary>(model, userContext, std::move(services));
}

// Adjusts the settings object this screen already holds, in place, so no setChartSettings call is
// needed.
F2ChartViewControllerSummary::F2ChartViewControllerSummary(const std::shared_ptr<QuoteSecurityModel>& model,
                                                           const std::shared_ptr<F2UserContext>& userContext,
                                                           F2ChartScreenServices services)
    : F2ChartViewController(model, userContext, std::move(services)) {
    // None of these is stored: they shape this small chart only.
    auto& settings = *chartSettings();
    settings.chartWeight = 100;
    settings.studyWeight = 30;
    settings.showAnnotations = false;
    settings.showLegends = false;
}

// The orientation is ignored. Volume and a study add 30 points each to a base of 150, so a chart
// with both is 210 high.
double F2ChartViewControllerSummary::prefferedHeightForOrientation(int) const {
    const auto& settings = *chartSettings();
    double height = settings.showVolume ? 180 : 150;
    if (settings.study != 0) height += 30;
    return height;
}

// Creates the marks, labels and button without final positions, apart from the button;
// viewDidLayoutSubviews places the rest once the text is known.
void F2ChartViewControllerSummary::viewDidLoad() {
    F2ChartViewController::viewDidLoad();
    highBox_ = View::create(Rect{0, 0, 6, 6});
    highBox_->setBackgroundColor(Color::whiteColor());
    lowBox_ = View::create(Rect{0, 0, 6, 6});
    lowBox_->setBackgroundColor(Color::whiteColor());

    // An empty frame is enough, since sizeToFit sets the size at each layout.
    highLabel_ = Label::create(Rect{});
    auto font = UIFontF2Theme::F2kestrolanUnicodeI(11);
    highLabel_->setFont(font ? *font : platform::ui::Font::systemFont(11));
    highLabel_->setTextColor(UIColorF2Theme::colorWithHex(0xAAAAAA));
    highLabel_->setBackgroundColor(Color::clear());
    lowLabel_ = Label::create(Rect{});
    // Takes the font from the other label, so both share the same fallback and line up.
    lowLabel_->setFont(highLabel_->font());
    lowLabel_->setTextColor(UIColorF2Theme::colorWithHex(0xAAAAAA));
    lowLabel_->setBackgroundColor(Color::clear());

    const double width = view()->bounds().size.width;
    // Leaves 12 points to the right: in a view 320 wide the button starts at 320 - 12 - 25 = 283
    // and ends at 308. The flexible left margin keeps that distance when the width changes.
    expandButton_ = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect{width - 12 - 25, 3, 25, 25});
    expandButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    // Keeps the 8 points at each edge unstretched, so the corners hold their shape while the
    // middle grows.
    const platform::ui::EdgeInsets caps{8, 8, 8, 8};
    const std::pair<const char*, platform::ui::ControlState> backgrounds[] = {
        {"global_btn_black_8_1_8_normal.png", platform::ui::ControlState::Normal},
        {"global_btn_black_8_1_8_pressed.png", platform::ui::ControlState::Highlighted},
        {"global_btn_black_8_1_8_disabled.png", platform::ui::ControlState::Disabled}};
    // A missing image is passed over, and the button simply has no background of its own for that
    // state.
    for (const auto& [name, state] : backgrounds)
        if (auto image = chart_screens::frameworkImage(name)) expandButton_->setBackgroundImage(image->stretchable(caps), state);
    if (auto icon = chart_screens::frameworkImage("full_screen_icon_normal.png")) expandButton_->setImage(icon);
    // A mark only: a tap goes to the quote screen behind it.
    expandButton_->setUserInteractionEnabled(false);

    auto root = view();
    root->addSubview(highBox_);
    root->addSubview(lowBox_);
    root->addSubview(highLabel_);
    root->addSubview(lowLabel_);
    root->addSubview(expandButton_);
}

// Each appearance starts from the zoomed-out chart. No hasZoomed test is needed, since this isn't
// called from the drawing itself.
void F2ChartViewControllerSummary::viewWillAppear(bool animated) {
    F2ChartViewController::viewWillAppear(animated);
    controller()->zoomOut();
    controller()->autofitHeightForWidth();
}

// Stricter than the phone's chart, which keeps a zoom that hasZoomed reports; here such a zoom is
// undone before the update.
void F2ChartViewControllerSummary::chartControllerWillUpdate(F2MultiChartController& controller) {
    // Only when something moved it: zooming out asks for another drawing, which would come back here.
    if (controller.hasZoomed()) controller.zoomOut();
}

void F2ChartViewControllerSummary::chartControllerDidUpdate(F2MultiChartController& controller) {
    F2ChartViewController::chartControllerDidUpdate(controller);
    // An update can arrive before the view is loaded, when the labels are still null.
    if (!isViewLoaded()) return;
    // Made anew at each update, so the number of decimals follows the current settings.
    Kestrolan::Mobile::Util::DecimalNumberFormatter formatter(chartSettings()->displayMinDP, chartSettings()->displayMaxDP);
    // With no value the label holds its caption alone; the layout pass then hides the whole row.
    lowLabel_->setText("Low  " + (controller.visibleLow ? formatter.Format(*controller.visibleLow) : std::string()));
    highLabel_->setText("High  " + (controller.visibleHigh ? formatter.Format(*controller.visibleHigh) : std::string()));
    view()->setNeedsLayout();
}

// Places the range and period labels, then the row of high box, high label, low box and low label
// from left to right, and the chart last. The label sizes must be settled first, because each x
// position builds on the width before it.
void F2ChartViewControllerSummary::viewDidLayoutSubviews() {
    F2ChartViewController::viewDidLayoutSubviews();
    // Layout can run before viewDidLoad has made the labels.
    if (!highLabel_) return;
    auto range = rangeLabel();
    auto period = periodLabel();
    auto frame = range->frame();
    frame.origin = {10, 5};
    range->setFrame(frame);
    auto periodFrame = period->frame();
    periodFrame.origin = {frame.origin.x + frame.size.width + 5,
                          frame.origin.y + frame.size.height - periodFrame.size.height};
    period->setFrame(periodFrame);

    highLabel_->sizeToFit();
    lowLabel_->sizeToFit();
    // Both values are needed, otherwise all four views of the row are hidden. Their frames are
    // still worked out, because the chart's top depends on the high label's height.
    const bool shown = controller()->visibleHigh.has_value() && controller()->visibleLow.has_value();
    for (const auto& v : {std::static_pointer_cast<View>(highLabel_), std::static_pointer_cast<View>(lowLabel_), highBox_, lowBox_})
        v->setHidden(!shown);

    // Three points below the range label: with a label 14 high at y 5 the row starts at 5 + 14 + 3
    // = 22.
    const double top = frame.origin.y + frame.size.height + 3;
    auto highBoxFrame = highBox_->frame();
    auto highFrame = highLabel_->frame();
    // The row begins at the range label's left edge, so the box is at x 10 and the high label at
    // 10 + 6 + 5 = 21.
    highBoxFrame.origin.x = frame.origin.x;
    highFrame.origin = {highBoxFrame.origin.x + highBoxFrame.size.width + 5, top};
    highLabel_->setFrame(highFrame);
    // Centres the box on the label: for a label 14 high at y 22 that is 22 + (14 - 6) / 2 = 26.
    // Rounding to the pixel grid keeps the small square's edges sharp.
    const double boxTop = chart_screens::pixelRound(highFrame.origin.y + (highFrame.size.height - highBoxFrame.size.height) / 2);
    highBoxFrame.origin.y = boxTop;
    highBox_->setFrame(highBoxFrame);
    auto lowBoxFrame = lowBox_->frame();
    // Uses the same boxTop, so the squares stay level. If the high label is 50 wide, this box
    // starts at 21 + 50 + 20 = 91 and its label at 91 + 6 + 5 = 102.
    lowBoxFrame.origin = {highFrame.origin.x + highFrame.size.width + 20, boxTop};
    lowBox_->setFrame(lowBoxFrame);
    auto lowFrame = lowLabel_->frame();
    // Aligned by the bottom edge, so the two texts stay level even if their heights differ.
    lowFrame.origin = {lowBoxFrame.origin.x + lowBoxFrame.size.width + 5,
                       highFrame.origin.y + highFrame.size.height - lowFrame.size.height};
    lowLabel_->setFrame(lowFrame);

    // The chart takes what is left below the row, less 10 points at the bottom. In a view 180
    // high, with the row at y 22 and 14 high, it starts at 22 + 14 + 5 = 41 and is 180 - 10 - 41 =
    // 129 high. In a very low view the height stops at 0 instead of going negative.
    if (auto chart = chartView()) {
        const auto bounds = view()->bounds();
        const double chartTop = highFrame.origin.y + highFrame.size.height + 5;
        chart->setFrame(Rect{frame.origin.x, chartTop, bounds.size.width - frame.origin.x,
                             std::max(0.0, bounds.size.height - 10 - chartTop)});
    }
}
