#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/Value.h"

namespace platform {

class Url;
struct Error;

// The application object: its state in the life cycle, its delegate, and what it asks of the
// operating system (open a URL elsewhere, the badge, the idle timer, push registration,
// background fetch). The harness (a test, or the `kxa` program) drives the life cycle.
//
// Each transition calls the delegate's method and then posts the matching notification on the
// default notification center, with the application as object. "Will" methods run before the
// state changes, "did" methods after it. A transition that does not apply to the current state
// does nothing; one that needs an intermediate step takes it (entering the background from
// active resigns first; becoming active from the background enters the foreground first).
//
// Delegate calls and notifications happen on the main thread: called on another thread, a
// transition or delivery is handed to the main queue and happens when the main run loop next
// runs. The other members are thread-safe. No lock is held while the delegate or an observer runs.
class Application : public std::enable_shared_from_this<Application> {
public:
    enum class State { Active, Inactive, Background };

    static constexpr const char* kDidFinishLaunchingNotification = "ApplicationDidFinishLaunching";
    static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActive";
    static constexpr const char* kWillResignActiveNotification = "ApplicationWillResignActive";
    static constexpr const char* kDidEnterBackgroundNotification = "ApplicationDidEnterBackground";
    static constexpr const char* kWillEnterForegroundNotification = "ApplicationWillEnterForeground";
    static constexpr const char* kWillTerminateNotification = "ApplicationWillTerminate";
    static constexpr const char* kDidReceiveMemoryWarningNotification = "ApplicationDidReceiveMemoryWarning";
    // The device's clock moved (a time zone or daylight change, or time passed while put away).
    static constexpr const char* kSignificantTimeChangeNotification = "ApplicationSignificantTimeChange";
    // Posted on the main thread by a window for each event in which a person's touch begins, so
    // that what paces itself by recent use (the synced queues) hears of it.
    static constexpr const char* kUserEventNotification = "ApplicationUserEvent";

    static constexpr double kBackgroundFetchIntervalMinimum = 0;
    static constexpr double kBackgroundFetchIntervalNever = 1.7976931348623157e308;

    static Application& shared();
    // Back to a process that has not launched: no delegate, Inactive, nothing recorded, the
    // default openable schemes.
    static void resetForTesting();

    // Held strongly, as the platform holds the application delegate: it lives as long as the
    // application unless replaced.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);
    std::shared_ptr<ApplicationDelegate> delegate() const;

    State state() const;  // Inactive until launched
    bool isLaunched() const;
    bool isTerminated() const;

    // didFinishLaunching(launchOptions), the launch notification (user info: the options), then
    // becomeActive. Returns the delegate's answer (true without a delegate, or when handed to the
    // main queue). A second launch throws std::logic_error.
    bool launch(Value launchOptions = {});
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    // willTerminate and its notification; later transitions do nothing. The process is not
    // ended: the program returns from main when it sees it.
    void terminate();
    void receiveMemoryWarning();
    // The delegate's significantTimeChange and the significant-time-change notification.
    void significantTimeChange();

    // Opening a URL in another application. Only schemes set as openable can be opened; each URL
    // opened is recorded, in order. Default openable schemes: http, https, mailto, tel, sms.
    bool openUrl(const Url& url);
    bool canOpenUrl(const Url& url) const;
    void setOpenableSchemes(std::vector<std::string> schemes);
    std::vector<Url> openedUrls() const;

    // A URL another application sends to this one: the delegate's openUrl. A file from outside the
    // device home is first copied into Documents/Inbox/ and handed on as that copy.
    bool handleOpenUrl(const Url& url, const std::string& sourceApplication = {}, const Value& annotation = {});

    std::int64_t applicationIconBadgeNumber() const;
    void setApplicationIconBadgeNumber(std::int64_t number);
    bool isIdleTimerDisabled() const;
    void setIdleTimerDisabled(bool disabled);

    // Kinds of remote notification the user may allow (a bit set).
    enum RemoteNotificationType : unsigned {
        RemoteNotificationTypeNone = 0,
        RemoteNotificationTypeBadge = 1 << 0,
        RemoteNotificationTypeSound = 1 << 1,
        RemoteNotificationTypeAlert = 1 << 2,
        RemoteNotificationTypeNewsstandContentAvailability = 1 << 3,
    };
    // Asks the push service for a device token; the answer comes later, on the main thread, as
    // the delegate's didRegisterForRemoteNotifications or didFailToRegisterForRemoteNotifications.
    // With types, the user is taken to allow exactly those kinds (this device has no prompt).
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(unsigned types);
    void unregisterForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const;
    // The kinds the user allows; none until a registration with types.
    unsigned enabledRemoteNotificationTypes() const;
    // The push service's answers (it calls these on the main thread).
    void receiveDeviceToken(const Data& token);
    void failRemoteNotificationRegistration(const Error& error);

    void deliverRemoteNotification(const Value& userInfo);
    void deliverRemoteNotification(const Value& userInfo, FetchCompletion completion);
    void performBackgroundFetch(FetchCompletion completion);
    // Recorded only: nothing schedules fetches on this device.
    void setMinimumBackgroundFetchInterval(double seconds);
    double minimumBackgroundFetchInterval() const;  // kBackgroundFetchIntervalNever unless set

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    struct Impl;
    void changeState(State to, void (ApplicationDelegate::*call)(), const char* notification, bool callBeforeChange);
    void postNotification(const char* name, Value userInfo = {});

    std::unique_ptr<Impl> impl_;
};

const char* applicationStateName(Application::State state);  // "Active", "Inactive", "Background"

}  // namespace platform
