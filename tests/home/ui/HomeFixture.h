#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"

namespace home_test {

// Widget data of the test app "Grid" (or another app) keyed by a letter.
inline std::shared_ptr<F2WidgetData> data(const std::string& key, const std::string& app = "Grid") {
    return F2WidgetData::dataWithApp(app, key, 1, platform::Value::dictionary({{"View Key", key}}));
}

// A widget with a content view of its own (reuse identifier "Grid") that counts its appearances
// and its forced refreshes.
class CountingWidget : public F2WidgetController {
public:
    CountingWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& context)
        : F2WidgetController(std::move(data), context) {
        setReuseIdentifier("Grid");
        setPreferredHeight(470);  // a panel of 506 points with its header
    }
    std::shared_ptr<F2WidgetView> createWidgetView() override {
        ++viewsMade;
        return F2WidgetView::create("Grid");
    }
    void widgetDidAppear() override {
        F2WidgetController::widgetDidAppear();
        ++appearances;
    }
    void refreshWidget(bool force) override {
        if (force) ++forcedRefreshes;
    }
    int viewsMade = 0;
    int appearances = 0;
    int forcedRefreshes = 0;
};

// A feature app that makes a counting widget for every widget data naming it, titled by the
// data's key.
class WidgetApp : public F2App {
public:
    WidgetApp(const std::shared_ptr<F2UserContext>& context, std::string name) : F2App(context), name_(std::move(name)) {}
    std::string name() const override { return name_; }
    std::string userDescription() const override { return name_; }
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& context) override {
        auto widget = std::make_shared<CountingWidget>(data, context);
        widget->setTitle(data->key().value_or("widget"));
        return widget;
    }
    // One list, section "All", offering the widgets "<app> 1" and "<app> 2".
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override {
        if (!offered_) {
            offered_ = F2AppWidgets::create();
            offered_->addWidgetPrototypes({F2WidgetPrototype::prototypeWithData(data(name_ + " 1", name_), name_ + " 1", ""),
                                           F2WidgetPrototype::prototypeWithData(data(name_ + " 2", name_), name_ + " 2", "")},
                                          "All");
        }
        return {offered_};
    }
    // Its banner content is the same list.
    std::vector<std::shared_ptr<F2AppWidgets>> bannerWidgets() const override { return appWidgets(); }
    std::shared_ptr<platform::Object> createBannerWidgetController(
        const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& context) override {
        return createWidgetController(data, context);
    }

private:
    std::string name_;
    mutable std::shared_ptr<F2AppWidgets> offered_;
};


// The keys of the configuration's widgets, in order.
inline std::vector<std::string> keys(const F2WidgetConfiguration& configuration) {
    std::vector<std::string> out;
    for (const auto& widget : configuration) out.push_back(widget->widgetData()->key().value_or("?"));
    return out;
}

// Every observer call, as "add B 1", "remove C", "move C 2 0", "banner X", "enabled 1", with
// the will-steps prefixed by "will ".
class RecordingObserver : public F2WidgetConfigurationObserver {
public:
    void willAddWidget(F2WidgetConfiguration&, const Widget& w, int i) override { log("will add " + key(w) + " " + std::to_string(i)); }
    void didAddWidget(F2WidgetConfiguration&, const Widget& w, int i) override { log("add " + key(w) + " " + std::to_string(i)); }
    void willRemoveWidget(F2WidgetConfiguration&, const Widget& w) override { log("will remove " + key(w)); }
    void didRemoveWidget(F2WidgetConfiguration&, const Widget& w) override { log("remove " + key(w)); }
    void willMoveWidget(F2WidgetConfiguration&, const Widget& w, int f, int t) override {
        log("will move " + key(w) + " " + std::to_string(f) + " " + std::to_string(t));
    }
    void didMoveWidget(F2WidgetConfiguration&, const Widget& w, int f, int t) override {
        log("move " + key(w) + " " + std::to_string(f) + " " + std::to_string(t));
    }
    void willChangeBannerWidget(F2WidgetConfiguration&, const Widget& w) override { log("will banner " + key(w)); }
    void didChangeBannerWidget(F2WidgetConfiguration&, const Widget& w) override { log("banner " + key(w)); }
    void willChangeBannerEnabled(F2WidgetConfiguration&, bool on) override { log("will enabled " + std::to_string(on)); }
    void didChangeBannerEnabled(F2WidgetConfiguration&, bool on) override { log("enabled " + std::to_string(on)); }

    // The did-steps only.
    std::vector<std::string> did() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.rfind("will ", 0) != 0) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> events;

private:
    static std::string key(const Widget& w) { return w && w->widgetData() ? w->widgetData()->key().value_or("?") : "none"; }
    void log(std::string e) { events.push_back(std::move(e)); }
};

// A user context with the widget app "Grid" registered.
struct WidgetWorld {
    WidgetWorld() {
        context = F2UserContext::create({});
        context->appRegistry()->registerApp(std::make_shared<WidgetApp>(context, "Grid"));
    }
    std::shared_ptr<F2WidgetController> widget(const std::string& key) { return widgetIn(context, key); }
    static std::shared_ptr<F2WidgetController> widgetIn(const std::shared_ptr<F2UserContext>& context, const std::string& key) {
        auto made = F2WidgetController::widgetControllerFromData(data(key), context);
        if (made) made->setTitle(key);
        return made;
    }
    // A configuration holding the widgets of these keys, observed by `observer` from then on.
    std::shared_ptr<F2WidgetConfiguration> configuration(const std::vector<std::string>& widgetKeys) {
        auto made = F2WidgetConfiguration::create();
        for (const auto& key : widgetKeys) made->appendHomeWidget(widget(key));
        made->addObserver(observer);
        return made;
    }
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

}  // namespace home_test
