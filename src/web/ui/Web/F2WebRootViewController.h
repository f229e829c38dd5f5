#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"
#include "src/web/ui/TarvoWeb/TarvoWebViewDelegate.h"
#include "src/web/ui/Web/F2WebAlertView.h"

namespace platform::location {
class MapItem;
}
namespace MSG {
class cContact;
}
class F2ActionItem;
class F2WebApp;
class F2WebRootViewController;
class TarvoWebView;

enum F2WebLayout : std::int64_t {
    F2WebLayoutFullScreen = 0,
    F2WebLayoutMaster = 1,
    F2WebLayoutDetail = 2,
    F2WebLayoutEmbedded = 3,
    F2WebLayoutWidget = 4,
};

class F2WebRootViewControllerDelegate {
public:
    virtual ~F2WebRootViewControllerDelegate() = default;
    virtual void webRootViewControllerDidChangeTitle(F2WebRootViewController& page, const std::string& title) = 0;
};

// The screen of one page of a web package: it owns the page's TarvoWebView and is the native
// side of both page bridges (the services' owner and the modules' host). Pages open pages of
// their own package on the screen's stacks (one on a phone; master and detail on a pad), pop
// them with data for the page beneath, and describe the stack they want beneath them. Main thread.
class F2WebRootViewController : public F2ViewController,
                                public TarvoWebViewDelegate,
                                public RuzUModuleDelegate,
                                public F2WebRootViewControllerDelegate,
                                public F2WebAlertDelegate,
                                public platform::ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<F2WebRootViewController> create(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName,
                                                           const std::optional<std::string>& file, const std::optional<std::string>& data,
                                                           std::int64_t suggestedLayout = F2WebLayoutFullScreen);
    F2WebRootViewController(const std::shared_ptr<F2UserContext>& userContext, const std::string& packageName,
                            const std::optional<std::string>& file, const std::optional<std::string>& data, std::int64_t suggestedLayout);
    ~F2WebRootViewController() override;

    // The layout a suggestion becomes for this app on this device.
    static std::int64_t layoutFor(std::int64_t suggested, bool splitScreen);
    static std::string jsonStringForDictionary(const platform::Value& value);
    // The map service's web link of a "geo:" text ("lat,lon[;…][&label=…]"): none for fewer than
    // three parts.
    static std::optional<std::string> mapLinkForGeo(const std::string& geo, const std::string& linkBase);
    // The maps application's item of a "geo:" text: the place, named by its label; none for fewer
    // than three parts.
    static std::shared_ptr<platform::location::MapItem> mapItemForGeo(const std::string& geo);
    static std::optional<platform::Value> dictionaryForJsonString(const std::optional<std::string>& text);

    const std::shared_ptr<F2WebApp>& webApp() const { return webApp_; }
    const std::string& packageName() const { return packageName_; }
    const std::optional<std::string>& filename() const { return filename_; }
    const std::optional<std::string>& data() const { return data_; }
    std::int64_t layout() const { return layout_; }
    const std::shared_ptr<TarvoWebView>& tarvoWebView() const { return tarvoWebView_; }
    void setLinkedFrom(const std::optional<std::string>& linkedFrom) { linkedFrom_ = linkedFrom; }
    void setRecreateNavigationStackOnLaunch(bool recreate) { recreateNavigationStackOnLaunch_ = recreate; }
    bool recreateNavigationStackOnLaunch() const { return recreateNavigationStackOnLaunch_; }
    const std::optional<std::string>& popData() const { return popData_; }
    void setPopData(const std::optional<std::string>& data) { popData_ = data; }
    void setDelegate(std::weak_ptr<F2WebRootViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& pageTitle() const { return title_; }
    // The background of the screen and its web view (black at first).
    const platform::ui::Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const platform::ui::Color& color);

    // The screen.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool usesMarketData() const override;
    bool usesFunctionLock() const override;
    bool needsFunctionLock() const override;
    void reportUserActivityImmediately(bool immediately) override;
    void marketDataLockStatusWasChanged(int status) override;
    // The inactivity lock's tap works together with the page's own gestures.
    bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&, platform::ui::GestureRecognizer&) override { return true; }
    void masterViewWillAppear(bool animated) override;

    // TarvoWebViewDelegate.
    bool implements(Optional) const override { return true; }
    void setPageTitle(const std::string& title) override;
    void needsMarketDataUnlock() override;
    bool canUseCommand(const std::optional<std::string>& command) override;
    void runCommand(const std::optional<std::string>& command) override;
    void pushWebPage(const std::string& package, const std::string& file, const std::optional<std::string>& data) override;
    void pushCommand(const std::optional<std::string>& command) override;
    void pop(std::int64_t count, const std::optional<std::string>& data) override;
    std::optional<std::string> linkedFrom() override { return linkedFrom_; }
    bool canAddToolbarIcon(std::int64_t icon) override;
    void addToolbarIcon(std::int64_t icon) override;
    void clearToolbarIcons() override;
    bool canAddNavbarButton(const std::string& name) override;
    void addNavbarButton(std::int64_t systemItem, const std::string& name) override;
    void clearNavbarButton() override;
    void enableNavbarButton(const std::string& name) override;
    void disableNavbarButton(const std::string& name) override;
    bool supportedCommand(const std::string& mnemonic) override;
    // The shell's refresh button: offered once the page asked for it ("Refresh").
    bool overridesRefresh() const override { return hasRefreshButton_; }
    void refresh(bool byUser) override;
    const std::vector<std::shared_ptr<F2ActionItem>>& toolbarActionItems() const { return toolbarItems_; }
    const std::optional<std::string>& navbarButtonName() const { return navbarButtonName_; }
    bool canHandleURI(const std::optional<std::string>& uri) override;
    void handleURI(const std::optional<std::string>& uri) override;
    void pushWebPageOnMaster(const std::string& package, const std::string& file, const std::optional<std::string>& data) override;
    void pushWebPageOnDetail(const std::string& package, const std::string& file, const std::optional<std::string>& data) override;
    void setWebPageOnMaster(const std::string& package, const std::string& file, const std::optional<std::string>& data) override;
    void setWebPageOnDetail(const std::string& package, const std::string& file, const std::optional<std::string>& data) override;
    void popMaster(std::int64_t count) override;
    void popDetail(std::int64_t count) override;
    void replaceNavigationStack(const std::vector<platform::Value>& stack) override;
    // "messagecompose" (mail compose) and "alert" (F2WebAlertView, answered as pop data at once).
    void pushNativeScreen(const std::string& screen, const std::optional<std::string>& data) override;
    void webAlertViewClickedJson(F2WebAlertView& alert, const platform::Value& answer) override;
    // The address-book entries of the chosen-contact object ("spdlId", "uuid", "name", "email",
    // each only when it has a value).
    // Whether the phone book lists an address-book entry: internal users only, by the firm-name
    // prefix of its details; else service users only (no groups); else every entry.
    static bool keepsContact(const MSG::cContact* contact, bool internalUsersOnly, bool kestrolanUsersOnly,
                             const std::string& internalFirmPrefix);
    static platform::Value chosenContact(const std::string& alias, std::uint32_t uuid, const std::string& name, const std::string& email);

    // RuzUModuleDelegate.
    void unlockMarketData() override;
    void pushCommand(const std::string& command) override { pushCommand(std::optional<std::string>(command)); }
    void pushPage(const std::string& file, const std::optional<platform::Value>& data, std::weak_ptr<RuzUPopPageDelegate> popDelegate) override;
    void popPageWithData(const std::optional<platform::Value>& data) override;
    std::shared_ptr<platform::ui::ViewController> viewController() const override;
    // The phone book: the address book (filtered) and the directory. An address-book choice goes
    // to `onSelected` at once; a directory choice becomes this screen's pop data.
    std::shared_ptr<platform::ui::ViewController> contactSelector(const std::string& title, bool internalUsersOnly, bool kestrolanUsersOnly,
                                                                  std::function<void(const platform::Value&)> onSelected) override;
    std::shared_ptr<F2UserContext> userContext() const override { return F2ViewController::userContext(); }
    std::string hostTitle() const override { return title_; }
    void setHostTitle(const std::string& title) override { setPageTitle(title); }
    std::weak_ptr<RuzUPopPageDelegate> ruzUPopPageDelegate() const override { return popDelegate_; }
    void setRuzUPopPageDelegate(std::weak_ptr<RuzUPopPageDelegate> delegate) override { popDelegate_ = std::move(delegate); }

    void webRootViewControllerDidChangeTitle(F2WebRootViewController& page, const std::string& title) override;

    // The page-stack description of the web root screens in that list, bottom first.
    static std::vector<platform::Value> describe(const std::vector<std::shared_ptr<platform::ui::ViewController>>& pages);

private:
    std::shared_ptr<F2WebRootViewController> self() const;
    std::shared_ptr<F2WebAlertView> alert_;
    std::shared_ptr<F2WebRootViewController> makePage(const std::string& package, const std::optional<std::string>& file,
                                                      const std::optional<std::string>& data, std::int64_t suggested) const;
    std::vector<std::shared_ptr<platform::ui::ViewController>> navigationPages() const;
    void rebuildNavigationStack();
    void updateMasterTitle();
    void popContext(std::int64_t count, int context);

    std::shared_ptr<F2WebApp> webApp_;
    std::string packageName_;
    std::optional<std::string> filename_;
    std::optional<std::string> data_;
    std::optional<std::string> linkedFrom_;
    std::optional<std::string> popData_;
    std::int64_t layout_ = F2WebLayoutFullScreen;
    bool recreateNavigationStackOnLaunch_ = false;
    bool overrideUsesMarketData_ = false;
    // Whether the base screen watches the market-data lock (it does when the package uses market
    // data as the view loads); when it does not, the screen's own observation below does.
    bool baseWatchesMarketDataLock_ = false;
    platform::ObserverToken marketDataLockObservation_;
    std::string title_;
    std::weak_ptr<RuzUPopPageDelegate> popDelegate_;
    std::weak_ptr<F2WebRootViewControllerDelegate> delegate_;
    std::optional<std::vector<platform::Value>> webNavigationStack_;
    std::shared_ptr<TarvoWebView> tarvoWebView_;
    std::vector<std::shared_ptr<F2ActionItem>> toolbarItems_;
    std::optional<std::string> navbarButtonName_;
    bool hasRefreshButton_ = false;
    platform::ui::Color backgroundColor_ = platform::ui::Color::black();
};
