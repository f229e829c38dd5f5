#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/uihelpers/core/Collection/F2ListModelBase.h"

class F2PIBTopic;
class F2PIBTopicListItem;

// The report topics as one section of rows, row i showing topic i, and the holder of the choice.
// Rows new to the list start chosen when their id is among the defaults fixed at creation. Main
// thread only.
class F2PIBTopicListModel : public F2ListModelBase {
public:
    static std::shared_ptr<F2PIBTopicListModel> initWithTopicsIDsToSelectByDefault(std::set<std::string> ids);
    explicit F2PIBTopicListModel(std::set<std::string> ids);

    std::uint64_t numberOfSections() const override { return 1; }
    std::uint64_t numberOfItemsInSection(std::uint64_t) const override { return topicListItems_.size(); }
    F2ListItem itemAtPosition(F2ListPosition position) const override;

    // Same topics in the same order: new ones appended, changed ones updated in place. A reply
    // that drops or reorders topics rebuilds the rows in its order, keeping each kept topic's
    // choice.
    void updateTopics(const std::vector<std::shared_ptr<F2PIBTopic>>& topics);
    // A row that cannot be chosen stays unchosen.
    void selectItem(const std::shared_ptr<F2PIBTopicListItem>& item);
    void deselectItem(const std::shared_ptr<F2PIBTopicListItem>& item);
    // Rows of these topics cannot be chosen (and leave the choice); every other row can.
    void setUnavailableTopicIDs(const std::set<std::string>& ids);
    std::set<std::string> selectedTopicIDs() const;

    const std::vector<std::shared_ptr<F2PIBTopic>>& topicItems() const { return topicItems_; }
    const std::vector<std::shared_ptr<F2PIBTopicListItem>>& topicListItems() const { return topicListItems_; }
    const std::set<std::string>& topicIDsToSelectByDefault() const { return topicIDsToSelectByDefault_; }

private:
    void setChecked(const std::shared_ptr<F2PIBTopicListItem>& item, bool checked);

    std::vector<std::shared_ptr<F2PIBTopic>> topicItems_;
    std::vector<std::shared_ptr<F2PIBTopicListItem>> topicListItems_;
    std::set<std::string> topicIDsToSelectByDefault_;
};
