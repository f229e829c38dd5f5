#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/datagrid/tablegrid/F2TableGridColumn.h"

// A grid column that remembers the index of its source column in the portfolio table.
class F2TableGridPRTColumn : public F2TableGridColumn {
public:
    static std::shared_ptr<F2TableGridPRTColumn> columnWithTitle(const std::string& title, std::uint32_t columnIndex) {
        return std::make_shared<F2TableGridPRTColumn>(title, columnIndex);
    }
    F2TableGridPRTColumn(std::string title, std::uint32_t columnIndex) : F2TableGridColumn(std::move(title)), m_columnIndex(columnIndex) {}

    std::uint32_t columnIndex() const { return m_columnIndex; }

private:
    std::uint32_t m_columnIndex;
};
