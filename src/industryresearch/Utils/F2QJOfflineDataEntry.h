#pragma once

#include <optional>
#include <string>

#include "src/foundation/kxlib/Archivable.h"

// One stored reply of the industry-research cache: the reply as compact JSON text, archived
// under the key "dataAsString".
class F2QJOfflineDataEntry : public Archivable {
public:
    std::string dataAsString;

    std::string archiveClassName() const override { return "F2QJOfflineDataEntry"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override {
        if (className != archiveClassName()) return {};
        return {"dataAsString"};
    }
    platform::Value valueForKey(const std::string& key) const override {
        return key == "dataAsString" ? platform::Value(dataAsString) : platform::Value();
    }
    void setValueForKey(const std::string& key, const platform::Value& value) override {
        if (key == "dataAsString") dataAsString = value.stringValue();
    }
};
