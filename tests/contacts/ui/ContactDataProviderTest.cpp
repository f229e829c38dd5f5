/*
 * Tests the base table provider: the label for a row id, the value, key and selection style for a
 * table position, and its handling of taps and scrolling. Positions are resolved through row lists
 * that determineWhichRowsToShow fills, except among group members, where the row index is the id.
 * RowsProvider supplies three known rows and records the calls it gets, and TappedProvider reports
 * more rows than those lists hold. The last test puts the provider on a live table, so that taps
 * and scrolls reach it through the table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "src/contacts/ui/ContactDataProvider.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::IndexPath;

// A provider with a few rows that records what it was told and which headers it was asked for.
class RowsProvider : public ContactDataProvider {
public:
    std::vector<std::string> headersAsked;
    std::vector<std::pair<int, int>> selected;

    std::shared_ptr<platform::ui::View> createSectionHeader(const std::string& text) override {
        headersAsked.push_back(text);
        return platform::ui::View::create();
    }
    // Clearing first keeps a second call from doubling the rows. The order of appending is the
    // order on screen: in the phone section the fax is row 0 and the base + 1 is row 1, which the
    // cases below read back as ids 16 and 66.
    void determineWhichRowsToShow() override {
        clearRows();
        appendRow(ContactSectionPhones, ContactRowFaxPhone);
        appendRow(ContactSectionPhones, ContactRowFonPhoneBase + 1);
        appendRow(ContactSectionEmails, ContactRowEmail);
    }
    // Echoes the id, so "value 16" in a check shows which row id a position was resolved to.
    std::optional<std::string> valueForSection(std::int32_t, std::int32_t rowId) const override {
        return "value " + std::to_string(rowId);
    }
    void selectedForSection(std::int32_t section, std::int32_t rowId) override { selected.emplace_back(section, rowId); }
};

TEST(ContactDataProviderTest, LabelsOfRowIds) {
    // Several ids share one label: 0, 12 and 61 all give "Email". The ids listed with nullopt,
    // among them -1, must give no label at all, which differs from an empty one.
    const struct {
        std::vector<int> ids;
        std::optional<std::string> label;
    } cases[] = {
        {{0, 12, 61}, "Email"},       {{13, 20}, "Work"},        {{17, 21}, "Home"},      {{19, 22}, "Other"},
        {{8, 45}, "Job Title"},       {{46, 58}, "Manager"},     {{44, 59}, "Department"}, {{48, 62}, "Office"},
        {{5, 56}, "Name"},            {{23, 54, 55, 64, 65, -1, 66}, std::nullopt},
        {{16}, "Fax"}, {{35}, "CMO/Mtge"}, {{57}, "Alt. Name"}, {{60}, "OUT Code"}, {{63}, "Desk"},
    };
    const auto provider = ContactDataProvider::make<ContactDataProvider>();
    // Each id is tried in sections 0, 6 and 15 and must give the same label, so the section may
    // not influence it.
    for (const auto& c : cases)
        for (int id : c.ids)
            for (int section : {0, 6, 15}) EXPECT_EQ(provider->keyForSection(section, id), c.label) << id;
}

TEST(ContactDataProviderTest, PositionsRowsAndFooters) {
    const auto bare = ContactDataProvider::make<ContactDataProvider>();
    auto table = platform::ui::TableView::create();
    EXPECT_EQ(bare->numberOfSections(*table), 16u);
    // All 16 sections exist but hold no rows, so even row 0 is out of range, and the look-ups
    // below must answer nullopt.
    for (std::size_t s = 0; s < 16; ++s) EXPECT_EQ(bare->numberOfRows(*table, s), 0u);
    EXPECT_EQ(bare->valueForRowAtIndexPath(IndexPath::forRow(0, 1)), std::nullopt);
    EXPECT_EQ(bare->keyForRowAtIndexPath(IndexPath::forRow(0, 2)), std::nullopt);

    // The headers and rows are ready when make returns, as the checks read them with no call in
    // between. C++ does not dispatch to a derived override from a base constructor, so this work
    // has to happen once the whole object exists.
    const auto provider = ContactDataProvider::make<RowsProvider>();
    // Headers are asked for once, in this order, before the rows.
    EXPECT_EQ(provider->headersAsked,
              (std::vector<std::string>{"Contact Details", "Contact Details", "User Statistics (Past 30 Days)",
                                        "Scraped Prices Received in MSGs", "Group Members", "News", "Manager",
                                        "Colleagues", "Directs", "Contacts"}));
    EXPECT_NE(provider->sectionHeader(ContactSectionNews), nullptr);
    EXPECT_EQ(provider->sectionHeader(ContactSectionMSG9), nullptr);
    EXPECT_EQ(provider->numberOfRows(*table, ContactSectionPhones), 2u);

    // Row 2 of the two phone rows and section 16, one past the last, are misses: no value, no key,
    // style 0. Row 1 of section 1 exists, but its id 66 has no label, so it has a value without a
    // key.
    const struct {
        IndexPath at;
        std::optional<std::string> value, key;
        int style;
    } cases[] = {
        {IndexPath::forRow(0, 1), "value 16", "Fax", 0},
        {IndexPath::forRow(1, 1), "value 66", std::nullopt, 1},
        {IndexPath::forRow(0, 2), "value 0", "Email", 1},
        {IndexPath::forRow(2, 1), std::nullopt, std::nullopt, 0},
        {IndexPath::forRow(3, 15), "value 3", "MSG9", 0},  // group members: the index is the id
        {IndexPath::forRow(0, 16), std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // Puts the position into one number for the failure message: section 15, row 3 shows as
        // 1503.
        SCOPED_TRACE(c.at.section() * 100 + c.at.row());
        EXPECT_EQ(provider->valueForRowAtIndexPath(c.at), c.value);
        EXPECT_EQ(provider->keyForRowAtIndexPath(c.at), c.key);
        EXPECT_EQ(provider->selectionStyleForRowAtIndexPath(c.at), c.style);
    }

    // The height is 1 although the footer view's own frame is 0 by 0, so it can't be derived from
    // the view.
    EXPECT_EQ(provider->heightForFooter(*table, 3), 1.0);
    const auto footer = provider->viewForFooter(*table, 3);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->frame().size.width, 0);
    EXPECT_EQ(footer->frame().size.height, 0);
}

// A table that shows more rows than the lists name, as the cell-drawing providers do (a
// group's members by index, a trailing row of their own): the base still answers those taps.
class TappedProvider : public RowsProvider {
public:
    // Adds one row after the two listed phone rows, so row 2 can be tapped though no id stands
    // behind it, and reports three members though none is listed.
    std::size_t numberOfRows(platform::ui::TableView& table, std::size_t section) override {
        if (section == ContactSectionGroupMembers) return 3;
        return RowsProvider::numberOfRows(table, section) + (section == ContactSectionPhones ? 1 : 0);
    }
};

TEST(ContactDataProviderTest, TapsDeselectAndScrollingHidesTheKeyboard) {
    testing_support::ScreenHarness harness;
    const auto provider = ContactDataProvider::make<TappedProvider>();
    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto field = platform::ui::TextField::create({0, 0, 320, 30});
    auto table = platform::ui::TableView::create({0, 40, 320, 200});
    root->addSubview(field);
    root->addSubview(table);
    table->setDataSource(provider);
    table->setDelegate(provider);
    harness.show(root);

    // The recorded pair is section and row id, not section and row: a tap on row 1 of section 1 is
    // recorded as {1, 66}.
    const struct {
        IndexPath at;
        std::vector<std::pair<int, int>> selected;
    } taps[] = {
        {IndexPath::forRow(0, 2), {{2, 0}}},
        {IndexPath::forRow(1, 1), {{1, 66}}},
        {IndexPath::forRow(2, 1), {}},         // past the end of the list: deselected, nothing else
        {IndexPath::forRow(2, 15), {{15, 2}}},  // an empty members list still passes the index
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.at.section() * 100 + t.at.row());
        // Cleared on each pass so that the comparison sees this tap alone.
        provider->selected.clear();
        // The table is 200 high, so the row is scrolled into view and laid out before its cell is
        // fetched and tapped.
        table->scrollToRow(t.at, platform::ui::TableViewScrollPosition::Middle, false);
        harness.pump();
        const auto cell = table->cellForRow(t.at);
        ASSERT_NE(cell, nullptr);
        harness.tap(cell);
        EXPECT_EQ(provider->selected, t.selected);
        EXPECT_FALSE(table->indexPathForSelectedRow());
    }

    table->scrollToRow(IndexPath::forRow(0, 1), platform::ui::TableViewScrollPosition::Top, false);
    harness.tap(field);
    // The field must hold the focus here, or the check after the scroll would pass with nothing
    // having been hidden.
    ASSERT_TRUE(field->isFirstResponder());
    harness.scroll(table, {0, 80});
    EXPECT_FALSE(field->isFirstResponder());
}

}  // namespace
