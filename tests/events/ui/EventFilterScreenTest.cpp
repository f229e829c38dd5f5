// The filter screen's tables: the current choices, the checkmark list, a choice written into the
// editable parameters, and the pad's filter button.

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEventFilter.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventListFilterFactory.h"
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventTypeButton.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::TableViewCellAccessoryType;
using testing_support::ScreenHarness;
namespace U = F2Utils;

// Reads the detail text of a section's first row, where the filter table shows the current choice:
// section 0 for the event type, section 1 for the date range. The section must exist and have a
// row. The text is read from the cell on each call, so it reflects a choice made since the last
// one.
std::string detailOf(const F2Table& table, std::size_t section) {
    return table.sections()[section]->rows()[0]->cell()->detailTextLabel()->text();
}

// Follows a choice through its whole path: a tap on a filter row pushes a list, a tap in the list
// writes to the shared parameters, updates the filter table's detail text and goes back. Date
// range and event type are changed in turn, each time checking that the other stays.
TEST(EventFilterScreenTest, ChoicesReachTheEditableParameters) {
    KXTheme::setTheme(F2Theme::create());
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto parameters = std::make_shared<F2EVTSEventListParameters>();
    parameters->setSingleTicker("ABC US Equity");
    parameters->setEventFilterToFilterType(F2EVTSEventFilter::kOthers);
    auto table = F2EVTSEventListFilterFactory::tableForEVTSWithParameters(parameters);
    EXPECT_EQ(table->title(), "Filters");
    ASSERT_EQ(table->sections().size(), 2u);
    EXPECT_EQ(detailOf(*table, 0), "Others");
    EXPECT_EQ(detailOf(*table, 1), "+/- One Year");

    auto context = F2UserContext::create({});
    auto filters = F2TableViewController::create(context, table);
    auto navigation = platform::ui::NavigationController::create(filters);
    harness.show(navigation);
    harness.pump();
    harness.savePng("events_filter_phone");
    harness.tap("Date Range");
    harness.pump();
    auto choices = std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController());
    // Both screens have the same class, so the cast alone would also succeed on the filter table
    // if the tap had pushed nothing.
    ASSERT_TRUE(choices && choices != filters);
    // Collects the names of all checked rows, each followed by a semicolon, so comparing with "+/-
    // One Year;" also proves that no second row is checked. Two marks would read "A;B;".
    std::string checked;
    for (const auto& row : choices->dataTable()->sections()[0]->rows()) {
        if (row->cell()->accessoryType() == TableViewCellAccessoryType::Checkmark) checked += row->cell()->textLabel()->text() + ";";
    }
    EXPECT_EQ(checked, "+/- One Year;");
    harness.savePng("events_filter_dates_phone");
    harness.tap("Next 7 Days");
    harness.pump();
    EXPECT_EQ(navigation->topViewController(), filters) << "back to the filter table";
    EXPECT_EQ(parameters->dateRangeType, F2EVTSDateFilter::kNext7Days);
    // This is the table made at the start, so the new text shows it was updated in place.
    EXPECT_EQ(detailOf(*table, 1), "Next 7 Days");
    EXPECT_EQ(parameters->eventTypes, F2EVTSEventFilter::filtersForFilterType(F2EVTSEventFilter::kOthers)) << "the type stays";
    // The checkmark moved to the tapped row and left the others.
    const auto checkedIn = [](const F2TableViewController& screen) {
        std::string marked;
        for (const auto& row : screen.dataTable()->sections()[0]->rows())
            if (row->cell()->accessoryType() == TableViewCellAccessoryType::Checkmark) marked += row->cell()->textLabel()->text() + ";";
        return marked;
    };
    // The list has been popped, but `choices` still holds it, so its marks can be read.
    EXPECT_EQ(checkedIn(*choices), "Next 7 Days;");

    // The type is chosen the same way, and writes the type's codes.
    harness.tap("Event Types");
    harness.pump();
    auto types = std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController());
    ASSERT_TRUE(types && types != filters);
    EXPECT_EQ(checkedIn(*types), "Others;");
    harness.tap("Earnings Calls");
    harness.pump();
    EXPECT_EQ(navigation->topViewController(), filters);
    // The type's name is turned into its list of codes, here the single code 2, replacing the
    // codes of "Others" instead of adding to them.
    EXPECT_EQ(parameters->eventTypes, std::optional<std::vector<int>>(std::vector<int>{2}));
    EXPECT_EQ(detailOf(*table, 0), "Earnings Calls");
    EXPECT_EQ(parameters->dateRangeType, F2EVTSDateFilter::kNext7Days) << "the range stays";

    // Template 7 reads "Custom" and no choice carries the checkmark.
    auto custom = std::make_shared<F2EVTSEventListParameters>();
    custom->setDateRangeTo(F2EVTSDateFilter::kCustom);
    EXPECT_EQ(detailOf(*F2EVTSEventListFilterFactory::tableForEVTSWithParameters(custom), 1), "Custom");
    // The current item is passed separately from the choices. "Custom" is not among them, so no
    // row matches it.
    auto list = F2EVTSEventListFilterFactory::tableWithTitle("Date Range", F2EVTSDateFilter::dateFilterItems(),
                                                             F2ListItem::itemWithName("Custom", "Custom"), {});
    for (const auto& row : list->sections()[0]->rows()) EXPECT_NE(row->cell()->accessoryType(), TableViewCellAccessoryType::Checkmark);
    // Elements that are no list items get no row.
    auto items = F2EVTSEventFilter::eventTypeItems();
    // A null element is put between real ones: the five types become six elements, and still five
    // rows come out.
    items.insert(items.begin() + 1, nullptr);
    EXPECT_EQ(F2EVTSEventListFilterFactory::tableWithTitle("Event Types", items, nullptr, {})->sections()[0]->rows().size(), 5u);
}

TEST(EventFilterScreenTest, PadFilterButton) {
    KXTheme::setTheme(F2Theme::create());
    auto button = F2EVTSEventTypeButton::create();
    // The insets are top, left, bottom, right, so this leaves 20 before the label and 10 after the
    // icon.
    button->setEdgeInsets({0, 20, 0, 10});
    button->sizeToFit();
    const auto* label = button->typeLabel().get();
    const auto* icon = button->iconImage().get();
    // The sum is left inset, label, a gap of 10, right inset of 10 and icon. A label 40 wide would
    // give 20 + 40 + 10 + 10 + 13 = 93.
    EXPECT_DOUBLE_EQ(U::width(button.get()), 20 + U::width(label) + 10 + 10 + U::width(icon));
    EXPECT_DOUBLE_EQ(U::height(button.get()), std::max(U::height(label), U::height(icon)));
    EXPECT_DOUBLE_EQ(U::width(icon), 13);
    // The positions checked next are set by layout; sizeToFit was needed first to give the button
    // its width.
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(U::left(label), 20);
    EXPECT_DOUBLE_EQ(U::left(icon), U::right(label) + 10);
    EXPECT_EQ(button->typeLabel()->text(), "Filter");
    button->setHighlighted(true);
    EXPECT_TRUE(button->iconImage()->isHighlighted());
    EXPECT_TRUE(button->typeLabel()->isHighlighted());
    button->setHighlighted(false);
    EXPECT_FALSE(button->iconImage()->isHighlighted());
    // Selection shows the same way; the label keeps its text and turns grey.
    button->setSelected(true);
    EXPECT_TRUE(button->iconImage()->isHighlighted());
    EXPECT_TRUE(button->typeLabel()->isHighlighted());
    EXPECT_EQ(button->typeLabel()->highlightedTextColor(), UIColorF2Theme::F2gray2());
    button->setSelected(false);
    EXPECT_FALSE(button->typeLabel()->isHighlighted());

    // Top and bottom insets add to the height, and the label stays centred.
    button->setEdgeInsets({4, 20, 6, 10});
    button->sizeToFit();
    EXPECT_DOUBLE_EQ(U::height(button.get()), std::max(U::height(label), U::height(icon)) + 4 + 6);
    button->layoutIfNeeded();
    // The centre is that of the whole button, not of the area within the insets. With content 20
    // high the button is 30 and the label's centre 15, where centring between the insets 4 and 6
    // would give 14.
    EXPECT_DOUBLE_EQ(U::centerY(label), U::height(button.get()) / 2);
}

}  // namespace
