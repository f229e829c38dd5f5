/*
 * Builds a sample form from the table model and shows it in a static table on phone and pad. The
 * model mixes single-select, multi-select and plain sections whose rows wrap ready-made cells. The
 * test places the table in a root view, reloads it, lets layout settle and then checks the
 * select-all button, the side margins and the date picker's row. Pictures are saved for both
 * idioms, and the row's background is checked by reading a pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableMultiSelectSection.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSingleSelectSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellInput.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSlider.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/tables/TablesTestSupport.h"

using tables_test::TableScope;

namespace {

// Returns a fresh model on each call, so the phone and pad passes share no cells or selection.
// Sections are added in the order they appear, which fixes their indexes: sort order 0, forms 1,
// options 2, since 3.
std::shared_ptr<F2Table> formModel() {
    auto table = F2Table::tableWithTitle(std::string("Filing alerts"));
    auto item = [](const char* name, const char* code) { return F2ListItem::itemWithName(std::string(name), std::string(code)); };
    auto order = F2TableSingleSelectSection::sectionWithTitle(std::string("Sort order"), {item("Newest first", "desc"), item("Oldest first", "asc")}, {});
    table->addSection(order);
    auto forms = F2TableMultiSelectSection::sectionWithTitle(std::string("Forms"), {item("Annual report", "10-K"), item("Quarterly report", "10-Q"), item("Current report", "8-K")}, {}, {});
    forms->setSelectedItems({item("", "10-Q")});
    table->addSection(forms);
    forms->showSelectAllWithTitle("Forms", "Choose the filings to be told of");

    auto options = table->addSection(F2TableSection::sectionWithTitle(std::string("Options")));
    auto sw = F2TableViewCellSwitch::create();
    sw->textLabel()->setText("Push notifications");
    sw->onOffSwitch()->setOn(true);
    options->addRow(F2TableRow::rowWithCell(sw));
    auto slider = F2TableViewCellSlider::cell();
    slider->textLabel()->setText("Minimum size");
    slider->slider()->setValue(0.35);
    // The value above is set in code rather than by a drag, so the cell's change handler is called
    // by hand.
    slider->didChange();
    // The explicit 70 matches the height this cell is created with.
    options->addRow(F2TableRow::rowWithCell(slider, 70));
    auto check = F2TableViewCellCheckbox::create();
    check->textLabel()->setText("Only my watch list");
    check->setOn(true);
    options->addRow(F2TableRow::rowWithCell(check));
    auto input = F2TableViewCellInput::inputCell();
    input->textLabel()->setText("Keyword");
    input->textField()->setText("merger");
    options->addRow(F2TableRow::rowWithCell(input));
    options->footerText = std::string("Alerts are sent at most once an hour.");

    auto dates = table->addSection(F2TableSection::sectionWithTitle(std::string("Since")));
    auto picker = F2TableViewDatePickerCell::datePickerCell();
    // A row of 140 points leaves a strip free under the picker, which starts at -10 and so ends at
    // 130. The pixel check further down relies on that strip.
    dates->addRow(F2TableRow::rowWithCell(picker, 140));
    return table;
}

}  // namespace

TEST(SampleFormTest, FormSampleOnBothIdioms) {
    for (bool pad : {false, true}) {
        TableScope scope(tables_test::tableOptions(pad));
        auto screen = platform::ui::Screen::main().bounds();
        auto root = platform::ui::View::create(screen);
        auto table = F2StaticTableView::create(formModel(), platform::ui::TableViewStyle::Grouped);
        table->setFrame({0, 20, screen.width(), screen.height() - 20});
        root->addSubview(table);
        scope.harness().show(root);
        // Reload, layout and pump come before any lookup, since the button and the margins exist
        // only once the rows have been built and laid out.
        table->reloadData();
        root->layoutIfNeeded();
        scope.harness().pump();
        EXPECT_TRUE(scope.harness().find(testing_support::ViewQuery::text("SELECT ALL")));
        EXPECT_EQ(table->cellLeftRightMargin(), pad ? 45 : 0);
        scope.harness().savePng(pad ? "tables-form-pad" : "tables-form-phone");
        // The picker's row keeps its white background in the grouped table, flat or inset, and
        // the picker keeps its place at the row's left, from 10 points above its top.
        const auto since = platform::ui::IndexPath::forRow(0, 3);
        // The row may lie below the visible part, and a table gives cells only for rows it
        // currently shows. Scrolling without animation and laying out at once make the cell
        // available on the next line.
        table->scrollToRow(since, platform::ui::TableViewScrollPosition::Bottom, false);
        root->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<F2TableViewDatePickerCell>(table->cellForRow(since));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->datePicker()->frame().x(), 0);
        EXPECT_EQ(cell->datePicker()->frame().y(), -10);
        EXPECT_EQ(cell->datePicker()->frame().height(), 140);
        scope.harness().savePng(pad ? "tables-form-dates-pad" : "tables-form-dates-phone");
        auto shot = scope.harness().screenshot(*cell);
        // The screenshot is measured in pixels and the cell in points; their ratio converts the
        // sample position.
        const double scale = shot->pixelWidth() / cell->bounds().width();
        // Below the picker, where only the row's background shows.
        const auto px = shot->pixel(static_cast<int>((cell->bounds().width() - 20) * scale), static_cast<int>((cell->bounds().height() - 3) * scale));
        // The sample lies 3 points above the bottom edge, at 137 of 140, clear of the picker's end
        // at 130. All three channels must be close to full for the row to count as white.
        EXPECT_GT(px.red, 0.95) << pad;
        EXPECT_GT(px.green, 0.95) << pad;
        EXPECT_GT(px.blue, 0.95) << pad;
    }
}
