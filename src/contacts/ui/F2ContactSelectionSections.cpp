/*
 * Cuts an ordered contact list into runs of equal initials and works out which run each index
 * letter leads to. The constructor does all the work in two passes, over the contacts and then
 * over the alphabet; the lookups only read what it left. Sections hold positions rather than
 * contacts, so they fit just the list they were built from.
 */
#include "src/contacts/ui/F2ContactSelectionSections.h"

#include "src/mail/MSGManager/cContact.h"

std::string F2ContactSelectionSections::initialOf(const std::string& alias) {
    if (alias.empty()) return "A";
    const auto lead = static_cast<unsigned char>(alias[0]);
    std::size_t length = 1;
    // The first byte gives the UTF-8 length: "é" starts with 0xC3, so two bytes are taken.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    if (length > alias.size()) length = 1;  // a cut-off sequence: its first byte alone
    // Following bytes must look like 10xxxxxx; one that does not cuts the initial to its first
    // byte, which also ends the loop.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(alias[i]) & 0xC0) != 0x80) length = 1;
    std::string initial = alias.substr(0, length);
    if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z') initial[0] = static_cast<char>(initial[0] - 'a' + 'A');
    return initial;
}

F2ContactSelectionSections::F2ContactSelectionSections(const std::vector<std::shared_ptr<const MSG::cContact>>& contacts,
                                                       const std::string& alphabet) {
    std::optional<std::string> previous;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const std::string initial = initialOf(contacts[i] ? contacts[i]->getAlias() : std::string());
        if (previous && *previous == initial) {
            ++m_sections.back().count;
            continue;
        }
        // If an initial comes back later, as in A, B, A, it gets a third section, but its title
        // keeps pointing to the first, number 0.
        m_sectionTitleMap.try_emplace(initial, m_sections.size());
        m_sections.push_back({initial, i, 1});
        previous = initial;
    }
    // With sections B and D, "A" waits in pending and joins B at 0, "C" falls back to 0, and "D"
    // to "Z" give 1. If no letter has entries, pending is never written out and the index stays
    // empty.
    std::optional<std::string> lastFound;
    std::vector<std::string> pending;
    for (const char c : alphabet) {
        const std::string letter(1, c);
        const bool has = m_sectionTitleMap.count(letter) > 0;
        if (!lastFound) {
            if (!has) {
                pending.push_back(letter);
                continue;
            }
            const std::size_t target = m_sectionTitleMap.at(letter);
            for (const auto& p : pending) m_sectionIndexMap[p] = target;
            pending.clear();
            m_sectionIndexMap[letter] = target;
            lastFound = letter;
            continue;
        }
        if (has) lastFound = letter;
        m_sectionIndexMap[letter] = m_sectionTitleMap.at(*lastFound);
    }
}

const F2ContactSelectionSectionInfo* F2ContactSelectionSections::section(std::size_t number) const {
    return number < m_sections.size() ? &m_sections[number] : nullptr;
}

std::optional<std::string> F2ContactSelectionSections::sectionTitle(std::size_t number) const {
    if (number >= m_sections.size()) return std::nullopt;
    return m_sections[number].letter;
}

std::vector<std::string> F2ContactSelectionSections::sectionIndexTitles() const {
    std::vector<std::string> titles;
    for (const auto& [letter, section] : m_sectionIndexMap) titles.push_back(letter);
    return titles;
}

std::size_t F2ContactSelectionSections::sectionForSectionIndexTitle(const std::string& title) const {
    // Index keys are single bytes, so only the first byte of the title counts; an empty title
    // finds nothing and gives 0.
    const auto it = m_sectionIndexMap.find(title.substr(0, 1));
    return it == m_sectionIndexMap.end() ? 0 : it->second;
}

std::optional<std::size_t> F2ContactSelectionSections::positionOf(std::size_t section, std::size_t row) const {
    if (section >= m_sections.size() || row >= m_sections[section].count) return std::nullopt;
    return m_sections[section].offset + row;
}
