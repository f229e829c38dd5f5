#pragma once

#include <memory>
#include <string>

class F2App;
class F2AppWidgets;

// One widget source of the "Add New" screen: the row's name, the app (held weakly) and the app's
// widget list for the picker.
class F2HomeWidgetsGroup {
public:
    static std::shared_ptr<F2HomeWidgetsGroup> widgetGroupWithName(std::string name, const std::shared_ptr<F2App>& app,
                                                                   std::shared_ptr<F2AppWidgets> appWidgets) {
        auto group = std::make_shared<F2HomeWidgetsGroup>();
        group->name = std::move(name);
        group->app = app;
        group->appWidgets = std::move(appWidgets);
        return group;
    }

    std::string name;
    std::weak_ptr<F2App> app;
    std::shared_ptr<F2AppWidgets> appWidgets;
};
