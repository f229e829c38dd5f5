// "Edit Parameters" over copies of a view's parameters: the sections it lays out, Booleans
// switched and Enums chosen on the copies only.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/datagrid/viewlib/F2ViewLibParametersController.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/BooleanParameter.h"
#include "src/foundation/kxcpplib/viewlib/EnumParameter.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "tests/foundation/ViewlibTestSupport.h"

namespace {

using platform::ui::TableViewCellAccessoryType;

// The label and the help text are built from the key, and the flag starts out switched off, which
// the switching test relies on.
std::shared_ptr<BooleanParameter> Flag(const std::string& key, bool visible = true) {
    return BooleanParameter::createBooleanParameter(key, key + " label", key + " help", visible, false);
}

// An Enum "Period" of tags D/W named Daily/Weekly, read as the view library sends it.
std::shared_ptr<EnumParameter> Period() {
    viewlib_test::Wire wire;
    // The head and flags go first, then each tag directly before its name; the reader takes them
    // in this same order.
    wire.i32(1).parameterHead("period", Parameter::ENUM_PARAMETER, true, "Period", "Bar period").flag(true).flag(true).i32(2);
    wire.utf("D").utf("Daily").utf("W").utf("Weekly");
    const viewlib_test::WireBytes bytes(wire);
    Unmarshaller reader = bytes.reader();
    ParameterList read;
    ParameterFactory::unmarshalParameters(reader, read);
    // The cast gives null if the factory built another kind of parameter, and the next line would
    // then fail.
    auto period = std::dynamic_pointer_cast<EnumParameter>(read.at(0));
    // Chosen by tag, not by name. The tests count on Daily being the starting choice.
    period->setCurrentValue("D");
    return period;
}

// Reduces a table to its row counts, so the grouping can be checked in one comparison.
std::vector<std::size_t> RowsPerSection(const F2Table& table) {
    std::vector<std::size_t> rows;
    for (const auto& section : table) rows.push_back(section->rowCount());
    return rows;
}

TEST(ViewLibParametersTest, BooleansShareASectionUntilAFootedOneAndHiddenKindsAreLeftOut) {
    auto period = Period();
    // Dropping the hidden flag leaves a, b, c, period, d, which puts the Enum at index 3 of the
    // copies. The first three share a section although a hidden one stood between them, the Enum
    // gets its own, and d cannot join it, hence 3, 1, 1.
    const ParameterList view = {Flag("a"), Flag("b"), Flag("hidden", false), Flag("c"), period, Flag("d")};
    auto copies = F2ViewLibParametersController::copyVisibleParameters(view);
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_NE(copies[3], period);  // a copy, not the view's own
    auto table = F2ViewLibParametersController::createTableWithParameters(copies);
    EXPECT_EQ(table->title().value_or(""), "Edit Parameters");
    EXPECT_EQ(RowsPerSection(*table), (std::vector<std::size_t>{3, 1, 1}));
    // The flags do have help texts, but a section shared by several of them shows none; the Enum's
    // section shows its help as the footer.
    EXPECT_FALSE(table->sectionAtIndex(0)->footerText);
    EXPECT_EQ(table->sectionAtIndex(1)->footerText.value_or(""), "Bar period");
    const auto enumRow = table->sectionAtIndex(1)->rowAtIndex(0);
    EXPECT_EQ(enumRow->cell()->textLabel()->text(), "Period");
    // The cell shows the name that belongs to the current tag, not the tag D itself.
    EXPECT_EQ(enumRow->cell()->detailTextLabel()->text(), "Daily");
    EXPECT_EQ(enumRow->cell()->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);

    // An empty list still gives a table, just one without sections.
    EXPECT_EQ(F2ViewLibParametersController::createTableWithParameters({})->sectionCount(), 0u);
}

TEST(ViewLibParametersTest, ABooleanSwitchesItsCopyOnly) {
    auto original = Flag("a");
    auto copies = F2ViewLibParametersController::copyVisibleParameters({original});
    auto table = F2ViewLibParametersController::createTableWithParameters(copies);
    auto row = table->sectionAtIndex(0)->rowAtIndex(0);
    EXPECT_EQ(row->cell()->accessoryType(), TableViewCellAccessoryType::None);
    // Calls the row's own handler, as a tap would. It has to change both the copy's value and the
    // checkmark on the cell.
    row->didSelect(*row);
    EXPECT_EQ(row->cell()->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_TRUE(std::dynamic_pointer_cast<BooleanParameter>(copies[0])->currentValue());
    EXPECT_FALSE(original->currentValue());
    // A second tap switches back, so the handler toggles the value rather than setting it.
    row->didSelect(*row);
    EXPECT_FALSE(std::dynamic_pointer_cast<BooleanParameter>(copies[0])->currentValue());
}

TEST(ViewLibParametersTest, ChoosingAnEnumNameSetsItsTagAndTheParentRowsText) {
    auto period = Period();
    auto parent = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
    parent->detailTextLabel()->setText(period->currentValue());
    // The Enum is handed over directly, not copied, so a choice made in this table writes straight
    // into it. The parent cell is passed along so that its text can follow.
    auto choice = F2ViewLibParametersController::tableForEnumSelection(period, parent);
    EXPECT_EQ(choice->title().value_or(""), "Period");
    ASSERT_EQ(RowsPerSection(*choice), std::vector<std::size_t>{2});
    auto daily = choice->sectionAtIndex(0)->rowAtIndex(0);
    auto weekly = choice->sectionAtIndex(0)->rowAtIndex(1);
    EXPECT_EQ(daily->cell()->accessoryType(), TableViewCellAccessoryType::Checkmark);
    // One choice updates four things: the tag, the parent cell's text, and the checkmarks of both
    // the old and the new row. The old mark must go, or two names would look chosen.
    weekly->didSelect(*weekly);
    EXPECT_EQ(period->currentTag(), "W");
    EXPECT_EQ(parent->detailTextLabel()->text(), "Weekly");
    EXPECT_EQ(daily->cell()->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(weekly->cell()->accessoryType(), TableViewCellAccessoryType::Checkmark);
}

}  // namespace
