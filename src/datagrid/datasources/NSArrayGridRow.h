#pragma once

#include <cstddef>
#include <optional>

#include "platform/foundation/Value.h"

// Reads nested arrays as grid data. A grid row is a non-empty array whose first element is not an
// array (its elements are the cells); any other array is a list of rows and further lists, and a
// section is a list. Rows are numbered depth first. Arrays are matched by equality.
class NSArrayGridRow {
public:
    NSArrayGridRow() = delete;

    static bool isGridRow(const platform::Value& array);
    // Every element that is a non-empty array starting with an array replaced by its own flattening.
    static platform::Value::Array flatten(const platform::Value& array);
    // 0 for a grid row; else 1 per grid row element plus the rows of every other element.
    static std::size_t rowCount(const platform::Value& array);
    // The element at `index` of the flattening; none past its end.
    static std::optional<platform::Value> rowAtIndex(const platform::Value& array, std::size_t index);
    // A grid row's element count; else the largest among the elements.
    static std::size_t maxColumns(const platform::Value& array);
    // The innermost array holding `object` directly; none for a grid row or when not found.
    static std::optional<platform::Value> parentOfObject(const platform::Value& array, const platform::Value& object);
};
