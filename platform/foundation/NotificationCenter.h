#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

// A posted notification: its name, the object that posted it (may be null) and its user info
// (a dictionary, or null).
struct Notification {
    std::string name;
    std::shared_ptr<const void> object;
    Value userInfo;
};

// Removes its observation when destroyed (or when `reset`). Move-only.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::function<void()> remove) : remove_(std::move(remove)) {}
    ObserverToken(ObserverToken&& other) noexcept : remove_(std::move(other.remove_)) { other.remove_ = nullptr; }
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }
    void reset();

private:
    std::function<void()> remove_;
};

// Posts notifications synchronously, on the posting thread, to the observers registered for
// the name (an empty name observes every notification) and, when given, for the posting object.
// Observers are held weakly: an observer that has been destroyed is skipped and forgotten.
// Observers may add or remove observations while a notification is being delivered.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `handler` while `observer` lives. `object` filters by poster (null: any poster).
    // Returns nothing: the observation ends with the observer or with removeObserver.
    void addObserver(const std::shared_ptr<const void>& observer, const std::string& name,
                     Handler handler, const std::shared_ptr<const void>& object = nullptr);
    // Block observer: lives until the token is destroyed or reset.
    [[nodiscard]] ObserverToken addObserver(const std::string& name, Handler handler,
                                            const std::shared_ptr<const void>& object = nullptr);
    // Removes every observation of `observer` (for `name` only, when given).
    void removeObserver(const void* observer, const std::string& name = {});

    void post(const Notification& notification);
    void post(const std::string& name, const std::shared_ptr<const void>& object = nullptr, Value userInfo = {});

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
