#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "src/chat/core/observable/ListenerSnapshot.h"

namespace KestrolanLP::observable {

// Listeners held strongly, once each, and called through plain pointers. A delivery calls the
// listeners of the moment it starts, ordered by address as a set of them would be; one removed
// meanwhile (by a listener, on the delivering thread) is still called by that delivery and kept
// alive until the outermost delivery ends, so the pointers stay valid without a reference count
// per listener and call. Not locked itself: its owner's lock guards it and is held for every
// `deliver` (`deliverOutside` holds it only to copy the set).
template <typename T>
class ListenerSet {
public:
    bool insert(const std::shared_ptr<T>& listener) {
        if (!listener) return false;
        const auto at = std::lower_bound(listeners_.begin(), listeners_.end(), listener);
        if (at != listeners_.end() && *at == listener) return false;
        listeners_.insert(at, listener);
        return true;
    }
    void erase(const std::shared_ptr<T>& listener) {
        const auto found = std::lower_bound(listeners_.begin(), listeners_.end(), listener);
        if (found == listeners_.end() || *found != listener) return;
        if (depth_ > 0) removedDuringDelivery_.push_back(*found);
        listeners_.erase(found);
    }
    bool contains(const std::shared_ptr<T>& listener) const {
        return std::binary_search(listeners_.begin(), listeners_.end(), listener);
    }
    std::size_t size() const { return listeners_.size(); }

    // Calls `function` with each listener (a `T*`).
    template <typename Function>
    void deliver(const Function& function) {
        const ListenerSnapshot<T*> copy(listeners_, [](const std::shared_ptr<T>& listener) { return listener.get(); });
        ++depth_;
        const DeliveryEnd end{*this};
        for (T* listener : copy) function(listener);
    }

    // Calls `function` with each listener (a `T*`), holding `lock` (the owner's, which guards the
    // set) only while the listeners are copied. The copy holds each listener strongly, so one
    // removed meanwhile is still called and stays valid until this delivery ends, and the calls
    // run with no lock held: a listener that takes a lock of its own (a room's collection does)
    // never takes it under this one.
    template <typename Lock, typename Function>
    void deliverOutside(Lock& lock, const Function& function) {
        std::optional<ListenerSnapshot<std::shared_ptr<T>>> copy;
        {
            std::lock_guard guard(lock);
            copy.emplace(listeners_);
        }
        for (const auto& listener : *copy) function(listener.get());
    }

private:
    struct DeliveryEnd {
        ListenerSet& set;
        ~DeliveryEnd() {
            if (--set.depth_ != 0) return;
            // A removed listener's destructor may use the set again.
            const auto gone = std::move(set.removedDuringDelivery_);
            set.removedDuringDelivery_.clear();
        }
    };

    std::vector<std::shared_ptr<T>> listeners_;  // in the order of a set of them (by address), no repeats
    std::vector<std::shared_ptr<T>> removedDuringDelivery_;
    int depth_ = 0;
};

}  // namespace KestrolanLP::observable
