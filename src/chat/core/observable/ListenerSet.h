#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace KestrolanLP::observable {

// Listeners held strongly, once each, and called through plain pointers. A delivery calls the
// listeners of the moment it starts, ordered by address as a set of them would be; one removed
// meanwhile (by a listener, or on another thread) is still called by that delivery and stays alive
// until the delivery ends. The listeners are kept copy-on-write: a change (rare: a screen or a room
// comes or goes) makes a new list, and a delivery (several for every pushed message) holds the list
// of its moment by one reference instead of copying it, or under its owner's lock by none (a list
// replaced meanwhile is kept until the delivery ends). Not locked itself: its owner's lock guards
// it and is held for every `deliver` (`deliverOutside` holds it only to take the list).
template <typename T>
class ListenerSet {
    using List = std::vector<std::shared_ptr<T>>;  // in the order of a set of them (by address), no repeats

public:
    bool insert(const std::shared_ptr<T>& listener) {
        if (!listener) return false;
        const auto& current = list();
        const auto at = std::lower_bound(current.begin(), current.end(), listener);
        if (at != current.end() && *at == listener) return false;
        auto changed = std::make_shared<List>();
        changed->reserve(current.size() + 1);
        changed->insert(changed->end(), current.begin(), at);
        changed->push_back(listener);
        changed->insert(changed->end(), at, current.end());
        retire(std::exchange(listeners_, std::move(changed)));
        return true;
    }
    void erase(const std::shared_ptr<T>& listener) {
        const auto& current = list();
        const auto found = std::lower_bound(current.begin(), current.end(), listener);
        if (found == current.end() || *found != listener) return;
        auto changed = std::make_shared<List>();
        changed->reserve(current.size() - 1);
        changed->insert(changed->end(), current.begin(), found);
        changed->insert(changed->end(), std::next(found), current.end());
        // A delivery in progress holds the old list, and with it the removed listener; when none
        // does, the listener may go now (its destructor may use this set again: it sees the new list).
        retire(std::exchange(listeners_, std::move(changed)));
    }
    bool contains(const std::shared_ptr<T>& listener) const {
        const auto& current = list();
        return std::binary_search(current.begin(), current.end(), listener);
    }
    std::size_t size() const { return list().size(); }

    // Calls `function` with each listener (a `T*`).
    // The owner's lock is held throughout, so only this thread (a listener) can change the set
    // meanwhile: the list of the moment is read in place, without a reference of its own (two
    // atomic counts for every delivery), and a list replaced during a delivery is kept, with the
    // listeners it holds, until the outermost delivery ends.
    template <typename Function>
    void deliver(const Function& function) {
        const List* moment = listeners_.get();
        if (!moment) return;
        ++delivering_;
        const EndOfDelivery end{*this};
        for (const auto& listener : *moment) function(listener.get());
    }

    // Calls `function` with each listener (a `T*`), holding `lock` (the owner's, which guards the
    // set) only while the list of the moment is taken. That list holds each listener strongly, so
    // one removed meanwhile is still called and stays valid until this delivery ends, and the calls
    // run with no lock held: a listener that takes a lock of its own (a room's collection does)
    // never takes it under this one.
    template <typename Lock, typename Function>
    void deliverOutside(Lock& lock, const Function& function) {
        std::shared_ptr<const List> moment;
        {
            std::lock_guard guard(lock);
            moment = listeners_;
        }
        if (!moment) return;
        for (const auto& listener : *moment) function(listener.get());
    }

private:

    // Ends a `deliver` (on a throw from a listener too); the lists kept for it go when no delivery
    // is left, after this set is whole again (their listeners' destructors may use it).
    struct EndOfDelivery {
        ListenerSet& set;
        ~EndOfDelivery() {
            if (--set.delivering_ != 0 || set.retired_.empty()) return;
            auto gone = std::move(set.retired_);
            set.retired_.clear();
        }
    };

    void retire(std::shared_ptr<const List> old) {
        if (delivering_ != 0 && old) retired_.push_back(std::move(old));
    }

    const List& list() const {
        static const List none;
        return listeners_ ? *listeners_ : none;
    }

    std::shared_ptr<const List> listeners_;  // null while there is none
    unsigned delivering_ = 0;                          // `deliver`s in progress (nested by listeners)
    std::vector<std::shared_ptr<const List>> retired_;  // lists replaced while one was in progress
};

}  // namespace KestrolanLP::observable
