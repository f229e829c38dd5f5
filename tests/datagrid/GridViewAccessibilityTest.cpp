#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/AccessibilityDump.h"
#include "src/datagrid/gridview/F2GridRow.h"
#include "src/datagrid/gridview/F2GridSection.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/GridViewTestSupport.h"

using gridview_test::FixtureSource;
using gridview_test::ShownGrid;

namespace {

std::string identifierOf(const F2AccessibilityItem& item) {
    if (item.node) return item.node->accessibilityIdentifier();
    if (item.view) return "view " + item.view->accessibilityIdentifier();
    return "(none)";
}

}  // namespace

TEST(GridViewAccessibilityTest, TheTreeIsGridHeaderSectionsRowsCells) {
    auto s = std::make_shared<FixtureSource>();
    s->rows = {2, 1};
    s->columns = 2;
    s->headerHeights = {0, 20};
    ShownGrid shown(s, {0, 0, 300, 200}, 30);
    auto& grid = *shown.grid;
    EXPECT_EQ(grid.accessibilityIdentifier(), "DataGrid");
    EXPECT_FALSE(grid.isAccessibilityElement());

    ASSERT_EQ(grid.accessibilityElementCount(), 3u);
    auto header = grid.accessibilityElementAtIndex(0);
    auto section0 = grid.accessibilityElementAtIndex(1);
    auto section1 = grid.accessibilityElementAtIndex(2);
    EXPECT_EQ(identifierOf(header), "view Header");
    EXPECT_EQ(identifierOf(section0), "Section");
    EXPECT_EQ(identifierOf(section1), "Section: header 1");
    EXPECT_FALSE(grid.accessibilityElementAtIndex(3));
    EXPECT_EQ(section0.node->accessibilityFrame(), grid.convertRect({0, 30, 200, 40}, nullptr));
    EXPECT_EQ(section0.node->accessibilityContainer().view.get(), &grid);
    EXPECT_EQ(grid.indexOfAccessibilityElement(section1), 2u);
    EXPECT_EQ(grid.indexOfAccessibilityElement(header), 0u);
    EXPECT_EQ(grid.indexOfAccessibilityElement(F2AccessibilityItem{platform::ui::View::create(), nullptr}), std::nullopt);

    // A section: its header first, then its rows; a row: its cells, last added first.
    auto* sectionNode = section1.node;
    ASSERT_EQ(sectionNode->accessibilityElementCount(), 2u);
    EXPECT_EQ(identifierOf(sectionNode->accessibilityElementAtIndex(0)), "view header 1");
    auto row = sectionNode->accessibilityElementAtIndex(1);
    // Cells of a row are made right to left, so the last added is column 0.
    EXPECT_EQ(identifierOf(row), "Row: 1.0.0");
    EXPECT_EQ(row.node->accessibilityContainer().node, sectionNode);
    EXPECT_EQ(sectionNode->indexOfAccessibilityElement(row), 1u);
    EXPECT_EQ(sectionNode->indexOfAccessibilityElement(section0), std::nullopt);
    ASSERT_EQ(row.node->accessibilityElementCount(), 2u);
    auto firstCell = row.node->accessibilityElementAtIndex(0);
    EXPECT_EQ(firstCell.view->accessibilityValue(), "1.0.0");
    EXPECT_EQ(row.node->accessibilityElementAtIndex(1).view->accessibilityValue(), "1.0.1");
    EXPECT_EQ(std::static_pointer_cast<F2GridViewCell>(firstCell.view)->accessibilityContainerNode(), row.node);

    // What assistive reading finds on the screen: the same tree, rows top-down, cells left to right.
    EXPECT_EQ(platform::ui::accessibilityDump(grid),
              "container id \"DataGrid\"\n"
              "  [0] group \"Header\"\n"
              "  [1] group \"Section\"\n"
              "  [2] group \"Row: 0.0.0\"\n"
              "  [3] \"\" value \"0.0.0\"\n"
              "  [4] \"\" value \"0.0.1\"\n"
              "  [5] group \"Row: 0.1.0\"\n"
              "  [6] \"\" value \"0.1.0\"\n"
              "  [7] \"\" value \"0.1.1\"\n"
              "  [8] group \"Section: header 1\"\n"
              "  [9] group \"Row: 1.0.0\"\n"
              "  [10] \"\" value \"1.0.0\"\n"
              "  [11] \"\" value \"1.0.1\"\n");

    grid.setAccessibilityIdentifier("Quotes");
    EXPECT_EQ(grid.accessibilityIdentifier(), "Quotes");
}

TEST(GridViewAccessibilityTest, ReadingSkipsRowsScrolledOutOfView) {
    auto s = std::make_shared<FixtureSource>();
    s->rows = {40};
    s->columns = 1;
    ShownGrid shown(s, {0, 0, 300, 60});
    shown.scrollTo({0, 200});
    std::vector<std::string> read;
    std::istringstream lines(platform::ui::accessibilityDump(*shown.grid));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("group") != std::string::npos) read.push_back(line.substr(line.find('"')));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"\"Section\"", "\"Row: 0.10.0\"", "\"Row: 0.11.0\"", "\"Row: 0.12.0\""}));
}
