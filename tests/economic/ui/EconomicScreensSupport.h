#pragma once

// The economic-release screens on the screen harness: a user context with the economic app set
// up (no transport: its services answer nothing), its app stack on screen.

#include <memory>
#include <string>

#include "platform/app/EventStore.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/economic/ui/App/F2ECOApp.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/core/F2ECOEventDetailModel.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/harness/ScreenHarness.h"

namespace economic_screens_test {

// The release of the demo's first economic alert, as the "/ECO" command carries it.
inline std::shared_ptr<F2ECOEventDetailModel> payrolls(std::optional<platform::Date> time = platform::Date{1764941400}) {
    auto model = std::make_shared<F2ECOEventDetailModel>();
    model->eventName = "Change in Nonfarm Payrolls";
    model->countryCode = "US";
    model->ticker = "NFP TCH Index";
    model->time = time;
    model->observationPeriod = "Nov";
    model->survey = "185K";
    model->actual = "210K";
    model->prior = "175K";
    model->revised = "180K";
    model->relevance = "97.5";
    return model;
}

// The same as an alert of type 4 shows it: with the survey statistics and the surprise.
inline std::shared_ptr<F2ECOEventDetailModel> payrollsAlert() {
    auto model = payrolls();
    model->surveyMedian = "186K";
    model->surveyHigh = "240K";
    model->surveyLow = "150K";
    model->surprise = "1.2";
    model->surpriseOneStdDev = "25K";
    model->subscriptionType = 4;
    return model;
}

class EconomicScreens {
public:
    explicit EconomicScreens(platform::Device::Idiom idiom = platform::Device::Idiom::Phone)
        : harness(idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                        : testing_support::ScreenHarness::Options::phone()) {
        // Every picture of these screens is held to the label layout check (no label cut, cramped
        // or drawn over another).
        harness.checkLabelLayout();
        KXTheme::setTheme(F2Theme::create());
        platform::EventStore::resetForTesting();
        metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        context = F2UserContext::create({.metrics = metrics}, {.appClasses = F2AppClassRegistry::create()});
        app = std::make_shared<F2ECOApp>(context);
        context->appRegistry()->registerApp(app);
        app->setup();
    }
    ~EconomicScreens() {
        stack.reset();
        app.reset();
        context.reset();
        platform::EventStore::resetForTesting();
        KXTheme::setTheme(nullptr);
    }
    void open() {
        // The app's own stack: on the pad the split stack, which presents sheets.
        stack = app->appStack();
        harness.show(std::static_pointer_cast<platform::ui::ViewController>(stack));
        harness.pump();
    }

    testing_support::ScreenHarness harness;
    std::shared_ptr<F2Metrics> metrics;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2ECOApp> app;
    std::shared_ptr<F2AppStackController> stack;
};

}  // namespace economic_screens_test
