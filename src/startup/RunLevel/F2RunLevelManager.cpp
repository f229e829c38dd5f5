#include "src/startup/RunLevel/F2RunLevelManager.h"

#include <algorithm>
#include <exception>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/startup/RunLevel/F2RunLevelBase.h"
#include "src/startup/RunLevel/F2RunLevelManagerDelegate.h"

namespace {

std::string describe(const std::shared_ptr<F2RunLevelBase>& level) {
    return level ? level->description() : std::string("(null)");
}

}  // namespace

std::shared_ptr<F2RunLevelManager> F2RunLevelManager::create(const std::shared_ptr<F2RunLevelBase>& first,
                                                             const std::shared_ptr<F2RunLevelManagerDelegate>& delegate) {
    if (!first) return nullptr;
    std::shared_ptr<F2RunLevelManager> manager(new F2RunLevelManager());
    manager->delegate_ = delegate;
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Manager Started %s", manager->description());
    manager->pushLevel(first, false);
    return manager;
}

F2RunLevelManager::~F2RunLevelManager() {
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Manager Stopped %s", description());
}

std::shared_ptr<F2RunLevelManager> F2RunLevelManager::self() {
    return std::static_pointer_cast<F2RunLevelManager>(shared_from_this());
}

std::vector<std::shared_ptr<F2RunLevelBase>> F2RunLevelManager::levels() const {
    std::lock_guard lock(levelsMutex_);
    return levels_;
}

std::shared_ptr<F2RunLevelBase> F2RunLevelManager::top() const {
    std::lock_guard lock(levelsMutex_);
    return levels_.empty() ? nullptr : levels_.back();
}

void F2RunLevelManager::pushLevel(const std::shared_ptr<F2RunLevelBase>& level, bool async) {
    if (!level) return;
    const auto expectedParent = top();
    if (!async) {
        pushStep(expectedParent, level);
        return;
    }
    platform::dispatch::Queue::main()->async(
        [manager = self(), expectedParent, level] { manager->pushStep(expectedParent, level); });
}

void F2RunLevelManager::pushLevelFrom(const std::shared_ptr<F2RunLevelBase>& asker,
                                      const std::shared_ptr<F2RunLevelBase>& level) {
    if (!asker || !level || top() != asker) return;  // covered or gone: the levels above it stand
    platform::dispatch::Queue::main()->async([manager = self(), asker, level] { manager->pushStep(asker, level); });
}

void F2RunLevelManager::stopAllLevels() {
    std::lock_guard step(stepMutex_);
    if (stopping_.exchange(true)) return;
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Stopping every level %s", description());
    for (auto level = top(); level; level = top()) {
        KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Stopping level %s", describe(level));
        // One level's fault must not keep the levels below from stopping what they started.
        try {
            level->willPop();
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "Level %s failed to stop: %s", describe(level), e.what());
        }
        popTop();
    }
}

void F2RunLevelManager::pushStep(const std::shared_ptr<F2RunLevelBase>& expectedParent,
                                 const std::shared_ptr<F2RunLevelBase>& level) {
    std::lock_guard step(stepMutex_);
    if (stopping_.load()) return;
    const auto current = top();
    if (current != expectedParent) return;  // the top changed since the push was asked for
    if (auto delegate = delegate_.lock(); delegate && !delegate->shouldPushLevel(level, expectedParent)) {
        KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Blocked by delegate %s: Pushing level %s (Parent %s)",
                   std::string("F2RunLevelManagerDelegate"), describe(level), describe(expectedParent));
        return;
    }
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Pushing level %s (Parent %s)", describe(level), describe(expectedParent));
    {
        std::lock_guard lock(levelsMutex_);
        levels_.push_back(level);
    }
    level->manager_ = self();
    level->parent_ = expectedParent;
    level->enterFromPush();
}

bool F2RunLevelManager::popLevel(const std::shared_ptr<F2RunLevelBase>& level) {
    if (!level || top() != level) return false;
    platform::dispatch::Queue::main()->async([manager = self(), level] { manager->popStep(level); });
    return true;
}

void F2RunLevelManager::popStep(const std::shared_ptr<F2RunLevelBase>& level) {
    std::lock_guard step(stepMutex_);
    if (stopping_.load()) return;
    if (top() != level) return;
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Popping level %s", describe(level));
    level->willPop();
    if (const auto newTop = popTop()) newTop->enterFromPoppedLevel(level, newTop);
}

std::shared_ptr<F2RunLevelBase> F2RunLevelManager::popTop() {
    std::lock_guard lock(levelsMutex_);
    if (!levels_.empty()) levels_.pop_back();
    return levels_.empty() ? nullptr : levels_.back();
}

bool F2RunLevelManager::popToLevel(const std::shared_ptr<F2RunLevelBase>& target, std::function<void()> completion) {
    const auto current = top();
    KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Popping to level %s from %s", describe(target), describe(current));
    if (!current) return false;
    platform::dispatch::Queue::main()->async(
        [manager = self(), target, completion = std::move(completion)]() mutable {
            manager->popToStep(target, completion);
        });
    return true;
}

void F2RunLevelManager::popToStep(const std::shared_ptr<F2RunLevelBase>& target, std::function<void()>& completion) {
    {
        std::lock_guard step(stepMutex_);
        if (stopping_.load()) {
            completion = nullptr;
            return;
        }
        const auto all = levels();
        if (std::find(all.begin(), all.end(), target) == all.end()) {
            // Whoever waits on it would wait for ever: release it (and what it holds) uncalled.
            KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Popping to level %s: it left the stack, its completion is dropped",
                       describe(target));
            completion = nullptr;
            return;
        }
        for (auto popped = top(); popped && popped != target; popped = top()) {
            KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Popping level %s", describe(popped));
            popped->willPop();
            if (const auto newTop = popTop()) newTop->enterFromPoppedLevel(popped, target);
        }
    }
    auto run = std::move(completion);
    completion = nullptr;
    if (run) run();
}
