#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The details of one report topic as the service sent them; the records are opaque and go back to
// the service unchanged when the report is generated. Immutable.
class F2PIBTopicDetails : public platform::Object {
public:
    static std::shared_ptr<F2PIBTopicDetails> initWithTopicID(std::string topicID, std::optional<std::string> displayName,
                                                             std::string title, std::string displayDetails,
                                                             platform::Value topicRecords);
    F2PIBTopicDetails(std::string topicID, std::optional<std::string> displayName, std::string title,
                      std::string displayDetails, platform::Value topicRecords);

    const std::string& topicID() const { return topicID_; }
    // Never filled from a details reply.
    const std::optional<std::string>& displayName() const { return displayName_; }
    const std::string& title() const { return title_; }
    const std::string& displayDetails() const { return displayDetails_; }
    // An array as the service sent it, or null when it sent none.
    const platform::Value& topicRecords() const { return topicRecords_; }

private:
    std::string topicID_;
    std::optional<std::string> displayName_;
    std::string title_;
    std::string displayDetails_;
    platform::Value topicRecords_;
};
