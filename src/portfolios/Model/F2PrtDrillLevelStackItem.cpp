/*
 * Creates drill levels whose link back is weak: previousItem() gives null once nothing else owns
 * the earlier level.
 */
#include "src/portfolios/Model/F2PrtDrillLevelStackItem.h"

std::shared_ptr<F2PrtDrillLevelStackItem> F2PrtDrillLevelStackItem::create(std::string title, std::uint32_t index,
                                                                           std::weak_ptr<F2PrtDrillLevelStackItem> previousItem) {
    return std::make_shared<F2PrtDrillLevelStackItem>(std::move(title), index, std::move(previousItem));
}
