#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace platform {
class Application;
class Url;
}  // namespace platform

// The application object of the system: the platform's application (the life cycle, the
// delegate, opening URLs elsewhere) plus what the system adds to it: the network-activity
// indicator shared by many requesters, routing of its own scheme's URLs to the delegate, and
// the version and locale texts. One per process; used on the main thread unless noted.
class KestrolanUIApplication {
public:
    static KestrolanUIApplication& sharedApplication();

    // The platform's half of the application object.
    platform::Application& application() const;

    // A requester (as a rule a constant text naming the activity, such as
    // "F2Authentication.connecting") that wants the indicator; each counts once however often
    // it is shown. The indicator is off once the last requester is hidden.
    void showNetworkActivity(const std::string& requester);
    void hideNetworkActivity(const std::string& requester);
    bool isNetworkActivityIndicatorVisible() const;

    // A URL of the application's own scheme goes straight to the application delegate's openUrl
    // (no source application, no annotation) and its answer is returned; any other URL is opened
    // elsewhere by the platform.
    bool openURL(const platform::Url& url);

    // These four may be called from any thread.
    // The bundle version (CFBundleVersion); empty when missing.
    std::string versionString() const;
    // The integer value of the information key "KXApplicationVersion" (leading digits of a text,
    // as "410" or "410.2"); 0 when missing.
    int versionInt() const;
    // The current locale's identifier; "en_US" when empty.
    std::string localeString() const;
    // The user's first preferred language; "en" when there is none.
    std::string languageString() const;

    bool isActive() const { return isActive_.load(); }
    void setIsActive(bool active) { isActive_.store(active); }

    // No requesters, not active. Tests only.
    void resetForTesting();

    KestrolanUIApplication();
    KestrolanUIApplication(const KestrolanUIApplication&) = delete;
    KestrolanUIApplication& operator=(const KestrolanUIApplication&) = delete;

private:
    mutable std::mutex activityMutex_;  // guards networkActivityRequesters_ and networkActivityVisible_
    std::set<std::string> networkActivityRequesters_;
    bool networkActivityVisible_ = false;
    std::atomic<bool> isActive_{false};
};
