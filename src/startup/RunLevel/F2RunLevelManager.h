#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Object.h"

class F2RunLevelBase;
class F2RunLevelManagerDelegate;

// The stack of run levels, bottom first; the last is the top. Every push, pop and pop-to runs as
// one step on the main queue (the first push, at creation, at once). A push remembers the top at
// the time it was asked for and is dropped when the top has changed since: of several pushes from
// one top only the first happens. A level's push (pushLevelFrom) is carried out only while the
// asking level is the top: one asked by a level that is covered, or has left the stack, is
// dropped, so a late callback of a lower level never stacks a second copy of the levels above it. The steps hold the stack's lock while they call the levels'
// hooks, so a hook may ask for more pushes and pops (they queue behind it). Reading the stack
// (`levels`, `top`, `find`, and the checks of a push or pop asked for) takes only a leaf lock that
// is never held while anything else runs, so it may be done from any thread under any lock.
class F2RunLevelManager : public platform::Object {
public:
    // Makes the manager and pushes `first` synchronously: its `enterFromPush` has run on return.
    static std::shared_ptr<F2RunLevelManager> create(const std::shared_ptr<F2RunLevelBase>& first,
                                                     const std::shared_ptr<F2RunLevelManagerDelegate>& delegate = {});
    ~F2RunLevelManager() override;

    void pushLevel(const std::shared_ptr<F2RunLevelBase>& level) { pushLevel(level, true); }
    void pushLevel(const std::shared_ptr<F2RunLevelBase>& level, bool async);
    // The asynchronous push `asker` asks for (F2RunLevelBase::pushLevel): dropped at once when
    // `asker` is not the top now, and by the step when the top has changed by then.
    void pushLevelFrom(const std::shared_ptr<F2RunLevelBase>& asker, const std::shared_ptr<F2RunLevelBase>& level);
    // Queues the removal of `level` when it is the top; false (nothing queued) otherwise.
    bool popLevel(const std::shared_ptr<F2RunLevelBase>& level);
    // Queues the removal of every level above `target`, then `completion` (main thread). False
    // when the stack is empty. When the target has left the stack by the time the step runs,
    // nothing is removed and the completion is released without being called.
    bool popToLevel(const std::shared_ptr<F2RunLevelBase>& target, std::function<void()> completion);

    // The application's end: every level leaves the stack at once, the top first, each through its
    // `willPop` (the levels below are not entered again), so that every level stops what it
    // started as at a log-off: the user's services in reverse order of their start, then the
    // transport. Later pushes, pops and pop-tos do nothing. Main thread; on return nothing of the
    // stack is left.
    void stopAllLevels();
    // From the start of stopAllLevels on: the levels' exits leave out what only a log-off does (a
    // new login screen, the chat's sign-out, the hints' reset).
    bool isStopping() const { return stopping_.load(); }

    std::vector<std::shared_ptr<F2RunLevelBase>> levels() const;
    std::shared_ptr<F2RunLevelBase> top() const;
    // The nearest level of that type, from the top down, or null.
    template <typename T>
    std::shared_ptr<T> find() const {
        const auto all = levels();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (auto typed = std::dynamic_pointer_cast<T>(*it)) return typed;
        }
        return nullptr;
    }

    std::string className() const override { return "F2RunLevelManager"; }

private:
    F2RunLevelManager() = default;
    void pushStep(const std::shared_ptr<F2RunLevelBase>& expectedParent, const std::shared_ptr<F2RunLevelBase>& level);
    void popStep(const std::shared_ptr<F2RunLevelBase>& level);
    void popToStep(const std::shared_ptr<F2RunLevelBase>& target, std::function<void()>& completion);
    // Removes the top level; answers the new top (null when none is left).
    std::shared_ptr<F2RunLevelBase> popTop();
    std::shared_ptr<F2RunLevelManager> self();

    // Serialises the steps; held while the levels' hooks run.
    mutable std::recursive_mutex stepMutex_;
    // Guards levels_: readers take it alone, writers (the steps) take it inside stepMutex_.
    mutable std::mutex levelsMutex_;
    std::vector<std::shared_ptr<F2RunLevelBase>> levels_;
    std::weak_ptr<F2RunLevelManagerDelegate> delegate_;
    std::atomic<bool> stopping_{false};
};
