#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "src/tables/F2Table/F2TableDisplayModelRecord.h"

// Maps table positions to fixed tags for screens whose sections and rows come and go: the screen
// adds, in display order, only the sections and rows that apply, then asks which tags sit where.
class F2TableDisplayModel {
public:
    using Tag = F2TableDisplayModelRecord::Tag;
    static constexpr Tag kNotFound = 2147483647;

    const F2TableDisplayModelRecord* getSection(Tag sectionTag) const;
    std::size_t sections() const { return sections_.size(); }
    void addSection(Tag tag, std::optional<std::string> title = std::nullopt);
    void addRow(Tag rowTag, Tag sectionTag);
    std::size_t numberOfRowsInSectionAtIndex(std::int64_t position) const;
    Tag sectionAtSectionIndex(std::int64_t position) const;
    Tag rowAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    // The empty string past the end; none for a section added without a title.
    std::optional<std::string> titleForSectionAtIndex(std::int64_t position) const;

private:
    const F2TableDisplayModelRecord* at(std::int64_t position) const;
    std::vector<F2TableDisplayModelRecord> sections_;
};
