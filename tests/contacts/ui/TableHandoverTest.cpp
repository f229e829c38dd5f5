/*
 * Hands a table from one controller to another and records, through key-value observers, each
 * change that the table reports. The resulting list is compared whole, so order, missing notices
 * and surplus ones all count.
 */
#include <gtest/gtest.h>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace {

// Fills both roles with the least a table needs: it reports no rows and hands out blank cells,
// since only its identity matters.
struct Controller : platform::ui::TableViewDataSource, platform::ui::TableViewDelegate {
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCell::create();
    }
};

// Controllers that share one table watch its "delegate" and "dataSource" to learn that another
// one took it.
TEST(TableHandoverTest, DelegateAndDataSourceAreObservable) {
    auto table = platform::ui::TableView::create();
    auto first = std::make_shared<Controller>(), second = std::make_shared<Controller>();
    std::vector<std::string> seen;
    auto watchDelegate = table->keyValueObservable().observe("delegate", [&](const platform::KeyValueChange& change) {
        // A cleared delegate is reported as the integer 0, which is how the observer tells "none"
        // from "set".
        seen.push_back(change.newValue == platform::Value(std::int64_t{0}) ? "delegate:none" : "delegate:set");
    });
    auto watchSource = table->keyValueObservable().observe("dataSource", [&](const platform::KeyValueChange&) {
        seen.push_back("dataSource");
    });
    table->setDataSource(first);
    table->setDelegate(first);
    table->setDelegate(first);  // the same one again: no change
    table->setDataSource(second);
    table->setDelegate(second);
    // An empty weak pointer clears the delegate, and that counts as a change of its own.
    table->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>{});
    // Six setter calls give five entries, because setting the same delegate twice is reported
    // once.
    EXPECT_EQ(seen, (std::vector<std::string>{"dataSource", "delegate:set", "dataSource", "delegate:set", "delegate:none"}));
}

}  // namespace
