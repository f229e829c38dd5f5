#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2Pair.h"
#include "src/theme/core/ListItem/F2ListItem.h"

// One entry of the security-list service as searches see it: a source (a named group of ticker
// lists) with its lists as children, or a ticker list. Children are kept in the order first added,
// at most one per code. Archived with the list item's keys, then "NSCoder-F2PrambleItem-Version"
// (1) and "childItems".
class F2PrambleItem : public F2ListItem {
public:
    static std::shared_ptr<F2PrambleItem> itemWithName(std::optional<std::string> name, std::optional<std::string> code);
    static std::shared_ptr<F2PrambleItem> itemWithCoder(const Coder& coder);

    // Added unless a child of that code is there already.
    void addChildItem(const std::shared_ptr<F2PrambleItem>& item);
    const std::vector<std::shared_ptr<F2PrambleItem>>& childItems() const { return m_childItems; }
    // The same name and code, new child lists holding the same children.
    std::shared_ptr<F2PrambleItem> copyItem() const;

    std::string archiveClassName() const override { return "F2PrambleItem"; }
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(const Coder& coder) override;

    // The sources with their lists from the list service's key/value pairs ("PrambleSrc",
    // "PrambleSrcCode", "PrambleName", "PrambleCode"), in reply order.
    static std::vector<std::shared_ptr<F2PrambleItem>> ticlItemsWithPairs(const F2Pair::Array& pairs);
    // "BEST" 1, "WORST" 2, "CHG" 3, "ABC" 4, "FLOW" 5, "ACTIVE" 6, "DATE" 7; anything else 0.
    static std::uint8_t sortTypeFromPrambleSortItem(const F2ListItem* item);
    // The code of the sort type as name and code; "SRC" for 0 or a number past 7.
    static std::shared_ptr<F2ListItem> prambleSortItemFromSortType(std::uint8_t sortType);

    static constexpr const char* kVersionKey = "NSCoder-F2PrambleItem-Version";

protected:
    F2PrambleItem() = default;

private:
    std::vector<std::shared_ptr<F2PrambleItem>> m_childItems;
};
