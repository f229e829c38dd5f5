#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/contacts/ui/F2ContactSelectionSectionInfo.h"

namespace MSG {
class cContact;
}

// The sections and side index of an A-Z contact list: one section per run of entries with the
// same initial, every letter of the alphabet leading to a section (a letter without entries to the
// closest earlier one that has some, the letters before the first to the first). Initials outside
// the alphabet (digits, signs, accented letters) get sections without index entries. An initial
// is the alias's first whole character, so a multi-byte letter never becomes a stray byte; an empty
// alias counts as "A".
class F2ContactSelectionSections {
public:
    static constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    F2ContactSelectionSections() = default;
    F2ContactSelectionSections(const std::vector<std::shared_ptr<const MSG::cContact>>& contacts,
                               const std::string& alphabet = kAlphabet);

    // The initial of an alias.
    static std::string initialOf(const std::string& alias);

    std::size_t sectionCount() const { return m_sections.size(); }
    const F2ContactSelectionSectionInfo* section(std::size_t number) const;
    std::optional<std::string> sectionTitle(std::size_t number) const;
    // The letters of the side index, in ascending order.
    std::vector<std::string> sectionIndexTitles() const;
    // The section a side-index title leads to; 0 when it leads nowhere.
    std::size_t sectionForSectionIndexTitle(const std::string& title) const;
    // The list position of a row, or none.
    std::optional<std::size_t> positionOf(std::size_t section, std::size_t row) const;

private:
    std::vector<F2ContactSelectionSectionInfo> m_sections;
    std::map<std::string, std::size_t> m_sectionTitleMap;
    std::map<std::string, std::size_t> m_sectionIndexMap;
};
