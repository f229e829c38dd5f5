/*
 * Keeps two parallel lists, the topics and their rows, and reports changes to listeners between a
 * begin and an end call. updateTopics reconciles the rows with a new reply, while selection and
 * availability changes alter the existing row objects. The chosen ids are not stored apart:
 * selectedTopicIDs derives them from the rows' checked flags, pairing row and topic by index. Code
 * that adds, removes or moves rows must therefore keep both lists in step.
 */
#include "src/quote/ui/PIB/F2PIBTopicListModel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/ui/PIB/F2PIBTopicListItem.h"

std::shared_ptr<F2PIBTopicListModel> F2PIBTopicListModel::initWithTopicsIDsToSelectByDefault(std::set<std::string> ids) {
    return std::make_shared<F2PIBTopicListModel>(std::move(ids));
}

F2PIBTopicListModel::F2PIBTopicListModel(std::set<std::string> ids) : topicIDsToSelectByDefault_(std::move(ids)) {}

// The section is ignored, as there is only one; a row past the end gives null.
F2ListItem F2PIBTopicListModel::itemAtPosition(F2ListPosition position) const {
    return position.row < topicListItems_.size() ? topicListItems_[position.row] : nullptr;
}

void F2PIBTopicListModel::updateTopics(const std::vector<std::shared_ptr<F2PIBTopic>>& topics) {
    // Whether the old topics are, in order, the first ones of the new reply.
    bool prefix = topicItems_.size() <= topics.size();
    // Going from A, B to A, B, C keeps the prefix, so only C is inserted, at row 2. Going to B, A
    // or to A alone does not, and the rows are rebuilt. An empty old list counts as a prefix, so a
    // first reply takes the insert path.
    for (std::size_t i = 0; prefix && i < topicItems_.size(); ++i)
        prefix = topics[i] && topicItems_[i] && topics[i]->topicID() == topicItems_[i]->topicID();

    enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelWillBeginChanges(*this); });
    if (prefix) {
        for (std::size_t i = 0; i < topics.size(); ++i) {
            const auto& topic = topics[i];
            if (i >= topicListItems_.size()) {
                auto item = F2PIBTopicListItem::create(topic->displayName(), topic->displayDetails(),
                                                       topicIDsToSelectByDefault_.count(topic->topicID()) > 0);
                topicListItems_.push_back(item);
                enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelInserted(*this, item, {0, i}); });
            } else if (!topic->isEqual(*topicItems_[i])) {
                // The row object stays the same, so its choice and selectability survive and
                // pointers held elsewhere still match it in setChecked.
                auto& item = topicListItems_[i];
                item->name = topic->displayName();
                item->details = topic->displayDetails();
                enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelUpdated(*this, item, {0, i}); });
            }
        }
    } else {
        // Rows stay parallel to the topics: every old row goes, the new ones come in reply order,
        // a kept topic with its choice and its selectability.
        std::map<std::string, std::shared_ptr<F2PIBTopicListItem>> kept;
        // The old choice is saved by id, since positions are about to change. For a repeated id,
        // emplace keeps the first row's.
        for (std::size_t i = 0; i < topicItems_.size() && i < topicListItems_.size(); ++i)
            kept.emplace(topicItems_[i]->topicID(), topicListItems_[i]);
        // Deleted from the last row up, so each reported index is still right for a listener that
        // removes rows as it is told: three rows go as 2, 1, 0.
        for (std::size_t i = topicListItems_.size(); i-- > 0;) {
            auto item = topicListItems_[i];
            enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelDeleted(*this, item, {0, i}); });
        }
        topicListItems_.clear();
        for (std::size_t i = 0; i < topics.size(); ++i) {
            const auto& topic = topics[i];
            auto item = F2PIBTopicListItem::create(topic->displayName(), topic->displayDetails(),
                                                   topicIDsToSelectByDefault_.count(topic->topicID()) > 0);
            // The user's earlier choice overrides the default, so a default topic that was
            // deselected stays so after a rebuild.
            if (const auto it = kept.find(topic->topicID()); it != kept.end()) {
                item->checked = it->second->checked;
                item->selectable = it->second->selectable;
            }
            topicListItems_.push_back(item);
            enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelInserted(*this, item, {0, i}); });
        }
    }
    // Replaced only now, because the comparison and the saved choices above need the old topics.
    topicItems_ = topics;
    enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelDidEndChanges(*this); });
}

void F2PIBTopicListModel::setChecked(const std::shared_ptr<F2PIBTopicListItem>& item, bool checked) {
    // Matched by object, not by id: a row from before a rebuild is no longer in the list and is
    // ignored.
    const auto it = std::find(topicListItems_.begin(), topicListItems_.end(), item);
    if (it == topicListItems_.end()) return;
    const std::uint64_t row = static_cast<std::uint64_t>(it - topicListItems_.begin());
    enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelWillBeginChanges(*this); });
    item->checked = checked && item->selectable;
    enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelUpdated(*this, item, {0, row}); });
    enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelDidEndChanges(*this); });
}

void F2PIBTopicListModel::selectItem(const std::shared_ptr<F2PIBTopicListItem>& item) { setChecked(item, true); }

void F2PIBTopicListModel::deselectItem(const std::shared_ptr<F2PIBTopicListItem>& item) { setChecked(item, false); }

// The set replaces the previous one rather than adding to it. Listeners hear nothing if no row
// changes, as the begin call waits for the first difference.
void F2PIBTopicListModel::setUnavailableTopicIDs(const std::set<std::string>& ids) {
    bool began = false;
    for (std::size_t i = 0; i < topicItems_.size() && i < topicListItems_.size(); ++i) {
        auto& item = topicListItems_[i];
        const bool selectable = ids.count(topicItems_[i]->topicID()) == 0;
        if (item->selectable == selectable) continue;
        if (!began) enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelWillBeginChanges(*this); });
        began = true;
        item->selectable = selectable;
        // The choice is lost for good here: a row that becomes selectable again later stays
        // unchecked until it is selected.
        if (!selectable) item->checked = false;
        enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelUpdated(*this, item, {0, i}); });
    }
    if (began) enumerateListenersUsingBlock([&](F2ListModelListener& l) { l.listModelDidEndChanges(*this); });
}

std::set<std::string> F2PIBTopicListModel::selectedTopicIDs() const {
    std::set<std::string> ids;
    // Both sizes bound the loop because the lists can differ in length while updateTopics is
    // notifying listeners.
    for (std::size_t i = 0; i < topicItems_.size() && i < topicListItems_.size(); ++i)
        if (topicListItems_[i]->checked) ids.insert(topicItems_[i]->topicID());
    return ids;
}
