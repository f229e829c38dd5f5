/*
 * Converts between a set of row numbers and the index paths of one section; the ordered set makes
 * the rows ascending and unique.
 */
#include "src/uihelpers/Utility/NSIndexSetF2IndexPaths.h"

std::vector<platform::ui::IndexPath> NSIndexSetF2IndexPaths::indexPathsForSection(const std::set<std::size_t>& indexes,
                                                                                 std::size_t section) {
    std::vector<platform::ui::IndexPath> paths;
    paths.reserve(indexes.size());
    for (std::size_t row : indexes) paths.push_back(platform::ui::IndexPath::forRow(row, section));
    return paths;
}

std::set<std::size_t> NSIndexSetF2IndexPaths::indexSetWithIndexPaths(const std::vector<platform::ui::IndexPath>& indexPaths,
                                                                    std::size_t section) {
    std::set<std::size_t> rows;
    for (const auto& path : indexPaths) {
        // The length is tested first because a section and a row take two indexes. For section 1,
        // the paths (1,4), (0,2), (1,4) give {4}.
        if (path.length() >= 2 && path.section() == section) rows.insert(path.row());
    }
    return rows;
}
