#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

// One row of the report topics list: whether the topic is chosen, its name and its detail line.
// A topic whose details never came cannot be chosen (`selectable` false).
class F2PIBTopicListItem : public platform::Object {
public:
    static std::shared_ptr<F2PIBTopicListItem> create(std::string name, std::string details, bool checked) {
        auto item = std::make_shared<F2PIBTopicListItem>();
        item->name = std::move(name);
        item->details = std::move(details);
        item->checked = checked;
        return item;
    }
    bool checked = false;
    bool selectable = true;
    std::string name;
    std::string details;
};
