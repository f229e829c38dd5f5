#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPhone.h"

#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewControllerPhone.h"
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

std::shared_ptr<F2ANROverviewViewControllerPhone> F2ANROverviewViewControllerPhone::initWithTicker(
    const std::string& ticker, const std::shared_ptr<F2UserContext>& userContext, const std::string& security) {
    auto panel = std::make_shared<F2ANROverviewViewControllerPhone>(userContext);
    panel->m_ticker = ticker;
    panel->m_security = security;
    return panel;
}

F2ANROverviewViewControllerPhone::~F2ANROverviewViewControllerPhone() = default;

void F2ANROverviewViewControllerPhone::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    addConsensusLabel();
    addNoChartDataLabel();
    addMaximizeButton();
    const auto bounds = view()->bounds();
    addPanelsInFrame(Rect{bounds.origin.x, kCaptionHeight, bounds.size.width, bounds.size.height - kCaptionHeight});
}

void F2ANROverviewViewControllerPhone::addConsensusLabel() {
    const double width = view()->bounds().size.width;
    m_consensusLabel = Label::create(Rect{8, 0, width, kCaptionHeight});
    m_consensusLabel->setFont(UIFontF2Theme::F2avenirHeavy(11).value_or(platform::ui::Font::boldSystemFont(11)));
    m_consensusLabel->setTextColor(UIColorF2Theme::F2amber());
    m_consensusLabel->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                          AutoresizingMask::FlexibleBottomMargin);
    m_consensusLabel->setBackgroundColor(view()->backgroundColor());
    m_consensusLabel->setOpaque(true);
    m_consensusLabel->setHidden(true);
    view()->addSubview(m_consensusLabel);
}

void F2ANROverviewViewControllerPhone::addNoChartDataLabel() {
    const auto size = view()->bounds().size;
    m_noChartDataLabel = Label::create(Rect{0, 0, size.width * 0.5, size.height});
    m_noChartDataLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                            AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_noChartDataLabel->setText(kNoChartDataText);
    m_noChartDataLabel->setFont(UIFontF2Theme::F2avenirHeavy(11).value_or(platform::ui::Font::boldSystemFont(11)));
    m_noChartDataLabel->setTextColor(UIColorF2Theme::F2gray5());
    m_noChartDataLabel->setBackgroundColor(view()->backgroundColor());
    m_noChartDataLabel->setOpaque(true);
    m_noChartDataLabel->setHidden(true);
    m_noChartDataLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    m_noChartDataLabel->sizeToFit();
    auto frame = m_noChartDataLabel->frame();
    frame.origin.x = (size.width - frame.size.width) * 0.5;
    frame.origin.y = (size.height - frame.size.height) * 0.5;
    m_noChartDataLabel->setFrame(frame);
    view()->addSubview(m_noChartDataLabel);
}

void F2ANROverviewViewControllerPhone::addMaximizeButton() {
    const double W = view()->bounds().width();
    m_maximizeButton = F2ANRChartButton::make(F2ANRChartButton::kMaximiseIcon, Rect{W - 3 - 25, 73, 25, 25});
    m_maximizeButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    m_maximizeButton->setAccessibilityIdentifier("ANRMaximizeButton");
    m_maximizeButton->setHidden(true);
    std::weak_ptr<F2ANROverviewViewControllerPhone> weak = sharedAs<F2ANROverviewViewControllerPhone>();
    m_maximizeButton->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->showMaximisedChart();
    });
    view()->addSubview(m_maximizeButton);
}

void F2ANROverviewViewControllerPhone::addPanelsInFrame(const Rect& frame) {
    if (m_isChartFullScreen) return;
    const auto context = userContext();
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    std::weak_ptr<F2ANROverviewViewControllerPhone> weak = sharedAs<F2ANROverviewViewControllerPhone>();

    m_summaryView = F2ANRAnalyticsSummaryViewControllerPhone::initWithUserContext(context, "SUMMARY", "SUMMARY", false, m_security);
    m_summaryView->setLeftRightMargin(6);
    m_summaryView->setTopSpacing(2);
    m_summaryView->view()->setAutoresizingMask(AutoresizingMask::FlexibleBottomMargin);
    m_summaryView->view()->setFrame(Rect{x, y, w, kSummaryHeight});
    addChildViewController(m_summaryView);
    view()->addSubview(m_summaryView->view());
    m_summaryView->view()->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->presentLandingViewController();
    }));

    m_chartView = F2ANRChartViewController::initWithUserContext(context, m_security, false, nullptr, std::nullopt, false);
    m_chartView->setDelegate(std::static_pointer_cast<F2ANRChartProtocol>(weak.lock()));
    m_chartView->view()->setFrame(Rect{x + 6, y + kSummaryHeight + 2, w - 6, h - kSummaryHeight - 2});
    m_chartView->view()->setAutoresizingMask(AutoresizingMask::FlexibleHeight | AutoresizingMask::FlexibleBottomMargin);
    addChildViewController(m_chartView);
    view()->addSubview(m_chartView->view());

    // Taps on the chart open the full screen; the chart's own recognisers keep its gestures.
    m_chartOverlay = platform::ui::View::create(m_chartView->view()->frame());
    m_chartOverlay->setAutoresizingMask(m_chartView->view()->autoresizingMask());
    m_chartOverlay->setBackgroundColor(platform::ui::Color::clear());
    m_chartOverlay->setOpaque(false);
    m_chartOverlay->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->showMaximisedChart();
    }));
    view()->addSubview(m_chartOverlay);

    auto separator = platform::ui::View::create(Rect{x, y + kSummaryHeight, w, 1});
    separator->setBackgroundColor(UIColorF2Theme::F2gray4());
    separator->setOpaque(true);
    separator->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    view()->addSubview(separator);
}

void F2ANROverviewViewControllerPhone::viewWillAppear(bool animated) {
    // The base's appearance step (overlay refresh, transport observer) is skipped on purpose.
    platform::ui::ViewController::viewWillAppear(animated);
    if (!m_chartView || !m_consensusLabel) return;
    if (m_isChartFullScreen && m_fullScreenChartView) {
        // Back from the full screen: the same data, date and window, without a request.
        const auto& full = m_fullScreenChartView->chart();
        cachedAsOfDate = full->toDate();
        m_isChartFullScreen = false;
        m_chartView->updateChartFromChartModel(full->chartModel(), full->toDate(), full->chartTimeWindow());
    } else if (cachedAsOfDate) {
        m_chartView->changeChartToDate(*cachedAsOfDate, true);
    }
    updateCaption();
    if (cachedAsOfDate && m_summaryView) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
}

void F2ANROverviewViewControllerPhone::updateCaption() {
    m_consensusLabel->setText(kCaptionPrefix + m_chartView->getToDateAsString());
    auto frame = m_consensusLabel->frame();
    frame.size.width = m_consensusLabel->sizeThatFits(platform::ui::Size{1e6, kCaptionHeight}).width;
    m_consensusLabel->setFrame(frame);
}

void F2ANROverviewViewControllerPhone::marketDataLockStatusWasChanged(int status) {
    F2ViewController::marketDataLockStatusWasChanged(status);
    if (m_chartView) m_chartView->reloadData();
}

void F2ANROverviewViewControllerPhone::presentLandingViewController() {
    F2ANRLandingOpener::open(sharedAs<F2ViewController>(), m_security, cachedAsOfDate,
                             std::weak_ptr<F2ANRDatePickerDelegate>(sharedAs<F2ANROverviewViewControllerPhone>()));
}

void F2ANROverviewViewControllerPhone::showMaximisedChart() {
    m_fullScreenChartView = F2ANRFullscreenOpener::open(
        sharedAs<F2ViewController>(), {.existing = m_fullScreenChartView,
                                       .security = m_security,
                                       .panelChart = m_chartView,
                                       .maxDate = m_summaryView ? m_summaryView->maxAsOfDate() : std::nullopt,
                                       .minDate = m_summaryView ? m_summaryView->minAsOfDate() : std::nullopt,
                                       .cachedAsOfDate = cachedAsOfDate});
    if (m_fullScreenChartView) m_isChartFullScreen = true;
}

void F2ANROverviewViewControllerPhone::setChartInteractionEnabled(bool enabled) {
    if (!m_consensusLabel) return;
    m_consensusLabel->setHidden(!enabled);
    m_noChartDataLabel->setHidden(enabled);
    if (m_maximizeButton) {
        m_maximizeButton->setHidden(!enabled);
        if (enabled) view()->bringSubviewToFront(m_maximizeButton.get());
    }
    if (!enabled) view()->bringSubviewToFront(m_noChartDataLabel.get());
    if (m_chartOverlay) m_chartOverlay->setUserInteractionEnabled(enabled);
}

void F2ANROverviewViewControllerPhone::chartDidUpdate(bool) {
    if (!m_consensusLabel || !m_chartView) return;
    m_consensusLabel->setText(kCaptionPrefix + m_chartView->getToDateAsString());
    m_consensusLabel->sizeToFit();
    auto frame = m_consensusLabel->frame();
    frame.origin.y = (kCaptionHeight - frame.size.height) * 0.5;
    m_consensusLabel->setFrame(frame);
    setChartInteractionEnabled(true);
}

void F2ANROverviewViewControllerPhone::chartDidNotUpdate(std::int32_t, bool firstTime) {
    if (firstTime) setChartInteractionEnabled(false);
}
