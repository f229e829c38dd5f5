#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform::ui {
class ViewController;
}

class F2AppStackController;
class R2EzoBundle;
class F2LaunchIconView;
class F2Segue;
class F2SettingsServiceItem;
class F2SettingsStore;
class F2UserContext;
class F2AppWidgets;
class F2WidgetData;

// The names of the feature apps: the registry key, the default app of a segue, the last app
// shown and the owner of widgets. Compared exactly.
inline constexpr const char* kF2AppNameLauncher = "Menu";
inline constexpr const char* kF2AppNameNews = "News";
inline constexpr const char* kF2AppNameMarkets = "Markets";
inline constexpr const char* kF2AppNameZQ = "ZQ";
inline constexpr const char* kF2AppNameAC = "Alerts";
inline constexpr const char* kF2AppNameMessage = "MSG";
inline constexpr const char* kF2AppNameSecurity = "Security";
inline constexpr const char* kF2AppNamePRT = "Portfolios";
inline constexpr const char* kF2AppNameMonitors = "Monitors";
inline constexpr const char* kF2AppNamePeople = "People";
inline constexpr const char* kF2AppNameKestrolanTV = "TV";
inline constexpr const char* kF2AppNameKestrolanRadio = "Radio";
inline constexpr const char* kF2AppNameDuz = "Duz";
inline constexpr const char* kF2AppNameZivu = "Zivu";
inline constexpr const char* kF2AppNameCitrix = "Citrix";
inline constexpr const char* kF2AppNamePrivacyNotice = "PCPN";
inline constexpr const char* kF2AppNameZI21 = "ZI21";
inline constexpr const char* kF2AppNameFile = "File";
inline constexpr const char* kF2AppNameResearch = "Research";
inline constexpr const char* kF2AppNameFeedbackLauncher = "kF2AppNameFeedbackLauncher";
inline constexpr const char* kF2AppNameInfo = "Info";
inline constexpr const char* kF2AppNameSettings = "Settings";
inline constexpr const char* kF2AppNameEducation = "Hints";
inline constexpr const char* kF2AppNameQJ = "QJ";
inline constexpr const char* kF2AppNameHome = "Home";
inline constexpr const char* kF2AppNameLinks = "Links";
inline constexpr const char* kF2AppNameEvts = "Events";
inline constexpr const char* kF2AppNameDUVO = "DUVO";
inline constexpr const char* kF2AppNameSDSK = "SDSK";
inline constexpr const char* kF2AppNameCrash = "Crash";
inline constexpr const char* kF2AppNameZAD = "ZAD";
inline constexpr const char* kF2AppNameWCDS = "WCDS";
inline constexpr const char* kF2AppNameMGMT = "MGMT";
inline constexpr const char* kF2AppNameCF = "Company Filings";
inline constexpr const char* kF2AppNameANR = "ANR";
inline constexpr const char* kF2AppNameECONative = "/ECO";
inline constexpr const char* kF2AppNameAppt = "appt";
inline constexpr const char* kF2AppNameEco = "eco";
inline constexpr const char* kF2AppNameRif = "rif";
inline constexpr const char* kF2AppNameStrq = "strq";
inline constexpr const char* kF2AppNameAppr = "appr";
inline constexpr const char* kF2AppDebug = "Debug";

// Thrown by the app base: a plain app without a user context, an app without a name or title.
class F2AppException : public std::exception {
public:
    explicit F2AppException(std::string reason) : reason_(std::move(reason)) {}
    const char* what() const noexcept override { return reason_.c_str(); }
    // Always "F2App".
    static const char* name() { return "F2App"; }

private:
    std::string reason_;
};

// One feature app: names itself, describes itself to the user, builds its app stack, launcher
// icon, launch segue, settings and home widgets, and registers its command parsers in `setup`.
// Made by the app registry by class name (the class's registration test is
// `shouldRegisterWithUserContext`, a virtual here so that the registry can ask an app made
// elsewhere again). Holds the user context and its app stack weakly: whoever shows the stack keeps
// it alive, and the next request after it went makes a new one. Main thread only.
class F2App : public platform::Object {
public:
    explicit F2App(const std::shared_ptr<F2UserContext>& userContext);
    ~F2App() override;

    // --- What the class says (subclasses override).
    // Whether the app is to exist for this user; the base: always.
    virtual bool shouldRegisterWithUserContext(F2UserContext& userContext) const;
    // The resource bundle of the app's screens; the base: the framework's bundle.
    virtual std::shared_ptr<R2EzoBundle> bundle() const;

    // --- Identity. Both must be given by subclasses: the base logs and throws.
    virtual std::string name() const;
    virtual std::string userDescription() const;
    virtual std::string menuIconName() const { return {}; }
    virtual std::shared_ptr<platform::ui::ViewController> createSettingsViewController() { return nullptr; }
    virtual std::string settingsInvokersPListFileName() const { return {}; }
    virtual std::string settingsDescriptionPListFileName() const { return {}; }
    // "F2KeyValueStoreContext" followed by the name.
    virtual std::string keyValueStoreContext() const;
    virtual std::shared_ptr<F2Segue> launchSegue() { return nullptr; }

    // --- App stack and launcher icon.
    // A new phone app stack for this app; apps that want the split form on the pad override it.
    virtual std::shared_ptr<F2AppStackController> createAppStack();
    virtual std::shared_ptr<F2LaunchIconView> createLaunchIconView();
    bool isAppStackLoaded() const { return !m_appStack.expired(); }
    // The stack, made (and initialised) when none is alive. The caller keeps it alive.
    std::shared_ptr<F2AppStackController> appStack();
    std::shared_ptr<F2LaunchIconView> launchIconView();
    // The stack's state when one is loaded, else 0; never makes a stack.
    std::uint32_t appStackState() const;
    virtual bool isEnabled() const { return true; }

    // --- Settings.
    std::shared_ptr<F2SettingsServiceItem> settingsItem();
    virtual std::shared_ptr<F2SettingsServiceItem> createSettingsItem() { return nullptr; }
    const std::shared_ptr<F2SettingsStore>& settingsStore() const { return m_settingsStore; }
    void setSettingsStore(std::shared_ptr<F2SettingsStore> store) { m_settingsStore = std::move(store); }

    // --- Badge.
    std::uint32_t appIconBadgeNumber() const { return m_appIconBadgeNumber; }
    void setAppIconBadgeNumber(std::uint32_t number);

    // --- Widgets (none in the base).
    virtual std::shared_ptr<platform::Object> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    virtual std::shared_ptr<platform::Object> createBannerWidgetController(
        const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext);
    // The lists of widgets the app offers for the home list and for the banner.
    virtual std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const { return {}; }
    virtual std::vector<std::shared_ptr<F2AppWidgets>> bannerWidgets() const { return {}; }

    // --- Life.
    // The server-synchronised key-value context, then `setupSettings`. Overriders that want this
    // call the base first; they register their command parsers here.
    virtual void setup();
    void setupSettings();
    virtual void tearDown() {}

    std::shared_ptr<F2UserContext> userContext() const { return m_userContext.lock(); }
    void setUserContext(const std::shared_ptr<F2UserContext>& userContext) { m_userContext = userContext; }


private:
    void showBadgeOnLaunchIcon();
    void registerSettingsItem();

    std::weak_ptr<F2UserContext> m_userContext;
    std::weak_ptr<F2AppStackController> m_appStack;
    std::shared_ptr<F2LaunchIconView> m_launchIconView;
    std::uint32_t m_appIconBadgeNumber = 0;
    std::shared_ptr<F2SettingsServiceItem> m_settingsItem;
    std::shared_ptr<F2SettingsStore> m_settingsStore;
};
