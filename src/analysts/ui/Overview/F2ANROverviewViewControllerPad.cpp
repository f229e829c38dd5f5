#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPad.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewController.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Fullscreen/F2ANRChartButton.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewController.h"
#include "src/analysts/ui/Overview/F2ANRFullscreenOpener.h"
#include "src/analysts/ui/Overview/F2ANRLandingOpener.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Label;
using platform::ui::Rect;

std::shared_ptr<F2ANROverviewViewControllerPad> F2ANROverviewViewControllerPad::initWithTicker(
    const std::string& ticker, const std::shared_ptr<F2UserContext>& userContext, const std::string& security) {
    auto panel = std::make_shared<F2ANROverviewViewControllerPad>(userContext);
    panel->m_ticker = ticker;
    panel->m_security = security;
    return panel;
}

F2ANROverviewViewControllerPad::~F2ANROverviewViewControllerPad() = default;

void F2ANROverviewViewControllerPad::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_top = addWidgetHeader() + 3;
    addTopBannerView();
    addConsensusLabel();
    addNoChartDataLabel();
    addMaximizeButton();
    const auto bounds = view()->bounds();
    addPanelsInFrame(Rect{bounds.origin.x, m_top, bounds.size.width, bounds.size.height - m_top});
}

double F2ANROverviewViewControllerPad::addWidgetHeader() {
    m_header = F2WidgetHeader::create(Rect{0, 0, view()->bounds().size.width, kHeaderHeight});
    m_header->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_header->seeMoreButton()->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->presentLandingViewController();
    });
    m_header->title()->setText(kTitle);
    m_header->setBackgroundColor(UIColorF2Theme::F2widgetBorderColor());
    view()->addSubview(m_header);
    return m_header->frame().origin.y + m_header->frame().size.height;
}

void F2ANROverviewViewControllerPad::addTopBannerView() {
    m_topBannerView = platform::ui::View::create(Rect{0, m_top, view()->bounds().size.width, kBannerHeight});
    m_topBannerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_topBannerView->setBackgroundColor(platform::Device::current().idiom() == platform::Device::Idiom::Pad ? UIColorF2Theme::F2gray10()
                                                                                                           : view()->backgroundColor());
    view()->addSubview(m_topBannerView);
    m_top += kBannerHeight;
}

void F2ANROverviewViewControllerPad::addConsensusLabel() {
    const auto banner = m_topBannerView->bounds().size;
    m_consensusLabel = Label::create(Rect{15, 0, banner.width, banner.height});
    m_consensusLabel->setFont(UIFontF2Theme::F2avenirHeavy(13).value_or(platform::ui::Font::boldSystemFont(13)));
    m_consensusLabel->setTextColor(UIColorF2Theme::F2amber());
    m_consensusLabel->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleTopMargin |
                                          AutoresizingMask::FlexibleBottomMargin);
    m_consensusLabel->setBackgroundColor(m_topBannerView->backgroundColor());
    m_consensusLabel->setOpaque(true);
    m_consensusLabel->setHidden(true);
    m_topBannerView->addSubview(m_consensusLabel);
}

void F2ANROverviewViewControllerPad::addNoChartDataLabel() {
    const auto size = view()->bounds().size;
    m_noChartDataLabel = Label::create(Rect{0, m_top, size.width * 0.5, size.height - m_top});
    m_noChartDataLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                            AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_noChartDataLabel->setText("No chart data available");
    m_noChartDataLabel->setFont(UIFontF2Theme::F2avenirHeavy(13).value_or(platform::ui::Font::boldSystemFont(13)));
    m_noChartDataLabel->setTextColor(UIColorF2Theme::F2gray5());
    m_noChartDataLabel->setBackgroundColor(view()->backgroundColor());
    m_noChartDataLabel->setOpaque(true);
    m_noChartDataLabel->setHidden(true);
    m_noChartDataLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    m_noChartDataLabel->sizeToFit();
    auto frame = m_noChartDataLabel->frame();
    frame.origin.x = (size.width * 0.5 - frame.size.width) * 0.5;
    frame.origin.y = (size.height - frame.size.height) * 0.5;
    if (!(m_topBannerView->backgroundColor() == view()->backgroundColor())) frame.origin.y += m_top;
    m_noChartDataLabel->setFrame(frame);
    view()->addSubview(m_noChartDataLabel);
}

void F2ANROverviewViewControllerPad::addMaximizeButton() {
    const double W = view()->bounds().width();
    m_maximizeButton = F2ANRChartButton::make(F2ANRChartButton::kMaximiseIcon, Rect{W * 0.5 - 3 - 25, m_top + 3, 25, 25});
    m_maximizeButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    m_maximizeButton->setAccessibilityIdentifier("ANRMaximizeButton");
    m_maximizeButton->setHidden(true);
    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_maximizeButton->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->showMaximisedChart();
    });
    view()->addSubview(m_maximizeButton);
}

void F2ANROverviewViewControllerPad::addPanelsInFrame(const Rect& frame) {
    if (m_isChartFullScreen) return;
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    auto separator = platform::ui::View::create(Rect{x + w * 0.5, y, 1, h});
    separator->setBackgroundColor(UIColorF2Theme::F2gray4());
    separator->setOpaque(true);
    separator->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                   AutoresizingMask::FlexibleHeight);
    view()->addSubview(separator);

    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_summaryView = F2ANRAnalyticsSummaryViewController::initWithUserContext(userContext(), "SUMMARY", "SUMMARY", false, m_security);
    if (cachedAsOfDate) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
    m_summaryView->setDelegate(std::static_pointer_cast<F2ANRAnalyticsSummaryProtocol>(weak.lock()));
    // The right half less the separator and a 2-point gap, inset by 35 on either side.
    const double left = x + w * 0.5 + separator->frame().size.width + 2;
    m_summaryView->view()->setFrame(Rect{left + 35, y, w * 0.5 - 5 - 70, h});
    addChildViewController(m_summaryView);
    view()->addSubview(m_summaryView->view());
    m_summaryView->view()->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->presentLandingViewController();
    }));
}

void F2ANROverviewViewControllerPad::didGetOptions(const std::vector<F2MonSvOption>& options) {
    for (const auto& option : options) {
        if (option.optionID != "as_of_date" || option.values.empty()) continue;
        if (const auto* date = option.values.front().date()) cachedAsOfDate = *date;
    }
    setChartInteractionEnabled(false);
    recreateChart();
    view()->setNeedsLayout();
}

void F2ANROverviewViewControllerPad::recreateChart() {
    if (m_chartView) {
        if (m_chartView->isViewLoaded()) m_chartView->view()->removeFromSuperview();
        m_chartView->removeFromParentViewController();
    }
    const auto bounds = view()->bounds();
    const Rect frame{bounds.origin.x + 14, m_top + 5, bounds.size.width * 0.5 - 14, bounds.size.height - m_top - 10};
    std::weak_ptr<F2ANROverviewViewControllerPad> weak = sharedAs<F2ANROverviewViewControllerPad>();
    m_chartView = F2ANRChartViewController::initWithUserContext(userContext(), m_security, false, nullptr, cachedAsOfDate, false);
    m_chartView->setDelegate(std::static_pointer_cast<F2ANRChartProtocol>(weak.lock()));
    m_chartView->view()->setFrame(frame);
    m_chartView->view()->setUserInteractionEnabled(false);
    addChildViewController(m_chartView);
    view()->addSubview(m_chartView->view());
    if (!m_chartOverlay) {
        m_chartOverlay = platform::ui::View::create(frame);
        m_chartOverlay->setAutoresizingMask(m_chartView->view()->autoresizingMask());
        m_chartOverlay->setBackgroundColor(platform::ui::Color::clear());
        m_chartOverlay->setOpaque(false);
        m_chartOverlay->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
            if (auto self = weak.lock()) self->showMaximisedChart();
        }));
        view()->addSubview(m_chartOverlay);
    }
    view()->bringSubviewToFront(m_chartOverlay.get());
}

void F2ANROverviewViewControllerPad::onScrollViewAppear() {
    if (m_summaryView) m_summaryView->onScrollViewAppear();
}

void F2ANROverviewViewControllerPad::viewWillAppear(bool animated) {
    platform::ui::ViewController::viewWillAppear(animated);
    if (!m_consensusLabel) return;
    if (m_isChartFullScreen && m_fullScreenChartView && m_chartView) {
        // Back from the full screen: the same data, date and window, without a request; the
        // caption follows with the chart's next update.
        const auto& full = m_fullScreenChartView->chart();
        cachedAsOfDate = full->toDate();
        m_isChartFullScreen = false;
        m_chartView->updateChartFromChartModel(full->chartModel(), full->toDate(), full->chartTimeWindow());
        if (m_summaryView) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
        return;
    }
    if (!cachedAsOfDate) return;
    if (m_chartView) {
        m_chartView->changeChartToDate(*cachedAsOfDate, true);
        m_consensusLabel->setText(std::string("Consensus as of ") + m_chartView->getToDateAsString());
        auto frame = m_consensusLabel->frame();
        frame.size.width = m_consensusLabel->sizeThatFits(platform::ui::Size{1e6, kBannerHeight}).width;
        m_consensusLabel->setFrame(frame);
    }
    if (m_summaryView) m_summaryView->setAsOfDateOption(*cachedAsOfDate);
}

void F2ANROverviewViewControllerPad::presentLandingViewController() {
    F2ANRLandingOpener::open(sharedAs<F2ViewController>(), m_security, cachedAsOfDate,
                             std::weak_ptr<F2ANRDatePickerDelegate>(sharedAs<F2ANROverviewViewControllerPad>()));
}

void F2ANROverviewViewControllerPad::showMaximisedChart() {
    m_fullScreenChartView = F2ANRFullscreenOpener::open(
        sharedAs<F2ViewController>(), {.existing = m_fullScreenChartView,
                                       .security = m_security,
                                       .panelChart = m_chartView,
                                       .maxDate = m_summaryView ? m_summaryView->maxAsOfDate() : std::nullopt,
                                       .minDate = m_summaryView ? m_summaryView->minAsOfDate() : std::nullopt,
                                       .cachedAsOfDate = cachedAsOfDate});
    if (m_fullScreenChartView) m_isChartFullScreen = true;
}

void F2ANROverviewViewControllerPad::setChartInteractionEnabled(bool enabled) {
    if (!m_consensusLabel) return;
    m_consensusLabel->setHidden(!enabled);
    m_noChartDataLabel->setHidden(enabled);
    if (m_maximizeButton) m_maximizeButton->setHidden(!enabled);
    if (!enabled) view()->bringSubviewToFront(m_noChartDataLabel.get());
    if (m_chartOverlay) m_chartOverlay->setUserInteractionEnabled(enabled);
}

void F2ANROverviewViewControllerPad::chartDidUpdate(bool) {
    setChartInteractionEnabled(true);
    if (!m_chartView) return;
    m_consensusLabel->setText(std::string("Consensus as of ") + m_chartView->getToDateAsString());
    m_consensusLabel->sizeToFit();
    auto frame = m_consensusLabel->frame();
    frame.origin.y = (m_topBannerView->bounds().size.height - frame.size.height) * 0.5;
    m_consensusLabel->setFrame(frame);
    if (m_maximizeButton) view()->bringSubviewToFront(m_maximizeButton.get());
}

void F2ANROverviewViewControllerPad::chartDidNotUpdate(std::int32_t, bool firstTime) {
    if (firstTime) setChartInteractionEnabled(false);
}
