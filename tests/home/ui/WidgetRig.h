/*
 * Provides a widget that records its hooks, an app that makes widgets by key, and a rig that joins
 * them to a user context on a simulated pad. Tests either take a recording widget straight from
 * the rig or let a configuration create one from stored data through the registered app. In both
 * cases the hooks end up in the widget's call list, which tests clear and compare. The data helper
 * gives equal data for equal arguments, so tests can make separate widgets that count as the same.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/shell/F2App/F2App.h"
#include "testing/harness/ScreenHarness.h"

namespace widgets_test {

// A widget that writes down each hook it is given, in order.
class RecordingWidget : public F2WidgetController, public F2RotatingWidget {
public:
    RecordingWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context, bool marketData = false)
        : F2WidgetController(std::move(data), context), marketData_(marketData) {
        // The same for every key, and createWidgetView() passes it on to the view.
        setReuseIdentifier("Recording");
    }

    std::shared_ptr<F2WidgetView> createWidgetView() override { return F2WidgetView::create(reuseIdentifier()); }
    void widgetViewWillBeAdded() override { calls.push_back("willBeAdded"); }
    void widgetViewWasAdded() override { calls.push_back("wasAdded"); }
    void widgetViewWillRemove() override { calls.push_back("willRemove"); }
    void widgetDidAppear() override {
        calls.push_back("didAppear");
        // The base method still has to run, so that recording the hook does not replace the
        // widget's own work on appearing. The step is written first and therefore stands before
        // anything the base causes.
        F2WidgetController::widgetDidAppear();
    }
    void widgetDidDisappear() override { calls.push_back("didDisappear"); }
    // Only notes the request and whether it was forced; nothing is loaded.
    void refreshWidget(bool force) override { calls.push_back(force ? "refresh:YES" : "refresh:NO"); }
    void seeMore(const std::shared_ptr<platform::Object>&) override { calls.push_back("seeMore"); }
    void widgetLayoutDidChange(platform::ui::Size size) override {
        // The size is cut to whole numbers, so 400.0 by 300.0 in layout 1 reads "layout:1
        // 400x300".
        calls.push_back("layout:" + std::to_string(widgetLayout()) + " " + std::to_string(int(size.width)) + "x" +
                        std::to_string(int(size.height)));
    }
    bool usesMarketData() const override { return marketData_; }

    std::vector<std::string> calls;

private:
    bool marketData_;
};

// A widget that also stands for the widget data of `alias` (same app, another key).
class WideningWidget : public RecordingWidget {
public:
    WideningWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context, std::string alias)
        : RecordingWidget(std::move(data), context), alias_(std::move(alias)) {}
    // Widens the base answer and never narrows it. Null data is checked before its key is read,
    // and data without a key does not match the alias.
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override {
        return F2WidgetController::isEqualToWidgetData(data) || (data && data->key() == alias_);
    }

private:
    std::string alias_;
};

// A feature app that makes widgets by key: "Recording", "Market" (market data), "Table", "Wide"
// (stands also for "Recording"), "Contacts" (subtitled "Contacts"), "Screen" a screen that is no
// widget, anything else none.
class WidgetApp : public F2App {
public:
    static constexpr const char* kName = "WidgetTestApp";
    using F2App::F2App;
    std::string name() const override { return kName; }
    std::string userDescription() const override { return kName; }
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& context) override {
        // Missing data and a missing key both become an empty string, which matches no branch and
        // ends in null.
        const std::string key = data && data->key() ? *data->key() : "";
        if (key == "Recording") return std::make_shared<RecordingWidget>(data, context);
        if (key == "Market") return std::make_shared<RecordingWidget>(data, context, true);
        if (key == "Table") return F2TableWidgetController::create(data, context);
        if (key == "Wide") return std::make_shared<WideningWidget>(data, context, "Recording");
        // An object that is a view controller but no widget, for callers that must tell the two
        // apart.
        if (key == "Screen") return std::make_shared<F2ViewController>(context);
        if (key == "Contacts") {
            auto widget = std::make_shared<RecordingWidget>(data, context);
            widget->setSubtitle("Contacts");
            return widget;
        }
        return nullptr;
    }
    // Banners are made by the same rules, so "Market" gives a banner with market data and an
    // unknown key gives none.
    std::shared_ptr<platform::Object> createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                   const std::shared_ptr<F2UserContext>& context) override {
        return createWidgetController(data, context);
    }
};

// Two calls with the same key and app give data with equal contents in separate objects. The 2 is
// the version that shows up in the metrics.
inline std::shared_ptr<F2WidgetData> widgetData(const std::string& key, const std::string& app = WidgetApp::kName) {
    return F2WidgetData::dataWithApp(app, key, 2, platform::Value::dictionary({{"ticker", "AAPL US Equity"}}));
}

// A signed-in user on a pad whose registry holds the widget app, with metrics in a temporary home.
struct WidgetRig {
    WidgetRig();

    // Makes the widget directly, without asking the app, so the key changes only its data:
    // recording("Market") is still a widget without market data.
    std::shared_ptr<RecordingWidget> recording(const std::string& key = "Recording") {
        return std::make_shared<RecordingWidget>(widgetData(key), context);
    }
    // The metrics events of that name stored so far, each "<name> <metadata>".
    std::vector<std::string> events(const std::string& name);

    // Declared first, so the harness is ready before the constructor body sets up the user and is
    // destroyed after the app, context and metrics.
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2Metrics> metrics;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<WidgetApp> app;
};

}  // namespace widgets_test
