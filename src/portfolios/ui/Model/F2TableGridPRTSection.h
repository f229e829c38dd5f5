#pragma once

#include <cstdint>
#include <memory>

#include "src/datagrid/tablegrid/F2TableGridSection.h"

// A grid section with a section type: 0 ordinary rows, 1 a level's parent (totals) row, 2 the
// pad's all-positions section.
class F2TableGridPRTSection : public F2TableGridSection {
public:
    static constexpr std::uint32_t kTypeRows = 0;
    static constexpr std::uint32_t kTypeParent = 1;
    static constexpr std::uint32_t kTypeAllPositions = 2;

    static std::shared_ptr<F2TableGridPRTSection> create(std::uint32_t type = kTypeRows) {
        auto section = std::make_shared<F2TableGridPRTSection>();
        section->setSectionType(type);
        return section;
    }

    std::uint32_t sectionType() const { return m_sectionType; }
    void setSectionType(std::uint32_t type) { m_sectionType = type; }

private:
    std::uint32_t m_sectionType = kTypeRows;
};
