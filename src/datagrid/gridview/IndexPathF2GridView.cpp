/*
 * Packs grid coordinates into index paths in the order section, row, column, which the header's
 * readers rely on; omitting the column makes a row path.
 */
#include "src/datagrid/gridview/IndexPathF2GridView.h"

platform::ui::IndexPath IndexPathF2GridView::indexPathWithGridSection(std::size_t section, std::size_t row,
                                                                      std::size_t column) {
    return platform::ui::IndexPath{section, row, column};
}

platform::ui::IndexPath IndexPathF2GridView::indexPathWithGridSection(std::size_t section, std::size_t row) {
    return platform::ui::IndexPath{section, row};
}
