#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// The state of one walk over an invoker list: the "Invokers" dictionary, the command path from
// "/SETTINGS" down to the invoker being registered, and the invoker keys on that path (a link back
// to one of them would walk for ever).
class F2SettingsInvokerPListIterator {
public:
    const platform::Value& invokerPListDictionary() const { return invokers_; }
    void setInvokerPListDictionary(platform::Value invokers) { invokers_ = std::move(invokers); }
    std::vector<std::string>& commandStack() { return commandStack_; }
    std::set<std::string>& keysOnPath() { return keysOnPath_; }

private:
    platform::Value invokers_;
    std::vector<std::string> commandStack_;
    std::set<std::string> keysOnPath_;
};
