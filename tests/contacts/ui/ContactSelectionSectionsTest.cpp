/*
 * Checks how a sorted run of entries is cut into sections by the initial of each alias, and how
 * index letters and row positions map onto them. No table or screen is involved: the sections are
 * built straight from entries made in memory. The input order matters, since each section is
 * stored as a start position and a length.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>

#include "src/contacts/ui/F2ContactSelectionSections.h"
#include "src/mail/MSGManager/cContact.h"

namespace {

// Keeps the given order, so callers must pass aliases already sorted; ids are numbered C0, C1 and
// so on.
std::vector<std::shared_ptr<const MSG::cContact>> withAliases(const std::vector<std::string>& aliases) {
    std::vector<std::shared_ptr<const MSG::cContact>> out;
    for (const auto& alias : aliases) {
        Json::Value record;
        record["alias"] = alias;
        out.push_back(std::make_shared<MSG::cContact>("C" + std::to_string(out.size()), record));
    }
    return out;
}

TEST(ContactSelectionSectionsTest, SectionsAndIndex) {
    const F2ContactSelectionSections sections(withAliases({"adams", "Baker", "brown", "Davis"}));
    ASSERT_EQ(sections.sectionCount(), 3u);
    EXPECT_EQ(*sections.section(0), (F2ContactSelectionSectionInfo{"A", 0, 1}));
    // Title, first position, count: B starts at 1 after adams and holds Baker and brown.
    EXPECT_EQ(*sections.section(1), (F2ContactSelectionSectionInfo{"B", 1, 2}));
    EXPECT_EQ(*sections.section(2), (F2ContactSelectionSectionInfo{"D", 3, 1}));
    EXPECT_EQ(sections.sectionIndexTitles().size(), 26u);
    EXPECT_EQ(sections.sectionForSectionIndexTitle("C"), 1u);
    // Letters past the last section fall back to it, here D.
    EXPECT_EQ(sections.sectionForSectionIndexTitle("Z"), 2u);
    // Section B starts at 1, so its row 1 is position 2; row 2 is past its end and gives no
    // position.
    EXPECT_EQ(sections.positionOf(1, 1), 2u);
    EXPECT_EQ(sections.positionOf(1, 2), std::nullopt);
    EXPECT_EQ(F2ContactSelectionSections().sectionIndexTitles().size(), 0u);
}

TEST(ContactSelectionSectionsTest, InitialsOutsideTheAlphabet) {
    // Sorted by bytes: digits first, then letters, then the accented initial.
    const F2ContactSelectionSections sections(withAliases({"1ST DESK", "", "brown", "ZED", "\xC3\x89mile"}));
    ASSERT_EQ(sections.sectionCount(), 5u);
    EXPECT_EQ(sections.sectionTitle(0), "1");
    EXPECT_EQ(sections.sectionTitle(1), "A");            // the empty alias
    EXPECT_EQ(sections.sectionTitle(4), "\xC3\x89");     // a whole character, never a stray byte
    const auto titles = sections.sectionIndexTitles();
    // Such initials have sections of their own but no letter in the side index.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "1"), 0);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "\xC3\x89"), 0);
    EXPECT_EQ(sections.sectionForSectionIndexTitle("A"), 1u);
    // Plain letters are raised to capitals, an accented one keeps its case, and a cut-off
    // character comes back as its single byte.
    const struct {
        const char* alias;
        const char* initial;
    } cases[] = {{"zed", "Z"}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9"}, {"\xE2\x82\xAC" "uro", "\xE2\x82\xAC"}, {"\xC3", "\xC3"},
                 {"9", "9"}};
    for (const auto& c : cases) EXPECT_EQ(F2ContactSelectionSections::initialOf(c.alias), c.initial) << c.alias;
}

}  // namespace
