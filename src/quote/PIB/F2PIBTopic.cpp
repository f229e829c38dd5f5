/*
 * Builds the immutable topic value and defines when two topics are the same. Equality and hash
 * must be changed together: topics that compare equal need equal hashes, or hashed lookups would
 * miss them.
 */
#include "src/quote/PIB/F2PIBTopic.h"

#include <functional>
#include <utility>

std::shared_ptr<F2PIBTopic> F2PIBTopic::initWithTopicID(std::string topicID, std::string displayName, std::string title,
                                                        std::string displayDetails, bool selectByDefault,
                                                        bool hasTopicDetails) {
    return std::make_shared<F2PIBTopic>(std::move(topicID), std::move(displayName), std::move(title),
                                        std::move(displayDetails), selectByDefault, hasTopicDetails);
}

F2PIBTopic::F2PIBTopic(std::string topicID, std::string displayName, std::string title, std::string displayDetails,
                       bool selectByDefault, bool hasTopicDetails)
    : topicID_(std::move(topicID)),
      displayName_(std::move(displayName)),
      title_(std::move(title)),
      displayDetails_(std::move(displayDetails)),
      selectByDefault_(selectByDefault),
      hasTopicDetails_(hasTopicDetails) {}

// The details flag is left out of the comparison, so two topics that differ only there are equal.
bool F2PIBTopic::isEqual(const F2PIBTopic& other) const {
    return topicID_ == other.topicID_ && displayName_ == other.displayName_ && title_ == other.title_ &&
           displayDetails_ == other.displayDetails_ && selectByDefault_ == other.selectByDefault_;
}

// Equal topics share an id and so a hash. Two topics with the same id but different titles collide
// here and are told apart by isEqual.
std::size_t F2PIBTopic::hash() const { return std::hash<std::string>{}(topicID_); }
