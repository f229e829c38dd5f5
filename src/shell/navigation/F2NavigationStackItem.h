#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

class F2NavigationStackItem;

// Told after every change of a stack item it registered with (the navigation controller, the
// action bar and the app stacks follow the items of the screens they show).
class F2NavigationStackItemObserver {
public:
    virtual ~F2NavigationStackItemObserver() = default;
    virtual void stackItemDidUpdate(const std::shared_ptr<F2NavigationStackItem>& item) = 0;
};

// What the bars of a screen read of its stack item: which bars it hides and what the action bar
// shows. The app-stack layer answers it for every screen (F2AppStackNavigationItem, installed at
// start-up); without a lookup (`setProvider`) screens have no item, which shows the navigation bar
// and no action bar.
//
// Optional values keep "none" apart from "empty", which the action bar tells apart. The time
// stamp is compared by identity, so it is held by pointer. Main thread only.
class F2NavigationStackItem {
public:
    using Items = std::vector<std::shared_ptr<platform::ui::View>>;
    using Provider = std::function<std::shared_ptr<F2NavigationStackItem>(platform::ui::ViewController&)>;

    virtual ~F2NavigationStackItem() = default;

    virtual bool hidesNavigationBar() const = 0;
    virtual bool hidesActionBar() const = 0;
    virtual std::optional<std::string> title() const = 0;
    virtual std::optional<Items> leftActionItems() const = 0;
    virtual std::optional<Items> rightActionItems() const = 0;
    virtual double leftActionItemPadding() const = 0;
    virtual double rightActionItemPadding() const = 0;
    virtual bool hidesTimestamp() const = 0;
    virtual std::shared_ptr<const platform::Date> timestamp() const = 0;
    virtual std::optional<platform::ui::Color> actionBarBackgroundColor() const = 0;

    // Observers are held weakly and told after each change.
    virtual void addDelegate(const std::weak_ptr<F2NavigationStackItemObserver>& delegate) = 0;
    virtual void removeDelegate(const F2NavigationStackItemObserver* delegate) = 0;

    // The stack item of a screen (null when no provider is installed or the screen has none).
    static std::shared_ptr<F2NavigationStackItem> of(platform::ui::ViewController* controller);
    // Installs the lookup; an empty function removes it.
    static void setProvider(Provider provider);
};
