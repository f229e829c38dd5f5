#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2ECOChartDataFetcher;
class F2ECOEventDetailFetcher;
class F2ECOProvider;
class F2MobHstRtCore;

// The economic-release app ("/ECO"): registers the "/ECO" command, builds the event detail and
// release history services (one historical-data facade for every release chart of the user) and
// offers the release screen to other features (F2ECOEventDetailInterface). Every user gets it.
// Its replies live in the request layer's offline cache, wiped with the user's databases.
class F2ECOApp : public F2App {
public:
    static constexpr const char* kClassName = "F2ECOApp";
    static constexpr const char* kUserDescription = "ECO Native";
    static constexpr int kNumberOfNewsHeadlinesInDetailView = 3;

    using F2App::F2App;
    ~F2ECOApp() override;

    std::string name() const override { return kF2AppNameECONative; }
    std::string userDescription() const override { return kUserDescription; }
    void setup() override;
    // On the pad the split stack, as the other apps have there: the release opens in it as a sheet.
    std::shared_ptr<F2AppStackController> createAppStack() override;

    static int numberOfNewsHeadlinesInDetailView() { return kNumberOfNewsHeadlinesInDetailView; }
    // 10 on the pad, 5 on the phone.
    static int numberOfYearsToDisplayOnChart();

    const std::shared_ptr<F2ECOProvider>& provider() const { return provider_; }
    const std::shared_ptr<F2ECOChartDataFetcher>& chartDataFetcher() const { return chartDataFetcher_; }
    const std::shared_ptr<F2ECOEventDetailFetcher>& eventDetailFetcher() const { return eventDetailFetcher_; }

private:
    std::shared_ptr<F2ECOProvider> provider_;
    std::shared_ptr<F2ECOChartDataFetcher> chartDataFetcher_;
    std::shared_ptr<F2ECOEventDetailFetcher> eventDetailFetcher_;
};
