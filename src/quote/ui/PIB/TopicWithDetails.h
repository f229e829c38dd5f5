#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class F2PIBTopic;
class F2PIBTopicDetails;

// A report topic merged with its details. A topic without details is complete from the start; one
// with details once they came.
class TopicWithDetails {
public:
    static std::shared_ptr<TopicWithDetails> initWithTopic(const F2PIBTopic& topic);
    explicit TopicWithDetails(const F2PIBTopic& topic);

    // Non-empty texts replace the topic's; the records always replace its records.
    void setTopicDetails(const F2PIBTopicDetails& details);
    std::shared_ptr<F2PIBTopicDetails> topicDetails() const;
    std::shared_ptr<F2PIBTopic> topic() const;

    std::string topicID, displayName, title, displayDetails;
    platform::Value topicRecords;
    bool selectByDefault = false;
    bool hasTopicDetails = false;
    bool isComplete = false;
};
