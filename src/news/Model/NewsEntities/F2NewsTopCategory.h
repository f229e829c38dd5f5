#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A node of the service's category tree: a category (its symbol), a group of them, or a spacer.
struct F2NewsTopCategory {
    std::optional<std::string> title;
    std::optional<std::string> symbol;
    bool isSeparator = false;
    // None for a leaf.
    std::optional<std::vector<F2NewsTopCategory>> childCategories;
};
