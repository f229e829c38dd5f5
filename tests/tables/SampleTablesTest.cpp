#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using platform::ui::TableViewCellAccessoryType;
using tables_test::RowsSource;
using tables_test::TableScope;

namespace {

class AllowSwipes : public F2TableViewCellDelegate {
public:
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell&) override { return true; }
};

std::shared_ptr<RowsSource> sampleRows() {
    auto source = std::make_shared<RowsSource>(std::vector<std::size_t>{5, 3});
    source->headers = {std::string("Watch list"), std::string("Settings")};
    source->footers = {std::string("Prices are delayed by 15 minutes."), std::string("Changes apply at the next sign-in.")};
    source->make = [](platform::ui::TableView&, const IndexPath& ip) -> std::shared_ptr<platform::ui::TableViewCell> {
        if (ip.section() == 0 && ip.row() == 4) return F2LoadingCell::loadingCell();
        static const char* names[2][4] = {{"ACME Corp", "Globex", "Initech", "Umbrella"}, {"Notifications", "Sounds", "About"}};
        static const char* details[2][4] = {{"101.25", "-0.75", "12.00", "3.5%"}, {"On", "", "v2.1"}};
        auto cell = F2TableViewCell::cellWithTitle(names[ip.section()][ip.row()], std::string(details[ip.section()][ip.row()]));
        if (ip.section() == 1) {
            static const TableViewCellAccessoryType types[] = {TableViewCellAccessoryType::DisclosureIndicator,
                                                               TableViewCellAccessoryType::Checkmark,
                                                               TableViewCellAccessoryType::DetailDisclosureButton};
            cell->setAccessoryType(types[ip.row()]);
        }
        return cell;
    };
    return source;
}

}  // namespace

TEST(SampleTablesTest, TableSample) {
    TableScope scope;
    auto table = scope.showTable(platform::ui::TableViewStyle::Plain, sampleRows(), std::make_shared<tables_test::RecordingDelegate>());
    table->tapRow(IndexPath{0, 1});
    scope.harness().pump();
    EXPECT_TRUE(scope.harness().find(testing_support::ViewQuery::text("WATCH LIST")));
    scope.harness().savePng("tables-table");
}

TEST(SampleTablesTest, SwipedCellShowsDelete) {
    TableScope scope;
    auto swipes = std::make_shared<AllowSwipes>();
    auto source = sampleRows();
    auto make = source->make;
    std::vector<std::string> deleted;
    source->make = [&, make](platform::ui::TableView& t, const IndexPath& ip) {
        auto cell = std::dynamic_pointer_cast<F2TableViewCell>(make(t, ip));
        if (std::dynamic_pointer_cast<F2LoadingCell>(cell)) return cell;
        auto remove = F2TableViewCellSwipeButton::createDeleteSwipeButton();
        remove->setParentCell(cell);
        remove->selected = [&deleted, ip](F2TableViewCellSwipeButton&) { deleted.push_back(tables_test::RecordingDelegate::name(ip)); };
        cell->setRightSwipeButtonItems({remove});
        cell->setDelegate(swipes);
        return cell;
    };
    auto table = scope.showTable(platform::ui::TableViewStyle::Plain, source, std::make_shared<tables_test::RecordingDelegate>());
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table->cellForRow(IndexPath{0, 2}));
    scope.harness().drag(cell, {-120, 0});
    scope.harness().advance(0.5);
    EXPECT_EQ(cell->swipeState(), F2TableViewCell::kSwipeRightButtons);
    EXPECT_EQ(cell->swipeTranslation(), -55);
    scope.harness().savePng("tables-swiped-cell");
    scope.harness().tap("DELETE");
    EXPECT_EQ(deleted, (std::vector<std::string>{"0.2"}));
}
