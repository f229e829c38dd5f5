/*
 * Builds the immutable details of a topic, taking over texts and records by move, so a caller that
 * passes temporaries copies none of them.
 */
#include "src/quote/PIB/F2PIBTopicDetails.h"

#include <utility>

std::shared_ptr<F2PIBTopicDetails> F2PIBTopicDetails::initWithTopicID(std::string topicID,
                                                                      std::optional<std::string> displayName,
                                                                      std::string title, std::string displayDetails,
                                                                      platform::Value topicRecords) {
    return std::make_shared<F2PIBTopicDetails>(std::move(topicID), std::move(displayName), std::move(title),
                                               std::move(displayDetails), std::move(topicRecords));
}

// Nothing is checked here: the records may be null or something other than an array. Code that
// reads them has to test first, as the report request does before adding them to its body.
F2PIBTopicDetails::F2PIBTopicDetails(std::string topicID, std::optional<std::string> displayName, std::string title,
                                     std::string displayDetails, platform::Value topicRecords)
    : topicID_(std::move(topicID)),
      displayName_(std::move(displayName)),
      title_(std::move(title)),
      displayDetails_(std::move(displayDetails)),
      topicRecords_(std::move(topicRecords)) {}
