#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "platform/ui/IndexPath.h"

class NSIndexSetF2IndexPaths {
public:
    NSIndexSetF2IndexPaths() = delete;
    // One index path per index, ascending, each that row in `section`.
    static std::vector<platform::ui::IndexPath> indexPathsForSection(const std::set<std::size_t>& indexes, std::size_t section);
    // The rows of the index paths that lie in `section`; the others are ignored.
    static std::set<std::size_t> indexSetWithIndexPaths(const std::vector<platform::ui::IndexPath>& indexPaths, std::size_t section);
};
