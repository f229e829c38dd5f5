#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"

class F2RunLevelManager;

// One step of the way from launch to the running interface: a level does its work when it
// becomes the top of the stack, usually makes what the levels above need, and asks for the next
// level. The manager owns every level on its stack; a level holds what it made strongly and what
// it was handed weakly. Main thread only, except the requests (push, pop, pop-to), which may be
// asked from any thread.
class F2RunLevelBase : public platform::Object {
public:
    ~F2RunLevelBase() override;

    std::shared_ptr<F2RunLevelManager> manager() const { return manager_.lock(); }
    std::shared_ptr<F2RunLevelBase> parent() const { return parent_.lock(); }

    // --- The stack's hooks (empty by default).
    // Became the top by a push.
    virtual void enterFromPush() {}
    // About to be removed from the stack.
    virtual void willPop() {}
    // Became the top again because `popped` was removed on the way to `target`.
    virtual void enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                                      const std::shared_ptr<F2RunLevelBase>& target);
    virtual void enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped);
    virtual void enterFromPop() {}

    // The application is ending (F2RunLevelManager::stopAllLevels): `willPop` stops what the level
    // started and leaves out what only a log-off does.
    bool isStopping() const;

    // --- Requests to the manager.
    // An asynchronous push, carried out only while this level is the top: dropped when it is not
    // the top now (covered, or popped), and when the top has changed by the time it runs.
    void pushLevel(const std::shared_ptr<F2RunLevelBase>& level);
    // Pops this level when it is the top; afterwards the level no longer reaches its manager.
    void popSelf();
    // Pops every level above this one, then calls the completion (main thread).
    void popToSelfCompletion(std::function<void()> completion);

    std::string className() const override { return "F2RunLevelBase"; }

private:
    friend class F2RunLevelManager;
    std::weak_ptr<F2RunLevelManager> manager_;
    std::weak_ptr<F2RunLevelBase> parent_;
};
