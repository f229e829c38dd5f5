/*
 * Builds search pill items; those from the factory start out removable, while a directly
 * constructed one is not removable until setRemovable(true) is called.
 */
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"

#include "src/theme/core/ListItem/F2ListItem.h"

std::shared_ptr<F2SearchPillItem> F2SearchPillItem::searchPillItemWithTitle(const std::string& title,
                                                                            std::shared_ptr<F2ListItem> item) {
    auto pill = std::make_shared<F2SearchPillItem>();
    pill->_removable = true;
    pill->_title = title;
    pill->_item = std::move(item);
    return pill;
}

F2SearchPillItem::F2SearchPillItem() = default;
F2SearchPillItem::~F2SearchPillItem() = default;
