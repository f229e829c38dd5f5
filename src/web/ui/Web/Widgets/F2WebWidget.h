#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/web/ui/Web/F2WebRootViewController.h"

class F2WebApp;

// The content view of a web widget: it holds the page's web root screen (widget layout).
class F2WebWidgetView : public F2WidgetView {
public:
    explicit F2WebWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}
    const std::shared_ptr<F2WebRootViewController>& webViewController() const { return webViewController_; }
    void setWebViewController(std::shared_ptr<F2WebRootViewController> controller) { webViewController_ = std::move(controller); }

private:
    std::shared_ptr<F2WebRootViewController> webViewController_;
};

// One page of a web package on the home screen. Its widget data: app = the package name, key
// "WebWidget", version 1, properties "package" and, when given, "fileName", "data" and
// "linkedFrom". The page title becomes the widget's subtitle; "GO" opens the page full size
// (soft- or hard-landed as the package lands); refresh tells the page "Refresh". Main thread.
class F2WebWidget : public F2WidgetController, public F2WebRootViewControllerDelegate {
public:
    static constexpr const char* kWidgetKey = "WebWidget";
    static constexpr std::int32_t kVersion = 1;
    static constexpr double kPreferredHeight = 162.0;

    static std::shared_ptr<F2WidgetData> widgetDataFromPackage(const std::string& package, const std::optional<std::string>& fileName,
                                                               const std::optional<std::string>& data,
                                                               const std::optional<std::string>& linkedFrom);
    // The app's own widget data: app name (compared with case), key and version.
    static bool isWebWidgetData(const std::shared_ptr<F2WidgetData>& data, const F2WebApp& webApp);
    static std::shared_ptr<F2WebWidget> webWidgetWithData(const std::shared_ptr<F2WidgetData>& data,
                                                          const std::shared_ptr<F2UserContext>& userContext,
                                                          const std::shared_ptr<F2WebApp>& webApp);

    F2WebWidget(const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext,
                std::shared_ptr<F2WebApp> webApp);

    const std::shared_ptr<F2WebApp>& webApp() const { return webApp_; }
    const std::string& package() const { return package_; }
    const std::optional<std::string>& fileName() const { return fileName_; }
    const std::optional<std::string>& data() const { return data_; }
    const std::optional<std::string>& linkedFrom() const { return linkedFrom_; }
    std::shared_ptr<F2WebRootViewController> webRootViewController() const;

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    // The same key and the same package, page file and data; a widget without page file or data
    // equals no widget data.
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    void refreshWidget(bool force) override;
    void webRootViewControllerDidChangeTitle(F2WebRootViewController& page, const std::string& title) override;

private:
    std::shared_ptr<F2WebApp> webApp_;
    std::string package_;
    std::optional<std::string> fileName_;
    std::optional<std::string> data_;
    std::optional<std::string> linkedFrom_;
};

// Older home screens' economic-releases summaries ("ECO ...") become the "eco" package's widget,
// the old command's text as its linked-from text.
class F2WebWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;
    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;
};
