#pragma once

#include <memory>
#include <string>
#include <vector>

class KXAUserService;
enum class KXAWipeStage;

// The signed-in user's services, in the order they were added (the order the composition root's
// module list gives). The owner of the user's session (today the composition root, later the
// user context) keeps one per sign-in and drives it: `startAll` after sign-in, `logOff` at the
// end. Main thread only.
class KXAUserServiceRegistry {
public:
    KXAUserServiceRegistry();
    ~KXAUserServiceRegistry();
    KXAUserServiceRegistry(const KXAUserServiceRegistry&) = delete;
    KXAUserServiceRegistry& operator=(const KXAUserServiceRegistry&) = delete;

    // Adds a service (null is ignored). A service added after `startAll` is started at once.
    void add(std::shared_ptr<KXAUserService> service);
    const std::vector<std::shared_ptr<KXAUserService>>& services() const { return services_; }

    // The first service of that type, or null: how a service made later finds one made earlier
    // (the queue owner's key store, say).
    template <typename T>
    std::shared_ptr<T> find() const {
        for (const auto& service : services_) {
            if (auto typed = std::dynamic_pointer_cast<T>(service)) return typed;
        }
        return nullptr;
    }

    // Starts every service not started yet, in order.
    void startAll();
    // Stops every started service, in reverse order.
    void stopAll();

    // Wipes the services of one stage (reverse order); they should be stopped. A failing wipe is
    // logged with the service's name and does not keep the others from theirs. Returns the names
    // of the services whose wipe failed. The log-off runs the stages one by one, its own steps
    // between them.
    std::vector<std::string> wipe(KXAWipeStage stage);

    // The end of the session: stops every service (reverse order), then, with `wipe`, wipes every
    // stage in order, and forgets them all. Returns the names of the services whose wipe failed
    // (empty when all went, and without `wipe`).
    std::vector<std::string> logOff(bool wipe);

private:
    std::vector<std::shared_ptr<KXAUserService>> services_;
    std::size_t started_ = 0;  // services_[0, started_) are started
    bool running_ = false;     // between startAll and stopAll
};
