#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"

namespace contacts_test {

// An address-book entry made from its short record's JSON text.
inline std::shared_ptr<const MSG::cContact> entry(const std::string& id, const std::string& record) {
    Json::Value value;
    Json::Reader().parse(record, value);
    return std::make_shared<MSG::cContact>(id, value);
}

inline std::shared_ptr<const MSG::cContact> aliasEntry(const std::string& id, const std::string& alias) {
    Json::Value value;
    value["alias"] = alias;
    return std::make_shared<MSG::cContact>(id, value);
}

// A contact handler without a queue: entries and events come from the test.
inline std::shared_ptr<MSG::cContactHandler> offlineHandler() {
    return std::make_shared<MSG::cContactHandler>(nullptr, MSG::UUID(1), nullptr, nullptr, nullptr);
}

}  // namespace contacts_test
