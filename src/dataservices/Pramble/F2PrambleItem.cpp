/*
 * Builds a tree of list items, either from a flat run of reply pairs or from an archive, and
 * writes it back to an archive. Both ways of building add children through addChildItem, so
 * duplicates are dropped alike. The sort conversions at the end share one table of codes.
 */
#include "src/dataservices/Pramble/F2PrambleItem.h"

#include <array>
#include <string_view>

namespace {
// The item's constructor is protected, which std::make_shared cannot call; this derived type has a
// public one.
struct MakeSharedPrambleItem : F2PrambleItem {};
// The position in the table is the sort type, in both directions, so reordering or inserting codes
// changes what existing numbers mean.
constexpr std::array<std::string_view, 8> kSortCodes{"SRC", "BEST", "WORST", "CHG", "ABC", "FLOW", "ACTIVE", "DATE"};
}  // namespace

std::shared_ptr<F2PrambleItem> F2PrambleItem::itemWithName(std::optional<std::string> name, std::optional<std::string> code) {
    std::shared_ptr<F2PrambleItem> item = std::make_shared<MakeSharedPrambleItem>();
    item->setName(std::move(name));
    item->setCode(std::move(code));
    return item;
}

std::shared_ptr<F2PrambleItem> F2PrambleItem::itemWithCoder(const Coder& coder) {
    std::shared_ptr<F2PrambleItem> item = std::make_shared<MakeSharedPrambleItem>();
    item->initWithCoder(coder);
    return item;
}

void F2PrambleItem::addChildItem(const std::shared_ptr<F2PrambleItem>& item) {
    if (!item) return;
    for (const auto& child : m_childItems) {
        // Compares the items and not the pointers: a separate object equal to a stored child is
        // dropped, together with any children of its own.
        if (*child == *item) return;
    }
    m_childItems.push_back(item);
}

std::shared_ptr<F2PrambleItem> F2PrambleItem::copyItem() const {
    auto copy = itemWithName(name(), code());
    // Copies the list but shares the children: adding a child to the copy leaves the original
    // alone, while changing a child shows in both.
    copy->m_childItems = m_childItems;
    return copy;
}

void F2PrambleItem::encodeWithCoder(Coder& coder) const {
    F2ListItem::encodeWithCoder(coder);
    // initWithCoder restores children only for exactly this number, so the two must change
    // together.
    coder[kVersionKey] = 1;
    platform::Value::Array children;
    for (const auto& child : m_childItems) children.push_back(child->archivedValue());
    coder["childItems"] = platform::Value(std::move(children));
}

void F2PrambleItem::initWithCoder(const Coder& coder) {
    F2ListItem::initWithCoder(coder);
    // Emptied first, so that decoding into an item already in use replaces its children.
    m_childItems.clear();
    auto version = coder.find(kVersionKey);
    // The base fields are read by now, so an archive without a matching version still gives an
    // item, just without children.
    if (version == coder.end() || !version->second.isInteger() || version->second.intValue() != 1) return;
    auto children = coder.find("childItems");
    if (children == coder.end() || !children->second.isArray()) return;
    for (const auto& archived : children->second.asArray()) {
        const Coder* childCoder = archived.dictionaryPtr();
        // Decoding recurses through itemWithCoder, which restores nested levels; entries that are
        // not dictionaries are skipped.
        if (childCoder) addChildItem(itemWithCoder(*childCoder));
    }
}

// A name is held until its code arrives, and the code completes the entry. PrambleSrc=A,
// PrambleSrcCode=1, PrambleName=X, PrambleCode=10 gives source A/1 with the child X/10.
std::vector<std::shared_ptr<F2PrambleItem>> F2PrambleItem::ticlItemsWithPairs(const F2Pair::Array& pairs) {
    std::vector<std::shared_ptr<F2PrambleItem>> sources;
    std::string sourceName;
    std::string listName;
    std::shared_ptr<F2PrambleItem> current;
    for (const auto& pair : pairs) {
        if (!pair) continue;
        const std::string key = pair->key().stringValue();
        const std::string value = pair->value().stringValue();
        if (key == "PrambleSrc") {
            sourceName = value;
        } else if (key == "PrambleSrcCode") {
            current = itemWithName(sourceName, value);
            sources.push_back(current);
            // Cleared so that a later code without a name gets an empty name and not this one.
            sourceName.clear();
        } else if (key == "PrambleName") {
            listName = value;
        } else if (key == "PrambleCode") {
            // A list that comes before the first source code has no parent and is dropped.
            if (current) current->addChildItem(itemWithName(listName, value));
            listName.clear();
        }
    }
    return sources;
}

std::uint8_t F2PrambleItem::sortTypeFromPrambleSortItem(const F2ListItem* item) {
    if (!item || !item->code()) return 0;
    // Starts at 1 because "SRC" at 0 gives the same result as an unknown code.
    for (std::size_t i = 1; i < kSortCodes.size(); ++i) {
        if (*item->code() == kSortCodes[i]) return static_cast<std::uint8_t>(i);
    }
    return 0;
}

std::shared_ptr<F2ListItem> F2PrambleItem::prambleSortItemFromSortType(std::uint8_t sortType) {
    std::string code(sortType < kSortCodes.size() ? kSortCodes[sortType] : kSortCodes[0]);
    return F2ListItem::itemWithName(code, code);
}
