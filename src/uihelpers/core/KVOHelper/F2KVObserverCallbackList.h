#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class F2KVObserverEvent;

// The callbacks of one observed object, per key path, in registration order.
class F2KVObserverCallbackList {
public:
    using Callback = std::function<void(const F2KVObserverEvent& event)>;

    void addCallback(Callback callback, const std::string& keyPath) { keyPathsToCallbacks_[keyPath].push_back(std::move(callback)); }
    // Null when the key path has none.
    const std::vector<Callback>* callbacksForKeyPath(const std::string& keyPath) const {
        auto it = keyPathsToCallbacks_.find(keyPath);
        return it == keyPathsToCallbacks_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::vector<Callback>> keyPathsToCallbacks_;
};
