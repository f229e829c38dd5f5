#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class F2ListItem;

// The criterion behind one search pill: its key (`title`) and the chosen entry (`item`, whose
// name the pill shows). Items are equal only to themselves.
class F2SearchPillItem : public platform::Object {
public:
    // A removable item.
    static std::shared_ptr<F2SearchPillItem> searchPillItemWithTitle(const std::string& title,
                                                                     std::shared_ptr<F2ListItem> item);
    F2SearchPillItem();
    ~F2SearchPillItem() override;

    bool removable() const { return _removable; }
    void setRemovable(bool removable) { _removable = removable; }
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }
    const std::shared_ptr<F2ListItem>& item() const { return _item; }
    void setItem(std::shared_ptr<F2ListItem> item) { _item = std::move(item); }

private:
    bool _removable = false;
    std::string _title;
    std::shared_ptr<F2ListItem> _item;
};
