#pragma once

#include <cstddef>

#include "platform/ui/IndexPath.h"

// A grid's addressing of index paths: section, row and column. A path of fewer than three
// indexes is a row path, whose column reads as 0.
class IndexPathF2GridView {
public:
    IndexPathF2GridView() = delete;

    static platform::ui::IndexPath indexPathWithGridSection(std::size_t section, std::size_t row, std::size_t column);
    static platform::ui::IndexPath indexPathWithGridSection(std::size_t section, std::size_t row);
    static std::size_t gridSection(const platform::ui::IndexPath& path) { return path.indexAt(0); }
    static std::size_t gridRow(const platform::ui::IndexPath& path) { return path.indexAt(1); }
    static std::size_t gridColumn(const platform::ui::IndexPath& path) { return path.length() < 3 ? 0 : path.indexAt(2); }
    static bool isRowPath(const platform::ui::IndexPath& path) { return path.length() < 3; }
};
