/*
 * Shows a table model inside a navigation controller and checks what passes between model, table
 * view and screen. The fixture builds the model with rows that log their select and reload
 * callbacks, then hands it to the screen, which links model and view to each other. Taps travel
 * from the view to the row callbacks, and popping a deeper screen triggers reloads and an animated
 * deselection. Further checks cover the measured content size, the footer height and the landscape
 * insets.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::IndexPath;
using tables_test::TableScope;

namespace {

// A row that notes how it is selected and deselected.
class NotingCell : public F2TableViewCell {
public:
    using F2TableViewCell::F2TableViewCell;
    void setSelected(bool selected, bool animated = false) override {
        // The comparison must come before the base call, which would otherwise already have stored
        // the new state. Repeated calls with the same value leave no entry, so the list holds real
        // changes such as "on" or "off animated".
        if (selected != isSelected()) changes.push_back(std::string(selected ? "on" : "off") + (animated ? " animated" : ""));
        F2TableViewCell::setSelected(selected, animated);
    }
    std::vector<std::string> changes;
};

// Builds the model, the context, the screen and the navigation in that order, since each later
// object takes an earlier one. The row callbacks capture this, so the fixture must stay in place
// for as long as its rows can be selected or reloaded; copying it would leave them writing to the
// first object's log.
struct ModelScreen {
    explicit ModelScreen(TableScope& scope) {
        table = F2Table::tableWithTitle(std::string("Settings"));
        auto section = table->addSection(F2TableSection::sectionWithTitle(std::string("General")));
        for (const char* name : {"Alerts", "Quiet"}) {
            auto row = F2TableRow::rowWithCell(F2TableViewCell::cellWithTitle<NotingCell>(name));
            row->didSelect = [this](F2TableRow& r) { log.push_back("select " + *r.title()); };
            row->didReload = [this](F2TableRow& r) { log.push_back("reload " + *r.title()); };
            section->addRow(row);
        }
        // The second row has no selection highlight, which lets a test show that its callback does
        // not depend on the style.
        section->rowAtIndex(1)->cell()->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // Long enough to need wrapping, so the footer height depends on the width it is measured
        // at.
        section->footerText = std::string("Quiet hours hold every alert until the morning, except those you mark urgent.");
        context = F2UserContext::create({});
        screen = F2TableViewController::create(context, table);
        navigation = platform::ui::NavigationController::create(screen);
        scope.harness().show(navigation);
    }
    std::shared_ptr<F2Table> table;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2TableViewController> screen;
    std::shared_ptr<platform::ui::NavigationController> navigation;
    std::vector<std::string> log;
};

}  // namespace

TEST(ModelScreenTest, ShowsTheModelAndSelectsEveryRow) {
    TableScope scope;
    ModelScreen m(scope);
    auto view = m.screen->tableView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tableStyle(), 1);
    EXPECT_EQ(m.table->tableView(), view);
    EXPECT_EQ(m.table->viewController(), m.screen);
    EXPECT_EQ(m.screen->title(), "Settings");
    // Measured as the view loads, for the popover or sheet that shows it: the whole table down to
    // its footer view, not the footer's height alone.
    ASSERT_TRUE(view->tableFooterView());
    EXPECT_EQ(m.screen->preferredContentSize(), (platform::ui::Size{320, view->contentSize().height}));
    // Two rows of 44 points make 88; the section title and footer must add to that.
    EXPECT_GT(view->contentSize().height, 2 * 44);
    EXPECT_TRUE(std::filesystem::exists(scope.harness().savePng("tables-model-screen")));
    view->tapRow(IndexPath{0, 1});
    EXPECT_EQ(m.log.back(), "select Quiet");  // even with selection style none

    auto font = UIFontF2Theme::F2kestrolanUnicodeI(11);
    ASSERT_TRUE(font);
    // Measures the text at the table's width less 100 points, with a height limit too large to
    // matter, and expects the delegate to answer that height plus 10.
    double wrapped = NSStringF2Sizing::sizeWithFont(*m.table->sectionAtIndex(0)->footerText, *font, {view->bounds().width() - 100, 1e9},
                                                    platform::ui::LineBreakMode::WordWrap, 0).height;
    EXPECT_DOUBLE_EQ(*view->f2Delegate()->heightForFooter(*view, 0), wrapped + 10);
}

TEST(ModelScreenTest, ReturningReloadsAndFadesTheRowCameFrom) {
    for (bool pad : {false, true}) {
        TableScope scope(tables_test::tableOptions(pad));
        ModelScreen m(scope);
        auto view = m.screen->tableView();
        auto row = m.table->sectionAtIndex(0)->rowAtIndex(0);
        auto cell = std::dynamic_pointer_cast<NotingCell>(row->cell());
        ASSERT_TRUE(cell);
        // The row opens a deeper screen; coming back from it reloads the rows and fades the one
        // the person came from.
        row->didSelect = [&](F2TableRow&) { m.navigation->pushViewController(platform::ui::ViewController::create(), false); };
        scope.harness().tap(cell);
        scope.harness().pump();
        ASSERT_NE(m.navigation->topViewController(), m.screen);
        // The row stays selected while the deeper screen covers it; that leftover selection is
        // what the return has to clear.
        EXPECT_EQ(view->indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath{0, 0}}));
        // Both logs are emptied here so that the checks below see just what the pop causes, not
        // the tap before it.
        m.log.clear();
        cell->changes.clear();
        m.navigation->popViewController(false);
        scope.harness().pump();
        EXPECT_EQ(m.navigation->topViewController(), m.screen);
        EXPECT_NE(std::find(m.log.begin(), m.log.end(), "reload Alerts"), m.log.end());
        EXPECT_TRUE(view->indexPathsForSelectedRows().empty());
        ASSERT_FALSE(cell->changes.empty());
        // Earlier entries are allowed, as the reload may touch the selection too; what counts is
        // that the last change is an animated deselection.
        EXPECT_EQ(cell->changes.back(), "off animated") << ::testing::PrintToString(cell->changes);
        scope.harness().savePng(pad ? "tables-model-screen-returned-pad" : "tables-model-screen-returned-phone");
    }
}

TEST(ModelScreenTest, PhoneLandscapeInsetsTheTable) {
    TableScope scope;
    ModelScreen m(scope);
    // Widened before the rotation so that the model's own mask does not rule landscape out.
    m.table->supportedInterfaceOrientations = platform::InterfaceOrientationMask::All;
    scope.harness().rotate(platform::DeviceOrientation::LandscapeLeft);
    m.screen->view()->setNeedsLayout();
    m.screen->view()->layoutIfNeeded();
    m.screen->viewDidLayoutSubviews();
    auto view = m.screen->tableView();
    EXPECT_EQ(view->frame().x(), 35);
    // The inset of 35 points applies on both sides, so the width shrinks by 70.
    EXPECT_EQ(view->frame().width(), m.screen->view()->bounds().width() - 70);
    EXPECT_TRUE(view->expandTouchAreaToSuperview);
}
