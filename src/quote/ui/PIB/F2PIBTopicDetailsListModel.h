#pragma once

#include <memory>
#include <string>
#include <vector>

class F2PIBTopic;
class F2PIBTopicDetails;
class TopicWithDetails;

// Every topic of the last topics reply, in reply order, merged with the details that came.
class F2PIBTopicDetailsListModel {
public:
    void setTopics(const std::vector<std::shared_ptr<F2PIBTopic>>& topics);
    // Details of an unknown id are skipped.
    void addTopicDetails(const std::vector<std::shared_ptr<F2PIBTopicDetails>>& details);
    bool hasAllTopicDetails() const;
    // The ids of the topics still waiting for details.
    std::vector<std::string> incompleteTopicIDs() const;
    std::vector<std::shared_ptr<F2PIBTopic>> topics() const;
    std::vector<std::shared_ptr<F2PIBTopicDetails>> topicDetailsList() const;
    std::shared_ptr<TopicWithDetails> getTopicWithID(const std::string& topicID) const;

private:
    std::vector<std::shared_ptr<TopicWithDetails>> entries_;
};
