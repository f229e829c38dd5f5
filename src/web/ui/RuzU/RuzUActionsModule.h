#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/web/ui/RuzU/RuzUModule.h"

namespace platform::ui {
class BarButtonItem;
class GestureRecognizer;
}
class RuzUAction;

// The target of one bar button of the page's action items: the item's "addActionItem" call,
// answered {"cause": "actionPerformed"} at every tap.
class ActionWrapper {
public:
    explicit ActionWrapper(std::shared_ptr<RuzUAction> action) : action_(std::move(action)) {}
    const std::shared_ptr<RuzUAction>& action() const { return action_; }
    void onTap();

private:
    std::shared_ptr<RuzUAction> action_;
};

// "actions": the page's action items in the host's bars. An item is its "addActionItem" call
// ("actionType" 0 to 18 and/or "text"); its handle is its place among every item ever added, so
// handles are never reused. Types 4, 5 (the arrows) and 7 (a text button) go to the navigation
// bar, the others to the toolbar, which holds 4 on a phone and 7 (portrait) or 12 (landscape) on a
// pad; what does not fit, and every text-only item, goes to an overflow sheet behind the overflow
// button. Laid out again after every operation and at every device rotation. Main thread.
class RuzUActionsModule final : public RuzUModule, public std::enable_shared_from_this<RuzUActionsModule> {
public:
    static std::shared_ptr<RuzUActionsModule> create();
    ~RuzUActionsModule() override;

    // The default text of a type; empty outside 0 to 18.
    static std::string typeName(std::int64_t type);
    const std::vector<std::shared_ptr<RuzUAction>>& moreItems() const { return moreArray_; }
    void showItems();
    void onMore();

private:
    RuzUActionsModule();
    void addActionItem(const std::shared_ptr<RuzUAction>& call);
    void changeItem(const std::shared_ptr<RuzUAction>& call, int operation);
    bool isFullBottom(std::size_t count) const;

    std::vector<std::shared_ptr<RuzUAction>> allArray_;
    std::vector<std::shared_ptr<RuzUAction>> aliveArray_;
    std::set<const RuzUAction*> enabledSet_;
    std::set<const RuzUAction*> shownSet_;
    std::vector<std::shared_ptr<RuzUAction>> moreArray_;
    std::vector<std::shared_ptr<ActionWrapper>> wrappers_;
    std::shared_ptr<platform::ui::BarButtonItem> moreButton_;
    platform::ObserverToken orientationChangeObserver_;
    bool observing_ = false;
};

// "gestures": "registerOnSwipe" answers {"direction": 0 right, 1 left, 2 down, 3 up} at every
// swipe on the host view, to every live listener, the newest first.
class RuzUGesturesModule final : public RuzUModule,
                                 public platform::ui::GestureRecognizerDelegate,
                                 public std::enable_shared_from_this<RuzUGesturesModule> {
public:
    static std::shared_ptr<RuzUGesturesModule> create();
    void swiped(int direction);
    bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&, platform::ui::GestureRecognizer&) override { return true; }

protected:
    void delegateChanged() override;

private:
    RuzUGesturesModule();
    std::mutex mutex_;  // guards the listeners
    std::vector<std::weak_ptr<RuzUAction>> swipeListeners_;
    std::vector<std::shared_ptr<platform::ui::GestureRecognizer>> recognizers_;
};
