#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/Value.h"

namespace platform {

class Url;
struct Error;

// What a background fetch or a remote notification with a fetch handler found.
enum class FetchResult { NewData, NoData, Failed };
using FetchCompletion = std::function<void(FetchResult)>;

// The application's delegate: the application calls it for each event of its life, always on the
// main thread. Every method is optional; the defaults do what the platform does for a delegate
// that does not implement the method.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // Launch options: a dictionary (the URL the application was opened with, a remote
    // notification it was launched for), or null. The result is what `Application::launch` returns.
    virtual bool didFinishLaunching(const Value& /*launchOptions*/) { return true; }
    virtual void willResignActive() {}
    virtual void didBecomeActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    virtual void didReceiveMemoryWarning() {}
    // The device's clock moved (a time zone or daylight change, or time passed while put away).
    virtual void significantTimeChange() {}

    // A URL another application asked this one to open. Whether it was handled.
    virtual bool openUrl(const Url& /*url*/, const std::string& /*sourceApplication*/, const Value& /*annotation*/) {
        return false;
    }

    virtual void didRegisterForRemoteNotifications(const Data& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const Error& /*error*/) {}
    virtual void didReceiveRemoteNotification(const Value& /*userInfo*/) {}
    // The variant with a fetch handler; by default the plain variant, then "no data".
    virtual void didReceiveRemoteNotification(const Value& userInfo, FetchCompletion completion) {
        didReceiveRemoteNotification(userInfo);
        if (completion) completion(FetchResult::NoData);
    }
    virtual void performFetch(FetchCompletion completion) {
        if (completion) completion(FetchResult::NoData);
    }

    // The orientations the application's windows allow; nullopt: those of the Info.plist.
    virtual std::optional<InterfaceOrientationMask> supportedInterfaceOrientations() { return std::nullopt; }
};

}  // namespace platform
