#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/shell/F2App/F2App.h"

class F2AppWidgets;
class TarvoWebPackage;

// The feature app of one web package: its name is the package's name and everything that tells
// one web app from another comes from the package (description, icons, start state, aliases,
// layouts, lock). Registered at start-up for every package of the bundle the user may have, or
// made on demand (unregistered) for one screen or segue. Main thread.
class F2WebApp : public F2App {
public:
    // Nothing when the package cannot be read (a name that is no path component, no folder).
    static std::shared_ptr<F2WebApp> create(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName);
    // The registered app of that name, else one made on demand.
    static std::shared_ptr<F2WebApp> appForPackage(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName);
    // The on-demand app of a package that cannot be read: it holds no package, so its pages show
    // the web view's missing-package message. No launcher entry, settings or widgets; hard landing.
    static std::shared_ptr<F2WebApp> withoutPackage(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName);

    F2WebApp(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<TarvoWebPackage> package);
    F2WebApp(const std::shared_ptr<F2UserContext>& userContext, std::string missingPackageName);
    ~F2WebApp() override;

    // Nothing for an app made for a package that cannot be read.
    const std::shared_ptr<TarvoWebPackage>& package() const { return package_; }
    std::string name() const override;
    std::string userDescription() const override;
    unsigned lock() const;
    std::string settingsDescriptionPListFileName() const override;
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    bool isEnabled() const override;
    void setup() override;
    bool supportsLayoutFullScreen() const;
    bool supportsLayoutSplitScreen() const;
    bool supportsLayoutWidget() const;
    // The package's web widgets ("widgetPrototypes" of its metadata), built at creation.
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const override { return {appWidgets_}; }
    std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) override;

private:
    std::shared_ptr<TarvoWebPackage> package_;
    std::string missingPackageName_;  // the name asked for, when there is no package
    std::shared_ptr<F2AppWidgets> appWidgets_;
};
