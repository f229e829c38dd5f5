#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

namespace platform::ui {
class Label;
class WebPageHandler;
class WebView;
}  // namespace platform::ui
namespace Tarvo::Key {
class Store;
}
class RuzUAction;
class RuzUModule;
class RuzUModuleDelegate;
class TarvoTransport;
class TarvoWebPackage;
class TarvoWebPackageEnvironment;
class TarvoWebServiceApp;
class TarvoWebServiceAppNavigation;
class TarvoWebViewDelegate;
class TarvoWebViewService;

// Shows one page of a web package and runs its two bridges (docs/web.md):
// - "tarvoweb://<service>/<action>[?…]": a synchronous call of a service (host matched in lower
//   case); the parameter is "Tarvo._post", the reply goes back as "Tarvo._pickup";
// - "ruzu://<module>/<action>": a call of a module (exact names), answered later through the
//   call's RuzUAction;
// - "tarvowebinit://": the page has loaded; the view injects the two page libraries, configures
//   the services and tells the page its layout, linked-from text, start data and device.
//
// Pages of all views load one at a time (the newest waiting view first). Only files inside the
// package folder (and fragments of the page shown) load; bridge URLs are honoured only while
// such a file is shown, so a page from elsewhere never reaches the bridges. Main thread.
class TarvoWebView : public platform::ui::View, public platform::ui::WebViewDelegate {
public:
    struct Options {
        std::shared_ptr<TarvoWebPackageEnvironment> environment = {};
        std::int64_t ownerUuid = 0;
        std::shared_ptr<TarvoTransport> transport = {};
        std::shared_ptr<Tarvo::Key::Store> keyStore = {};
        std::string packageName = {};
        std::optional<std::string> filename = {};
        std::optional<std::string> data = {};
        std::optional<std::string> linkedFrom = {};
    };
    using ModuleFactory = std::function<std::map<std::string, std::shared_ptr<RuzUModule>>(TarvoWebView&)>;
    using PageHandlerFactory = std::function<std::shared_ptr<platform::ui::WebPageHandler>()>;

    static std::shared_ptr<TarvoWebView> create(const platform::ui::Rect& frame, Options options);
    // Modules every new view gets on top of its own nine, each taking the place of one of the same
    // name (tests put theirs in place of a real one); none: the nine alone.
    static void setModuleFactory(ModuleFactory factory);
    // The page player of new views' web views (tests install a recording one); none: the
    // package pages' own player.
    static void setPageHandlerFactory(PageHandlerFactory factory);
    // The views waiting to load and whether one is loading (tests).
    static std::size_t pendingLoadsForTesting();
    static bool loadSlotTakenForTesting();
    // Also forgets the library texts read so far.
    static void resetLoadQueueForTesting();

    struct Passkey;
    TarvoWebView(const Passkey&, const platform::ui::Rect& frame, Options options);
    ~TarvoWebView() override;

    void start();
    void setDelegate(std::weak_ptr<TarvoWebViewDelegate> delegate);
    std::shared_ptr<TarvoWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setRuzUDelegate(std::weak_ptr<RuzUModuleDelegate> delegate);
    void setLayout(std::int64_t layout);
    std::int64_t layout() const { return layout_; }
    void setLinkedFrom(const std::optional<std::string>& linkedFrom);
    const std::optional<std::string>& linkedFrom() const { return linkedFrom_; }

    void addService(const std::shared_ptr<TarvoWebViewService>& service);
    std::shared_ptr<TarvoWebViewService> service(const std::string& serviceNamespace) const;
    void addModule(const std::string& name, const std::shared_ptr<RuzUModule>& module);
    std::shared_ptr<RuzUModule> module(const std::string& name) const;

    const std::shared_ptr<TarvoWebServiceApp>& serviceApp() const { return serviceApp_; }
    const std::shared_ptr<TarvoWebServiceAppNavigation>& serviceAppNavigation() const { return serviceAppNavigation_; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<TarvoWebPackage>& package() const { return package_; }
    const std::optional<std::string>& filename() const { return filename_; }
    const std::optional<std::string>& data() const { return data_; }
    bool ready() const { return ready_; }
    const std::vector<std::shared_ptr<RuzUAction>>& ruzUActions() const { return ruzUActions_; }
    // The label shown instead of a page (package missing, system too old); null otherwise.
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return label_; }

    // Guarded page calls: the call in a try block whose catch hands "<function>:Uncaught
    // Exception:<error>" to TarvoLog.trace. Texts go as JSON string literals (null for none).
    void safeExecuteJavasciptNotification(const std::string& function);
    void safeExecuteJavasciptNotification(const std::string& function, const std::optional<std::string>& argument);
    void safeExecuteJavasciptNotificationWithData(const std::string& function, std::int64_t number, const std::vector<std::uint8_t>& data);
    void safeExecuteJavasciptNotification(const std::string& function, std::int64_t number, const std::string& argument);
    // Evaluates one statement in the page (nothing before the web view exists).
    std::string evaluate(const std::string& statement);

    // The web view's delegate: the navigation filter and the load events.
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didStartLoad(platform::ui::WebView& webView) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;

    // The statement installed at load start that signals "tarvowebinit://" once the page loaded.
    static const char* const kPageLoadedInstaller;
    static std::string deviceReadyStatement(const std::optional<std::string>& linkedFrom, const std::optional<std::string>& data);

private:
    static void sweepView(bool finished);
    void showLabel(const std::string& text);
    void initialisePage();
    bool showsPackageFile() const;
    bool allowsLoad(const platform::Url& url) const;
    void handleServiceCall(const platform::Url& url);
    void handleModuleCall(const platform::Url& url);

    std::shared_ptr<TarvoWebPackage> package_;
    std::optional<std::string> filename_;
    std::optional<std::string> data_;
    std::optional<std::string> linkedFrom_;
    std::string packageName_;
    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<TarvoWebServiceApp> serviceApp_;
    std::shared_ptr<TarvoWebServiceAppNavigation> serviceAppNavigation_;
    std::weak_ptr<TarvoWebViewDelegate> delegate_;
    bool ready_ = false;
    std::map<std::string, std::shared_ptr<TarvoWebViewService>> services_;
    std::map<std::string, std::shared_ptr<RuzUModule>> modules_;
    std::int64_t layout_ = 0;
    std::vector<std::shared_ptr<RuzUAction>> ruzUActions_;
    Options options_;
};

struct TarvoWebView::Passkey {
private:
    Passkey() = default;
    friend class TarvoWebView;
};
