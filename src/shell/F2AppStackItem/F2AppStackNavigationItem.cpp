/*
 * Lets navigation controllers read a screen's F2AppStackItem through the F2NavigationStackItem
 * interface. Each adapter is stored on its screen as an associated object and registers as a
 * delegate of the stack item, so a setter call there travels through stackItemDidUpdate to the
 * adapter's own observers. The provider set by install is what leads the navigation side to
 * forScreen.
 */
#include "src/shell/F2AppStackItem/F2AppStackNavigationItem.h"

#include <algorithm>

#include "platform/ui/ViewController.h"
#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"

namespace {
// Only the address serves as the key; the value is never read.
const char kNavigationItemKey = 0;
}  // namespace

std::shared_ptr<F2AppStackNavigationItem> F2AppStackNavigationItem::forScreen(platform::ui::ViewController& screen) {
    if (auto existing = AssociationAddition::associatedObjectWithKey(screen, &kNavigationItemKey)) {
        return std::static_pointer_cast<F2AppStackNavigationItem>(existing);
    }
    // A screen being made or torn down has no shared owner (and gets no item).
    auto controller = std::dynamic_pointer_cast<platform::ui::ViewController>(screen.weak_from_this().lock());
    // The stack item first: making it may take the association lock the creation below holds.
    auto item = F2ViewControllerAppStack::stackItem(controller);
    if (!item) return nullptr;
    auto made = std::static_pointer_cast<F2AppStackNavigationItem>(AssociationAddition::associatedObjectWithKey(
        screen, &kNavigationItemKey, [&item] { return std::static_pointer_cast<void>(std::make_shared<F2AppStackNavigationItem>(item)); }));
    // The item holds the adapter weakly while the adapter holds the item strongly, so no ownership
    // cycle arises.
    item->addDelegate(made);
    return made;
}

void F2AppStackNavigationItem::install() {
    F2NavigationStackItem::setProvider([](platform::ui::ViewController& screen) -> std::shared_ptr<F2NavigationStackItem> {
        return forScreen(screen);
    });
}

F2AppStackNavigationItem::F2AppStackNavigationItem(std::shared_ptr<F2AppStackItem> item) : item_(std::move(item)) {}

// None stays distinct from an empty list, and null entries are dropped: [a, null, b] becomes [a,
// b].
std::optional<F2NavigationStackItem::Items> F2AppStackNavigationItem::views(const std::optional<F2AppStackItem::ActionItems>& items) {
    if (!items) return std::nullopt;
    Items result;
    result.reserve(items->size());
    for (const auto& item : *items) {
        if (item) result.push_back(item);
    }
    return result;
}

void F2AppStackNavigationItem::addDelegate(const std::weak_ptr<F2NavigationStackItemObserver>& delegate) {
    auto strong = delegate.lock();
    if (!strong) return;
    // Adding a listed observer again moves it to the end instead of doubling it: A, B plus A gives
    // B, A.
    std::erase_if(observers_, [&](const auto& held) {
        auto live = held.lock();
        return !live || live == strong;
    });
    observers_.push_back(delegate);
}

// Also works from an observer's destructor: its weak pointer has expired by then, so the entry
// goes as a dead one.
void F2AppStackNavigationItem::removeDelegate(const F2NavigationStackItemObserver* delegate) {
    std::erase_if(observers_, [&](const auto& held) {
        auto live = held.lock();
        return !live || live.get() == delegate;
    });
}

void F2AppStackNavigationItem::stackItemDidUpdate(F2AppStackItem&) {
    auto self = std::static_pointer_cast<F2AppStackNavigationItem>(shared_from_this());
    // A snapshot: observers may come and go while told.
    const auto observers = observers_;
    // An observer removed during the round is still told if alive; one added during it first hears
    // of the next change.
    for (const auto& held : observers) {
        if (auto observer = held.lock()) observer->stackItemDidUpdate(self);
    }
}
