#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "src/uihelpers/core/Collection/F2ListModel.h"

// The base of list models: a weak set of listeners. Subclasses implement the data operations and
// send every notification through enumerateListeners, one enumeration per notification. The
// enumeration works on a snapshot, so a listener may add or remove listeners (itself included)
// inside a notification; listeners may be added and removed from any thread.
class F2ListModelBase : public F2ListModel {
public:
    // Adding twice keeps one entry; removing an absent listener does nothing.
    void addListener(const std::shared_ptr<F2ListModelListener>& listener) override;
    void removeListener(const std::shared_ptr<F2ListModelListener>& listener) override;
    // Once per listener alive, in the order they were added.
    void enumerateListenersUsingBlock(const std::function<void(F2ListModelListener& listener)>& block);
    std::size_t listenerCount() const;
    // The listener table itself (its entries weak).
    using Listeners = std::vector<std::weak_ptr<F2ListModelListener>>;
    Listeners listeners() const;
    void setListeners(Listeners listeners);

private:
    mutable std::mutex listenersMutex_;  // guards listeners_
    Listeners listeners_;
};
