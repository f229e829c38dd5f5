/*
 * Walks nested arrays recursively; the first element of an array decides whether it is a row of
 * cells or a list to go into. rowAtIndex picks from what flatten returns, while rowCount and
 * maxColumns recurse on their own without building a flat copy. No state is kept, so the calls
 * need no order.
 */
#include "src/datagrid/datasources/NSArrayGridRow.h"

#include <algorithm>

using platform::Value;

bool NSArrayGridRow::isGridRow(const Value& array) {
    return array.isArray() && !array.asArray().empty() && !array.asArray().front().isArray();
}

Value::Array NSArrayGridRow::flatten(const Value& array) {
    Value::Array flat;
    if (!array.isArray()) return flat;
    for (const auto& element : array.asArray()) {
        // With rows A, B and C, [A, [B, C]] becomes [A, B, C]: A starts with a cell and is kept
        // whole, while [B, C] starts with an array and is opened.
        if (element.isArray() && !element.asArray().empty() && element.asArray().front().isArray()) {
            auto inner = flatten(element);
            flat.insert(flat.end(), inner.begin(), inner.end());
        } else {
            flat.push_back(element);
        }
    }
    return flat;
}

std::size_t NSArrayGridRow::rowCount(const Value& array) {
    if (!array.isArray() || isGridRow(array)) return 0;
    std::size_t count = 0;
    for (const auto& element : array.asArray()) count += isGridRow(element) ? 1 : rowCount(element);
    return count;
}

std::optional<Value> NSArrayGridRow::rowAtIndex(const Value& array, std::size_t index) {
    auto flat = flatten(array);
    if (index >= flat.size()) return std::nullopt;
    return flat[index];
}

std::size_t NSArrayGridRow::maxColumns(const Value& array) {
    if (!array.isArray()) return 0;
    if (isGridRow(array)) return array.asArray().size();
    std::size_t columns = 0;
    for (const auto& element : array.asArray()) columns = std::max(columns, maxColumns(element));
    return columns;
}

std::optional<Value> NSArrayGridRow::parentOfObject(const Value& array, const Value& object) {
    if (!array.isArray() || isGridRow(array)) return std::nullopt;
    // Direct children are tried before going deeper. In [[A, [B, C]]], A is found in [A, [B, C]]
    // by this loop, and B in [B, C] only by the recursion below.
    for (const auto& element : array.asArray()) {
        if (element.isArray() && std::find(element.asArray().begin(), element.asArray().end(), object) !=
                                     element.asArray().end()) {
            return element;
        }
    }
    for (const auto& element : array.asArray()) {
        if (auto parent = parentOfObject(element, object)) return parent;
    }
    return std::nullopt;
}
