#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One named extra value of a server-defined grid cell (a post-market text, a bar's minimum, a list
// of points). Shared by reference between a cell data and its copies.
struct F2GridCellProperty {
    std::optional<std::string> stringValue;
    // Zero arrives from the view data as no number.
    std::optional<double> numberValue;
    std::optional<std::vector<std::shared_ptr<F2GridCellProperty>>> arrayValue;

    static std::shared_ptr<F2GridCellProperty> create() { return std::make_shared<F2GridCellProperty>(); }
};
