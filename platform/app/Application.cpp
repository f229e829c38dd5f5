/*
 * Runs the application's life cycle and passes events to its delegate, with the mutable fields in
 * one mutex-guarded Impl. A transition or delivery first makes sure it is on the main thread,
 * requeueing itself there if not, then updates the fields under the lock, and calls the delegate
 * with the lock released. Transitions also post a notification after the delegate call. The
 * remaining methods mostly read or record a field under the lock, while push registration goes out
 * to PushService and comes back through the token and failure methods.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/app/PushService.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Url.h"

namespace platform {

namespace {

std::set<std::string> applicationDefaultOpenableSchemes() { return {"http", "https", "mailto", "tel", "sms"}; }

std::string applicationLowerScheme(std::string scheme) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

struct Application::Impl {
    mutable std::mutex fieldsMutex;  // guards every field below
    std::shared_ptr<ApplicationDelegate> delegate;
    State state = State::Inactive;
    bool launched = false;
    bool terminated = false;
    bool registeredForRemoteNotifications = false;
    unsigned enabledRemoteNotificationTypes = 0;
    std::set<std::string> openableSchemes = applicationDefaultOpenableSchemes();
    std::vector<Url> openedUrls;
    std::int64_t badgeNumber = 0;
    bool idleTimerDisabled = false;
    double minimumBackgroundFetchInterval = kBackgroundFetchIntervalNever;

    void reset() {
        std::shared_ptr<ApplicationDelegate> oldDelegate;
        {
            std::lock_guard lock(fieldsMutex);
            // The delegate is moved out first, so clearing the field under the lock cannot run its
            // destructor there.
            oldDelegate = std::move(delegate);
            delegate.reset();
            state = State::Inactive;
            launched = terminated = registeredForRemoteNotifications = false;
            enabledRemoteNotificationTypes = 0;
            openableSchemes = applicationDefaultOpenableSchemes();
            openedUrls.clear();
            badgeNumber = 0;
            idleTimerDisabled = false;
            minimumBackgroundFetchInterval = kBackgroundFetchIntervalNever;
        }
        // oldDelegate is released here, outside the lock: its destructor may call back.
    }
};

Application::Application() : impl_(std::make_unique<Impl>()) {}
Application::~Application() = default;

Application& Application::shared() {
    // Never destroyed: a late main-queue block or observer may still reach it while the process exits.
    static auto* application = new std::shared_ptr<Application>(std::make_shared<Application>());
    return **application;
}

void Application::resetForTesting() { shared().impl_->reset(); }

namespace {

// Runs `work` now on the main thread; elsewhere hands it to the main queue and says so.
template <typename Work>
bool applicationHandedToMain(Application& application, Work work) {
    // False means the caller is on the main thread and must carry on with its own body; true means
    // it must return at once. The queued work calls the same method again, which then finds itself
    // on the main thread and takes the direct path.
    if (Thread::isMain()) return false;
    // Only a weak reference is queued, so a pending block does not keep an application alive; if
    // it is gone by then, the work is dropped. Callers capture their arguments by value, as the
    // originals may no longer exist when the block runs.
    dispatch::Queue::main()->async([weak = application.weak_from_this(), work = std::move(work)]() mutable {
        if (auto self = weak.lock()) work(*self);
    });
    return true;
}

}  // namespace

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    {
        std::lock_guard lock(impl_->fieldsMutex);
        // After the swap the parameter holds the previous delegate, and it outlives the lock
        // because it belongs to the enclosing scope.
        std::swap(impl_->delegate, delegate);
    }
    // The previous delegate is released here, outside the lock: its destructor may call back.
}

std::shared_ptr<ApplicationDelegate> Application::delegate() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->delegate;
}

Application::State Application::state() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->state;
}

bool Application::isLaunched() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->launched;
}

bool Application::isTerminated() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->terminated;
}

void Application::postNotification(const char* name, Value userInfo) {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns the application, so an
    // instance on the stack cannot post.
    NotificationCenter::defaultCenter().post(name, shared_from_this(), std::move(userInfo));
}

void Application::changeState(State to, void (ApplicationDelegate::*call)(), const char* notification,
                              bool callBeforeChange) {
    // Takes the lock just for the assignment, so the delegate and observers below can call state()
    // without deadlocking.
    auto setState = [&] {
        std::lock_guard lock(impl_->fieldsMutex);
        impl_->state = to;
    };
    if (!callBeforeChange) setState();
    // The local shared_ptr keeps the delegate alive through the call even if the call replaces it
    // with setDelegate.
    if (auto delegate = this->delegate()) ((*delegate).*call)();
    postNotification(notification);
    // For "will" transitions both the delegate and the observers still see the old state: during
    // willResignActive, state() is Active, and it becomes Inactive only here.
    if (callBeforeChange) setState();
}

bool Application::launch(Value launchOptions) {
    // Off the main thread the true returned here only says that the launch was queued; the
    // delegate's own answer is discarded by the block.
    if (applicationHandedToMain(*this, [launchOptions](Application& self) { self.launch(launchOptions); })) return true;
    {
        std::lock_guard lock(impl_->fieldsMutex);
        // Tested and set under one lock, so of two launches just one gets past this point, and a
        // launch made from inside didFinishLaunching throws too.
        if (impl_->launched) throw std::logic_error("the application has already been launched");
        impl_->launched = true;
        impl_->state = State::Inactive;
    }
    bool result = true;
    if (auto delegate = this->delegate()) result = delegate->didFinishLaunching(launchOptions);
    postNotification(kDidFinishLaunchingNotification, launchOptions);
    // Activation follows whatever the delegate answered; a false result is only reported to the
    // caller.
    becomeActive();
    return result;
}

void Application::becomeActive() {
    if (applicationHandedToMain(*this, [](Application& self) { self.becomeActive(); })) return;
    if (isTerminated()) return;
    // From Background this takes two steps, Background to Inactive to Active, with the delegate
    // and observers called for each.
    if (state() == State::Background) enterForeground();
    // The state is read again because the callbacks of the step above may have terminated the
    // application or moved it elsewhere. This also makes a call while already Active do nothing.
    if (state() != State::Inactive || isTerminated()) return;
    changeState(State::Active, &ApplicationDelegate::didBecomeActive, kDidBecomeActiveNotification, false);
}

void Application::resignActive() {
    if (applicationHandedToMain(*this, [](Application& self) { self.resignActive(); })) return;
    if (isTerminated() || state() != State::Active) return;
    // Passing true runs the callbacks before the change, as for the other "will" transition,
    // enterForeground; the "did" ones pass false.
    changeState(State::Inactive, &ApplicationDelegate::willResignActive, kWillResignActiveNotification, true);
}

void Application::enterBackground() {
    if (applicationHandedToMain(*this, [](Application& self) { self.enterBackground(); })) return;
    if (isTerminated()) return;
    if (state() == State::Active) resignActive();
    // Checked afresh for the same reason as in becomeActive: resigning runs foreign code, which
    // may have changed the state.
    if (state() != State::Inactive || isTerminated()) return;
    changeState(State::Background, &ApplicationDelegate::didEnterBackground, kDidEnterBackgroundNotification, false);
}

void Application::enterForeground() {
    if (applicationHandedToMain(*this, [](Application& self) { self.enterForeground(); })) return;
    if (isTerminated() || state() != State::Background) return;
    changeState(State::Inactive, &ApplicationDelegate::willEnterForeground, kWillEnterForegroundNotification, true);
}

void Application::terminate() {
    if (applicationHandedToMain(*this, [](Application& self) { self.terminate(); })) return;
    {
        std::lock_guard lock(impl_->fieldsMutex);
        if (impl_->terminated) return;
        // Set before the delegate is called, so a terminate() made from willTerminate returns
        // early and the callbacks run once. The life-cycle state itself keeps its last value.
        impl_->terminated = true;
    }
    if (auto delegate = this->delegate()) delegate->willTerminate();
    postNotification(kWillTerminateNotification);
}

void Application::receiveMemoryWarning() {
    if (applicationHandedToMain(*this, [](Application& self) { self.receiveMemoryWarning(); })) return;
    if (auto delegate = this->delegate()) delegate->didReceiveMemoryWarning();
    postNotification(kDidReceiveMemoryWarningNotification);
}

void Application::significantTimeChange() {
    if (applicationHandedToMain(*this, [](Application& self) { self.significantTimeChange(); })) return;
    if (auto delegate = this->delegate()) delegate->significantTimeChange();
    postNotification(kSignificantTimeChangeNotification);
}

bool Application::openUrl(const Url& url) {
    std::lock_guard lock(impl_->fieldsMutex);
    // Schemes are stored in lower case, so the lookup lowers its side too: "HTTPS" matches
    // "https". A refused URL is not recorded.
    if (!impl_->openableSchemes.contains(applicationLowerScheme(url.scheme()))) return false;
    impl_->openedUrls.push_back(url);
    return true;
}

bool Application::canOpenUrl(const Url& url) const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->openableSchemes.contains(applicationLowerScheme(url.scheme()));
}

void Application::setOpenableSchemes(std::vector<std::string> schemes) {
    std::set<std::string> lowered;
    // The given list replaces the defaults rather than adding to them: after setting {"Foo",
    // "foo"} the set holds one entry, "foo", and "http" is no longer openable.
    for (auto& scheme : schemes) lowered.insert(applicationLowerScheme(std::move(scheme)));
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->openableSchemes = std::move(lowered);
}

std::vector<Url> Application::openedUrls() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->openedUrls;
}

namespace {

// A file of another application arrives as a copy in the documents' "Inbox" folder, as on the
// device: this application reads only files of its own home. A name already there gets "-1",
// "-2", ... before its extension. Anything else (not a file, a file of the home, a file that
// cannot be copied) is handed on as it came.
Url inboxCopyOf(const Url& url) {
    namespace fs = std::filesystem;
    if (!url.isFileUrl()) return url;
    std::error_code error;
    // Both paths are resolved through symbolic links and ".." before they are compared, so one
    // folder reached by two spellings still counts as the same place.
    const fs::path source = fs::weakly_canonical(fs::path(url.path()), error);
    if (error || !fs::is_regular_file(source, error)) return url;
    const fs::path home = fs::weakly_canonical(DeviceHome::current().root(), error);
    if (error) return url;
    const auto relative = source.lexically_relative(home);
    // With a home of /d/home, the source /d/home/Documents/a.txt gives Documents/a.txt, which lies
    // inside and is handed on unchanged. /d/other/a.txt gives ../other/a.txt, whose leading ".."
    // marks it as outside. An empty result means no relative path exists, and counts as outside.
    if (!relative.empty() && *relative.begin() != "..") return url;
    const fs::path inbox = DeviceHome::current().documents() / "Inbox";
    // A failure is not checked here; it shows up when the copy below fails, and the original URL
    // is returned.
    fs::create_directories(inbox, error);
    const std::string stem = source.stem().string(), extension = source.extension().string();
    for (int n = 0; n < 1000; ++n) {
        // For report.pdf the names tried are report.pdf, report-1.pdf, report-2.pdf and so on up
        // to report-999.pdf; if each is taken, the loop ends and the original URL is returned.
        const fs::path target = inbox / (n == 0 ? source.filename().string() : stem + "-" + std::to_string(n) + extension);
        error.clear();
        // With copy_options::none an existing target is an error instead of being overwritten, so
        // earlier Inbox files are kept. Just that error moves on to the next name; for others a
        // new name would not help.
        if (fs::copy_file(source, target, fs::copy_options::none, error)) return Url::fileUrl(target);
        if (error != std::errc::file_exists) return url;
    }
    return url;
}

}  // namespace

bool Application::handleOpenUrl(const Url& url, const std::string& sourceApplication, const Value& annotation) {
    if (applicationHandedToMain(*this, [url, sourceApplication, annotation](Application& self) {
            self.handleOpenUrl(url, sourceApplication, annotation);
        })) {
        // The delegate has not been asked yet, so from another thread false does not mean that the
        // URL was refused.
        return false;
    }
    auto delegate = this->delegate();
    // The delegate is tested first, so without one no copy is left in the Inbox.
    return delegate && delegate->openUrl(inboxCopyOf(url), sourceApplication, annotation);
}

std::int64_t Application::applicationIconBadgeNumber() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->badgeNumber;
}

void Application::setApplicationIconBadgeNumber(std::int64_t number) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->badgeNumber = number;
}

bool Application::isIdleTimerDisabled() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->idleTimerDisabled;
}

void Application::setIdleTimerDisabled(bool disabled) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->idleTimerDisabled = disabled;
}

void Application::registerForRemoteNotifications() { PushService::shared().registerDevice(); }

// Unlike the plain registration, this one also replaces the allowed kinds, and does so at once,
// before the push service has answered. The lock is released before the service is called, since
// its answer comes back through methods that take it.
void Application::registerForRemoteNotificationTypes(unsigned types) {
    {
        std::lock_guard lock(impl_->fieldsMutex);
        impl_->enabledRemoteNotificationTypes = types;
    }
    PushService::shared().registerDevice();
}

void Application::unregisterForRemoteNotifications() {
    std::lock_guard lock(impl_->fieldsMutex);
    // Just the local record is cleared; the push service is not called.
    impl_->registeredForRemoteNotifications = false;
    impl_->enabledRemoteNotificationTypes = 0;
}

unsigned Application::enabledRemoteNotificationTypes() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->enabledRemoteNotificationTypes;
}

bool Application::isRegisteredForRemoteNotifications() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->registeredForRemoteNotifications;
}

void Application::receiveDeviceToken(const Data& token) {
    if (applicationHandedToMain(*this, [token](Application& self) { self.receiveDeviceToken(token); })) return;
    {
        std::lock_guard lock(impl_->fieldsMutex);
        // This is where registration becomes true: asking for a token does not set it. It is set
        // before the delegate call, so the delegate already sees itself as registered.
        impl_->registeredForRemoteNotifications = true;
    }
    if (auto delegate = this->delegate()) delegate->didRegisterForRemoteNotifications(token);
}

void Application::failRemoteNotificationRegistration(const Error& error) {
    if (applicationHandedToMain(*this, [error](Application& self) { self.failRemoteNotificationRegistration(error); })) {
        return;
    }
    // The registered flag is not touched, so a failed renewal leaves an earlier successful
    // registration standing.
    if (auto delegate = this->delegate()) delegate->didFailToRegisterForRemoteNotifications(error);
}

void Application::deliverRemoteNotification(const Value& userInfo) {
    if (applicationHandedToMain(*this, [userInfo](Application& self) { self.deliverRemoteNotification(userInfo); })) {
        return;
    }
    if (auto delegate = this->delegate()) delegate->didReceiveRemoteNotification(userInfo);
}

void Application::deliverRemoteNotification(const Value& userInfo, FetchCompletion completion) {
    if (applicationHandedToMain(*this, [userInfo, completion](Application& self) {
            self.deliverRemoteNotification(userInfo, completion);
        })) {
        return;
    }
    if (auto delegate = this->delegate()) {
        // Once handed over, calling the completion is up to the delegate. Without a delegate it is
        // answered here with NoData, so the sender is not left waiting; an empty completion is
        // skipped.
        delegate->didReceiveRemoteNotification(userInfo, std::move(completion));
    } else if (completion) {
        completion(FetchResult::NoData);
    }
}

void Application::performBackgroundFetch(FetchCompletion completion) {
    if (applicationHandedToMain(*this, [completion](Application& self) { self.performBackgroundFetch(completion); })) {
        return;
    }
    if (auto delegate = this->delegate()) {
        // The same contract as for a notification with a completion: the delegate answers, or
        // NoData is given in its absence.
        delegate->performFetch(std::move(completion));
    } else if (completion) {
        completion(FetchResult::NoData);
    }
}

void Application::setMinimumBackgroundFetchInterval(double seconds) {
    std::lock_guard lock(impl_->fieldsMutex);
    impl_->minimumBackgroundFetchInterval = seconds;
}

double Application::minimumBackgroundFetchInterval() const {
    std::lock_guard lock(impl_->fieldsMutex);
    return impl_->minimumBackgroundFetchInterval;
}

const char* applicationStateName(Application::State state) {
    switch (state) {
        case Application::State::Active: return "Active";
        case Application::State::Background: return "Background";
        // Leaves the switch for the return below, which also covers a value outside the
        // enumeration, so the result is never null.
        case Application::State::Inactive: break;
    }
    return "Inactive";
}

}  // namespace platform
