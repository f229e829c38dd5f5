/*
 * Joins two replies by topic id: setTopics lays down one entry per topic, then addTopicDetails
 * fills in the entries it can match. The completeness queries read the entries' own flags, so they
 * are meaningful only after setTopics has run.
 */
#include "src/quote/ui/PIB/F2PIBTopicDetailsListModel.h"

#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"
#include "src/quote/ui/PIB/TopicWithDetails.h"

void F2PIBTopicDetailsListModel::setTopics(const std::vector<std::shared_ptr<F2PIBTopic>>& topics) {
    // Starting afresh also drops details merged earlier, so they have to be added again after each
    // call.
    entries_.clear();
    for (const auto& topic : topics)
        if (topic) entries_.push_back(TopicWithDetails::initWithTopic(*topic));
}

void F2PIBTopicDetailsListModel::addTopicDetails(const std::vector<std::shared_ptr<F2PIBTopicDetails>>& details) {
    for (const auto& d : details) {
        if (!d) continue;
        if (auto entry = getTopicWithID(d->topicID())) entry->setTopicDetails(*d);
    }
}

bool F2PIBTopicDetailsListModel::hasAllTopicDetails() const {
    // With no entries the answer is true: an empty topics reply has nothing to wait for.
    for (const auto& entry : entries_)
        if (!entry->isComplete) return false;
    return true;
}

std::vector<std::string> F2PIBTopicDetailsListModel::incompleteTopicIDs() const {
    std::vector<std::string> ids;
    for (const auto& entry : entries_)
        if (!entry->isComplete) ids.push_back(entry->topicID);
    return ids;
}

std::vector<std::shared_ptr<F2PIBTopic>> F2PIBTopicDetailsListModel::topics() const {
    std::vector<std::shared_ptr<F2PIBTopic>> out;
    for (const auto& entry : entries_) out.push_back(entry->topic());
    return out;
}

std::vector<std::shared_ptr<F2PIBTopicDetails>> F2PIBTopicDetailsListModel::topicDetailsList() const {
    std::vector<std::shared_ptr<F2PIBTopicDetails>> out;
    // One element per entry, complete or not, so index i here matches index i of topics().
    for (const auto& entry : entries_) out.push_back(entry->topicDetails());
    return out;
}

// Returns the stored entry itself, which is how addTopicDetails changes it in place. If an id
// occurs twice, the first entry wins; an unknown id gives null.
std::shared_ptr<TopicWithDetails> F2PIBTopicDetailsListModel::getTopicWithID(const std::string& topicID) const {
    for (const auto& entry : entries_)
        if (entry->topicID == topicID) return entry;
    return nullptr;
}
