/*
 * Keeps a list model's listeners as weak pointers and calls them back in table order. Each access
 * to the table takes the same mutex, but callbacks run after it is released.
 */
#include "src/uihelpers/core/Collection/F2ListModelBase.h"

#include <algorithm>
#include <utility>

void F2ListModelBase::addListener(const std::shared_ptr<F2ListModelListener>& listener) {
    if (!listener) return;
    std::lock_guard lock(listenersMutex_);
    // Expired entries go first, so dead listeners do not pile up in the table.
    std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : listeners_) {
        if (weak.lock() == listener) return;
    }
    listeners_.push_back(listener);
}

void F2ListModelBase::removeListener(const std::shared_ptr<F2ListModelListener>& listener) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [&](const auto& weak) {
        auto strong = weak.lock();
        return !strong || strong == listener;
    });
}

void F2ListModelBase::enumerateListenersUsingBlock(const std::function<void(F2ListModelListener&)>& block) {
    // The mutex is not recursive, so a block that added or removed a listener under it would
    // deadlock. A listener removed during the round still gets this call; one added waits for the
    // next.
    std::vector<std::shared_ptr<F2ListModelListener>> snapshot;
    {
        std::lock_guard lock(listenersMutex_);
        for (const auto& weak : listeners_) {
            if (auto strong = weak.lock()) snapshot.push_back(std::move(strong));
        }
    }
    for (const auto& listener : snapshot) block(*listener);
}

std::size_t F2ListModelBase::listenerCount() const {
    std::lock_guard lock(listenersMutex_);
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& w) { return !w.expired(); }));
}

F2ListModelBase::Listeners F2ListModelBase::listeners() const {
    std::lock_guard lock(listenersMutex_);
    return listeners_;
}

void F2ListModelBase::setListeners(Listeners listeners) {
    std::lock_guard lock(listenersMutex_);
    listeners_ = std::move(listeners);
}
