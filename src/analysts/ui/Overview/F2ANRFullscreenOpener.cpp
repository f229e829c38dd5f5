/*
 * Takes a panel's request to a visible full-screen chart in three steps: reuse or build the
 * screen, push it, fade it in. A panel without a user context or a chart gets null back, and
 * nothing is counted. The caller is expected to keep the returned screen and hand it in as the
 * existing one next time, which is how a single instance serves repeated openings.
 */
#include "src/analysts/ui/Overview/F2ANRFullscreenOpener.h"

#include "platform/app/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewControllerPad.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewControllerPhone.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"

std::shared_ptr<F2ANRFullscreenChartViewController> F2ANRFullscreenOpener::open(const std::shared_ptr<F2ViewController>& panel,
                                                                               const Request& request) {
    const auto context = panel ? panel->userContext() : nullptr;
    if (!context || !request.panelChart) return nullptr;
    if (const auto& metrics = context->metrics()) metrics->logEvent(kMetric);
    std::shared_ptr<F2ANRFullscreenChartViewController> screen = request.existing;
    if (screen) {
        // A reused screen only has its date moved; its security, time window and date limits stay
        // as they were.
        if (request.cachedAsOfDate) screen->chart()->changeChartToDate(*request.cachedAsOfDate, true);
    } else {
        const auto& chart = request.panelChart;
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
            screen = F2ANRFullscreenChartViewControllerPad::initWithSecurity(request.security, context, chart->chartModel(),
                                                                             chart->chartTimeWindow(), chart->toDate());
        } else {
            screen = F2ANRFullscreenChartViewControllerPhone::initWithSecurity(request.security, context, chart->chartModel(),
                                                                               chart->chartTimeWindow(), chart->toDate());
        }
        // The limits are given once, when the screen is built.
        screen->setMaxDate(request.maxDate);
        screen->setMinDate(request.minDate);
    }
    // The pad pushes on the navigation controller holding the panel, the phone on its app stack.
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    // On the phone this pointer is forced to null, so the app stack is tried first there. The pad
    // reaches the stack only when no navigation controller is found, and the panel's plain
    // navigation controller is the last resort for both.
    if (auto navigation = pad ? f2NavigationController(*panel) : nullptr) {
        navigation->pushViewController(screen, false);
    } else if (auto stack = F2ViewControllerAppStack::appStack(panel)) {
        stack->pushViewController(screen, F2AppStackContextDetail, false);
    } else if (auto plain = panel->navigationController()) {
        plain->pushViewController(screen, false);
    }
    // The push is not animated, so the view is made transparent right after it for the fade to
    // start from nothing.
    screen->view()->setAlpha(0);
    // Held weakly so that the animation does not keep a closed screen alive.
    std::weak_ptr<F2ANRFullscreenChartViewController> weak = screen;
    platform::ui::View::animate(kFadeSeconds, [weak] {
        if (auto shown = weak.lock()) shown->view()->setAlpha(1);
    });
    return screen;
}
