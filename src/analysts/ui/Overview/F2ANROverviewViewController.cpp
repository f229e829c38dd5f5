/*
 * Provides the common pieces of an overview panel: builders for its labels, button, tap overlay
 * and separators, the switch between chart and no-data display, and the trip to full screen and
 * back. The button and the overlay both lead to showMaximisedChart, which keeps the opened screen
 * and raises m_isChartFullScreen. returnFromFullScreen then copies that screen's state into the
 * panel's chart and stores its date in cachedAsOfDate. That date is where the next full-screen
 * chart and the analyst list start from.
 */
#include "src/analysts/ui/Overview/F2ANROverviewViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Fullscreen/F2ANRChartButton.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewController.h"
#include "src/analysts/ui/Overview/F2ANRFullscreenOpener.h"
#include "src/analysts/ui/Overview/F2ANRLandingOpener.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Label;
using platform::ui::Rect;

F2ANROverviewViewController::~F2ANROverviewViewController() = default;

// Only stores the values. The security is read when another screen is opened, so it must be set
// before the user can tap.
void F2ANROverviewViewController::setSecurity(const std::string& ticker, const std::string& security) {
    m_ticker = ticker;
    m_security = security;
}

// Adds the caption to the given parent, which need not be the panel's own view. It starts hidden
// and appears through setChartInteractionEnabled(true). With the left margin fixed and the right
// one flexible, it stays at the left edge when the parent widens.
void F2ANROverviewViewController::addConsensusLabel(const Rect& frame, double fontSize, const std::optional<platform::ui::Color>& background,
                                                    platform::ui::View& parent) {
    m_consensusLabel = Label::create(frame);
    m_consensusLabel->setFont(UIFontF2Theme::F2avenirHeavy(fontSize).value_or(platform::ui::Font::boldSystemFont(fontSize)));
    m_consensusLabel->setTextColor(UIColorF2Theme::F2amber());
    m_consensusLabel->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                          AutoresizingMask::FlexibleBottomMargin);
    m_consensusLabel->setBackgroundColor(background);
    m_consensusLabel->setOpaque(true);
    m_consensusLabel->setHidden(true);
    parent.addSubview(m_consensusLabel);
}

void F2ANROverviewViewController::addNoChartDataLabel(const Rect& frame, double fontSize) {
    m_noChartDataLabel = Label::create(frame);
    m_noChartDataLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                            AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_noChartDataLabel->setText(kNoChartDataText);
    m_noChartDataLabel->setFont(UIFontF2Theme::F2avenirHeavy(fontSize).value_or(platform::ui::Font::boldSystemFont(fontSize)));
    m_noChartDataLabel->setTextColor(UIColorF2Theme::F2gray5());
    m_noChartDataLabel->setBackgroundColor(view()->backgroundColor());
    m_noChartDataLabel->setOpaque(true);
    m_noChartDataLabel->setHidden(true);
    m_noChartDataLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    // Must follow the text and the font, as both decide the fitted size.
    m_noChartDataLabel->sizeToFit();
    view()->addSubview(m_noChartDataLabel);
}

void F2ANROverviewViewController::addMaximizeButton(const Rect& frame) {
    m_maximizeButton = F2ANRChartButton::make(F2ANRChartButton::kMaximiseIcon, frame);
    m_maximizeButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    m_maximizeButton->setAccessibilityIdentifier("ANRMaximizeButton");
    m_maximizeButton->setHidden(true);
    // The panel owns the button and the button owns this action, so a strong capture would form a
    // cycle.
    std::weak_ptr<F2ANROverviewViewController> weak = sharedAs<F2ANROverviewViewController>();
    m_maximizeButton->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->showMaximisedChart();
    });
    view()->addSubview(m_maximizeButton);
}

// Has to be added after the chart, since a later subview lies on top and receives the tap first.
void F2ANROverviewViewController::addChartOverlay(const Rect& frame, AutoresizingMask mask) {
    // Taps on the chart open the full screen; the chart's own recognisers keep its gestures.
    m_chartOverlay = platform::ui::View::create(frame);
    m_chartOverlay->setAutoresizingMask(mask);
    m_chartOverlay->setBackgroundColor(platform::ui::Color::clear());
    m_chartOverlay->setOpaque(false);
    std::weak_ptr<F2ANROverviewViewController> weak = sharedAs<F2ANROverviewViewController>();
    m_chartOverlay->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->showMaximisedChart();
    }));
    view()->addSubview(m_chartOverlay);
}

void F2ANROverviewViewController::addSeparator(const Rect& frame, AutoresizingMask mask) {
    // Not kept in a member: the view hierarchy owns the separator and nothing changes it later.
    auto separator = platform::ui::View::create(frame);
    separator->setBackgroundColor(UIColorF2Theme::F2gray4());
    separator->setOpaque(true);
    separator->setAutoresizingMask(mask);
    view()->addSubview(separator);
}

// Without a chart the caption is the prefix alone.
std::string F2ANROverviewViewController::captionText() const {
    return kCaptionPrefix + (m_chartView ? m_chartView->getToDateAsString() : std::string());
}

// Fits the caption to its text and centres it vertically in the strip: an 18-point label in a
// 30-point strip gets y = (30 - 18) * 0.5 = 6. The fit comes first because the centring needs the
// new height.
void F2ANROverviewViewController::showCaption(double stripHeight) {
    if (!m_consensusLabel) return;
    m_consensusLabel->setText(captionText());
    m_consensusLabel->sizeToFit();
    auto frame = m_consensusLabel->frame();
    frame.origin.y = (stripHeight - frame.size.height) * 0.5;
    m_consensusLabel->setFrame(frame);
}

// Refreshes the text and changes the width alone, leaving the height and position as they are. The
// width of 1e6 offered for measuring is in effect unlimited, so the text is not squeezed to the
// old frame.
void F2ANROverviewViewController::fitCaptionWidth(double stripHeight) {
    if (!m_consensusLabel) return;
    m_consensusLabel->setText(captionText());
    auto frame = m_consensusLabel->frame();
    frame.size.width = m_consensusLabel->sizeThatFits(platform::ui::Size{1e6, stripHeight}).width;
    m_consensusLabel->setFrame(frame);
}

// Returns true only when there was a full-screen visit to take over. The flag is cleared on the
// way, so a second call in a row returns false and leaves the chart alone. The full-screen
// controller itself is kept for the next opening.
bool F2ANROverviewViewController::returnFromFullScreen() {
    if (!m_isChartFullScreen || !m_fullScreenChartView || !m_chartView) return false;
    const auto& full = m_fullScreenChartView->chart();
    cachedAsOfDate = full->toDate();
    m_isChartFullScreen = false;
    m_chartView->updateChartFromChartModel(full->chartModel(), full->toDate(), full->chartTimeWindow());
    return true;
}

// Passes the panel as a weak delegate, so an open list does not keep it alive.
void F2ANROverviewViewController::presentLandingViewController() {
    F2ANRLandingOpener::open(sharedAs<F2ViewController>(), m_security, cachedAsOfDate,
                             std::weak_ptr<F2ANRDatePickerDelegate>(sharedAs<F2ANROverviewViewController>()));
}

void F2ANROverviewViewController::showMaximisedChart() {
    m_fullScreenChartView = F2ANRFullscreenOpener::open(sharedAs<F2ViewController>(), {.existing = m_fullScreenChartView,
                                                                                       .security = m_security,
                                                                                       .panelChart = m_chartView,
                                                                                       .maxDate = summaryMaxAsOfDate(),
                                                                                       .minDate = summaryMinAsOfDate(),
                                                                                       .cachedAsOfDate = cachedAsOfDate});
    // Raised only when a screen really came up; with the flag down, returnFromFullScreen would
    // ignore the visit.
    if (m_fullScreenChartView) m_isChartFullScreen = true;
}

// Switches the panel between its chart and its no-data state; exactly one of the two labels is
// visible afterwards. Until both labels exist the call has no effect, so the builders must have
// run first.
void F2ANROverviewViewController::setChartInteractionEnabled(bool enabled) {
    if (!m_consensusLabel || !m_noChartDataLabel) return;
    m_consensusLabel->setHidden(!enabled);
    m_noChartDataLabel->setHidden(enabled);
    if (m_maximizeButton) {
        m_maximizeButton->setHidden(!enabled);
        // The overlay or the chart may have been added later and cover the button, so it is raised
        // each time it is shown.
        if (enabled) view()->bringSubviewToFront(m_maximizeButton.get());
    }
    if (!enabled) view()->bringSubviewToFront(m_noChartDataLabel.get());
    // With the overlay off, a tap on an empty chart does not open the full screen.
    if (m_chartOverlay) m_chartOverlay->setUserInteractionEnabled(enabled);
}

// Only a failed first update switches to the no-data state; after a later failure the panel keeps
// showing what it had.
void F2ANROverviewViewController::chartDidNotUpdate(std::int32_t, bool firstTime) {
    if (firstTime) setChartInteractionEnabled(false);
}
