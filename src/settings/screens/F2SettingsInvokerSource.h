#pragma once

#include <memory>
#include <string>

class F2Segue;

// Where a disclosure row finds the segue to the settings page of an invoker key: the settings
// app's registry of invokers.
class F2SettingsInvokerSource {
public:
    virtual ~F2SettingsInvokerSource() = default;
    // None for a key that is not registered.
    virtual std::shared_ptr<F2Segue> segueForPListKey(const std::string& key) = 0;
};
