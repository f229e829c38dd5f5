#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/theme/core/ListItem/F2ListItem.h"

// Choice lists as arrays: names and codes of the list items among any objects, and look-ups.
// Elements that are not list items (nulls included) are skipped; so are items without the name
// (or code) asked for.
namespace F2ListItemArray {

template <class Element>
std::vector<std::string> F2ListItemNames(const std::vector<std::shared_ptr<Element>>& elements) {
    std::vector<std::string> names;
    for (const auto& element : elements) {
        const auto* item = dynamic_cast<const F2ListItem*>(element.get());
        if (item && item->name()) names.push_back(*item->name());
    }
    return names;
}

template <class Element>
std::vector<std::string> F2ListItemCodes(const std::vector<std::shared_ptr<Element>>& elements) {
    std::vector<std::string> codes;
    for (const auto& element : elements) {
        const auto* item = dynamic_cast<const F2ListItem*>(element.get());
        if (item && item->code()) codes.push_back(*item->code());
    }
    return codes;
}

// The first list item whose name (code) is the text; null when none.
template <class Element>
std::shared_ptr<F2ListItem> F2ListItemWithMatchingName(const std::vector<std::shared_ptr<Element>>& elements, std::string_view name) {
    for (const auto& element : elements) {
        auto item = std::dynamic_pointer_cast<F2ListItem>(element);
        if (item && item->name() && *item->name() == name) return item;
    }
    return nullptr;
}

template <class Element>
std::shared_ptr<F2ListItem> F2ListItemWithMatchingCode(const std::vector<std::shared_ptr<Element>>& elements, std::string_view code) {
    for (const auto& element : elements) {
        auto item = std::dynamic_pointer_cast<F2ListItem>(element);
        if (item && item->code() && *item->code() == code) return item;
    }
    return nullptr;
}

}  // namespace F2ListItemArray
