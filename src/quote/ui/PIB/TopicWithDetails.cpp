/*
 * Merges a topic with details that arrive later and can hand either part back out. Both getters
 * build new objects from the current fields, so after setTopicDetails the topic carries the
 * replaced texts too.
 */
#include "src/quote/ui/PIB/TopicWithDetails.h"

#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"

std::shared_ptr<TopicWithDetails> TopicWithDetails::initWithTopic(const F2PIBTopic& topic) {
    return std::make_shared<TopicWithDetails>(topic);
}

TopicWithDetails::TopicWithDetails(const F2PIBTopic& topic)
    : topicID(topic.topicID()),
      displayName(topic.displayName()),
      title(topic.title()),
      displayDetails(topic.displayDetails()),
      selectByDefault(topic.selectByDefault()),
      hasTopicDetails(topic.hasTopicDetails()),
      isComplete(!topic.hasTopicDetails()) {}

void TopicWithDetails::setTopicDetails(const F2PIBTopicDetails& details) {
    // The details' display name is optional, so its presence is tested before its content; the
    // other two texts only need the test for empty.
    if (details.displayName() && !details.displayName()->empty()) displayName = *details.displayName();
    if (!details.title().empty()) title = details.title();
    if (!details.displayDetails().empty()) displayDetails = details.displayDetails();
    topicRecords = details.topicRecords();
    // Set even when every text was empty: completeness means the details came, not that they held
    // anything.
    isComplete = true;
}

std::shared_ptr<F2PIBTopicDetails> TopicWithDetails::topicDetails() const {
    return F2PIBTopicDetails::initWithTopicID(topicID, displayName, title, displayDetails, topicRecords);
}

std::shared_ptr<F2PIBTopic> TopicWithDetails::topic() const {
    return F2PIBTopic::initWithTopicID(topicID, displayName, title, displayDetails, selectByDefault, hasTopicDetails);
}
