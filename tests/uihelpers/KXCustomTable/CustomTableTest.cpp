/*
 * Checks how table cells and column headers turn rows, column models and a delegate's answers into
 * labels and buttons. Rows and models are written to bytes and unmarshalled, so what a view
 * receives has been through the same reading code as data off the wire. Where a view is given data
 * it gets its delegate first, since column count, shares and switching come from there. The
 * harnesses are phones, and the expected fonts and margins hold for that device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/uihelpers/KXCustomTable/KXCustomColumnHeaderView.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableViewCell.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableViewDelegate.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/foundation/ViewlibTestSupport.h"

using namespace platform::ui;
using testing_support::ScreenHarness;
using viewlib_test::Wire;
using viewlib_test::WireBytes;

namespace {

// A delegate whose answers are plain fields, so a test can change them between steps. Portrait and
// landscape answer alike, which keeps the results independent of orientation.
struct Screen : KXCustomTableViewDelegate {
    int columns = 3;
    std::vector<int> portrait{40, 30, 30};
    bool switching = true;
    std::optional<int> mapped;                 // what every position maps to; none: no answer
    // Left unset by these tests, so the header has no answer here; its buttons still report taps
    // while switching is on.
    std::optional<bool> maySwitch;
    // Grows through a whole test and is not cleared, so later checks list the earlier taps too.
    std::vector<int> switched;

    int numColumnsInPortrait() override { return columns; }
    int numColumnsInLandscape() override { return columns; }
    std::vector<int> columnProportionsInPortrait() override { return portrait; }
    std::vector<int> columnProportionsInLandscape() override { return portrait; }
    bool allowColumnSwitching() override { return switching; }
    std::optional<int> columnIndexForPosition(int) override { return mapped; }
    std::optional<bool> maySwitchColumnAtPosition(int) override { return maySwitch; }
    void switchColumnAtPosition(int position) override { switched.push_back(position); }
};

// Each cell is a pair of text and number. The types are handed to unmarshal beside the bytes, not
// written into them, so `types` needs one entry for each cell.
std::shared_ptr<Row> makeRow(const std::vector<std::pair<std::string, double>>& cells, const std::vector<Column::Type>& types) {
    Wire wire;
    wire.row(cells);
    const WireBytes bytes(wire);
    auto row = Row::createRow();
    Unmarshaller reader = bytes.reader();
    row->unmarshal(reader, static_cast<int>(cells.size()), types);
    return row;
}

// Every column is a PRICE column, as only the titles matter to the header. The head states the
// column count, so it must match the number of columns written after it.
std::shared_ptr<ColumnModel> makeModel(const std::vector<std::string>& names) {
    Wire wire;
    wire.modelHead("Custom", 0, false, static_cast<int>(names.size()));
    for (const auto& name : names) wire.column(Column::PRICE, name);
    const WireBytes bytes(wire);
    auto model = ColumnModel::createColumnModel();
    Unmarshaller reader = bytes.reader();
    model->unmarshal(reader);
    return model;
}

}  // namespace

TEST(KXCustomTableViewCell, ColoursAlignmentAndTextFollowTheCellType) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const Color red(1, 0, 0), white = Color::whiteColor(), green = UIColorKestrolan::kxGreenColor(),
                amber = UIColorKestrolan::kxAmberColor();
    struct Case {
        Column::Type type;
        std::string text;
        double value;
        Color colour;
        TextAlignment alignment;
        std::string shown;
        bool shrinks;
    };
    // The number, not the text, decides the colour of a change: −0.5 is red and 0.5 green for
    // CHANGE, and NEGATIVE_CHANGE swaps the two. The TIME row carries the number 0 and is shown by
    // its shortened text.
    const Case cases[] = {
        {Column::CHANGE, "-0.5", -0.5, red, TextAlignment::Right, "-0.5", true},
        {Column::CHANGE, "0.5", 0.5, green, TextAlignment::Right, "0.5", true},
        {Column::COLOUR_PRICE, "0", 0, white, TextAlignment::Right, "0", true},
        {Column::NEGATIVE_CHANGE, "-0.5", -0.5, green, TextAlignment::Right, "-0.5", true},
        {Column::NEGATIVE_CHANGE, "0.5", 0.5, red, TextAlignment::Right, "0.5", true},
        {Column::PRICE, "101.5", 101.5, white, TextAlignment::Right, "101.5", true},
        {Column::SUBTLE_PRICE, "7", 7, Color(0, 0, 1), TextAlignment::Right, "7", true},
        {Column::TIME, "09:41:07", 0, amber, TextAlignment::Right, "09:41", false},
        {Column::STRING, "", 0, amber, TextAlignment::Left, "--", false},  // the blank-cell text
        {Column::INT, "12", 12, amber, TextAlignment::Center, "12", false},
    };
    auto screen = std::make_shared<Screen>();
    // One column to match the one-cell rows; the three default shares stay as they are.
    screen->columns = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(Column::TypeToString(c.type) + " " + c.text);
        auto cell = KXCustomTableViewCell::create(Rect(0, 0, 320, 44), "row", true, "--");
        cell->setDelegate(screen);
        cell->setDataWithRow(makeRow({{c.text, c.value}}, {c.type}));
        // Stops the test here if the count is wrong, because the next line takes the first label.
        ASSERT_EQ(cell->labelFields().size(), 1u);
        const auto& label = cell->labelFields()[0];
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->textColor(), c.colour);
        EXPECT_EQ(label->textAlignment(), c.alignment);
        EXPECT_EQ(label->adjustsFontSizeToFitWidth(), c.shrinks);
        if (c.shrinks) {
            EXPECT_DOUBLE_EQ(label->minimumScaleFactor(), 13.0 / 17.0);  // the phone's 17 points
        }
    }
    // Without a blank-cell text an empty cell stays empty.
    auto plain = KXCustomTableViewCell::create(Rect(0, 0, 320, 44), "row", false);
    plain->setDelegate(screen);
    plain->setDataWithRow(makeRow({{"", 0}}, {Column::STRING}));
    EXPECT_EQ(plain->labelFields()[0]->text(), "");
}

TEST(KXCustomTableViewCell, ASwitchedPositionShowsItsColumnAndBadIndicesFallBack) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = std::make_shared<Screen>();
    const auto row = makeRow({{"A", 1}, {"B", 2}, {"C", 3}}, {Column::PRICE, Column::PRICE, Column::PRICE});
    struct Case {
        std::optional<int> mapped;
        bool switching;
        std::string shown;  // position by position
    };
    // The delegate gives the same index for every position, so a valid 2 repeats the third column.
    // With three columns the valid range is 0 to 2: 3 is just past the end and −1 just before it,
    // and both leave each position with its own column, as does no answer.
    const Case cases[] = {
        {2, true, "CCC"}, {2, false, "ABC"}, {3, true, "ABC"}, {-1, true, "ABC"}, {std::nullopt, true, "ABC"},
    };
    for (const auto& c : cases) {
        // 99 only marks "no answer" in the failure message.
        SCOPED_TRACE(testing::Message() << "mapped " << c.mapped.value_or(99) << " switching " << c.switching);
        screen->mapped = c.mapped;
        screen->switching = c.switching;
        auto cell = KXCustomTableViewCell::create(Rect(0, 0, 320, 44), "row");
        cell->setDelegate(screen);
        cell->setDataWithRow(row);
        std::string shown;
        for (const auto& label : cell->labelFields()) shown += label->text();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(KXCustomTableViewCell, ShortenTimeTextKeepsUpToTheSecondSeparator) {
    // The cut falls at the second separator, wherever it stands: "09:41:07" keeps five characters
    // and "2013/12/25" seven. With one separator or none the text is returned whole, and no text
    // gives no text.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"09:41:07", "09:41"}, {"12/25/13", "12/25"}, {"2013/12/25", "2013/12"}, {"10:15", "10:15"},
        {"10:", "10:"},        {"", ""},              {"plain", "plain"},        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(KXCustomTableViewCell::shortenTimeText(text), expected);
}

TEST(KXCustomTableViewCell, LabelsShareTheWidthAndTheArrowFollowsSelection) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = std::make_shared<Screen>();
    auto cell = KXCustomTableViewCell::create(Rect(0, 0, 320, 44), "row", false);
    cell->setDelegate(screen);
    cell->setDataWithRow(makeRow({{"A", 1}, {"B", 2}, {"C", 3}}, {Column::PRICE, Column::PRICE, Column::PRICE}));
    // The cell is not in a window, so the layout has to be asked for before the frames are read.
    cell->layoutIfNeeded();
    // avail = 320 − 10 − 4 = 306: shares 122, 91, 91.
    EXPECT_EQ(cell->labelFields()[0]->frame(), Rect(10, 0, 122, 44));
    // Each share is cut down to whole points: 306 × 0.4 = 122.4 gives 122 and 306 × 0.3 = 91.8
    // gives 91. A label starts where the one before it ends, 10 + 122 = 132 and 132 + 91 = 223,
    // and the 2 points lost by rounding stay empty on the right.
    EXPECT_EQ(cell->labelFields()[1]->frame(), Rect(132, 0, 91, 44));
    EXPECT_EQ(cell->labelFields()[2]->frame(), Rect(223, 0, 91, 44));
    EXPECT_FALSE(cell->needsRelayout());  // a phone lays the labels out once

    auto arrow = KXCustomTableViewCell::create(Rect(0, 0, 320, 44), "row");
    auto accessory = std::dynamic_pointer_cast<ImageView>(arrow->accessoryView());
    ASSERT_TRUE(accessory);
    // Selection swaps the image inside the same accessory view, so the pointer taken above stays
    // good for all three checks.
    EXPECT_EQ(accessory->image(), Image::named("disclosure_grey.png"));
    arrow->setSelected(true);
    EXPECT_EQ(accessory->image(), Image::named("disclosure_white.png"));
    arrow->setSelected(false);
    EXPECT_EQ(accessory->image(), Image::named("disclosure_grey.png"));
    // If the named images could not be found, the comparisons above would hold with nothing on
    // both sides; this rules that out.
    ASSERT_TRUE(accessory->image());
}

TEST(KXCustomColumnHeaderView, ButtonsTakeTheirSharesAndSwitchableOnesReportTaps) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto screen = std::make_shared<Screen>();
    screen->portrait = {40, 30, 30};
    auto root = View::create();
    harness.show(root);
    auto header = KXCustomColumnHeaderView::create(Rect(0, 0, 320, 30));
    root->addSubview(header);
    header->setDelegate(screen);
    header->setColumnModel(makeModel({"Last", "Chg", "A title far too long to fit in its share", "Extra"}));
    ASSERT_EQ(header->buttonFields().size(), 3u);  // at most one per position
    harness.pump();

    // avail = 320 − 10 − 23 = 287: shares 114, 86, 86; later buttons end at their share's right end.
    const auto& buttons = header->buttonFields();
    // 287 × 0.4 = 114.8 is cut to 114 and 287 × 0.3 = 86.1 to 86. The first button is checked by
    // its left edge and the others by their right edges, 210 and 296, since a title that is too
    // long grows to the left.
    EXPECT_EQ(buttons[0]->frame().x(), 10);
    EXPECT_DOUBLE_EQ(buttons[1]->frame().maxX(), 10 + 114 + 86);
    EXPECT_DOUBLE_EQ(buttons[2]->frame().maxX(), 10 + 114 + 86 + 86);
    EXPECT_EQ(buttons[0]->title(ControlState::Normal), "Last");
    EXPECT_EQ(buttons[0]->titleLabel()->font().size, 17);
    EXPECT_EQ(buttons[2]->titleLabel()->font().size, 8);  // shrunk to the least and overflowing
    // With its right edge held at 296, the extra width reaches left past 210, over the second
    // button.
    EXPECT_GT(buttons[2]->frame().width(), 86);
    EXPECT_EQ(buttons[1]->contentEdgeInsets().left, 8);

    buttons[1]->sendActionsForControlEvents(ControlEvents::TouchUpInside);  // the long title covers it
    EXPECT_EQ(screen->switched, std::vector<int>{1});
    // With a short third title no button is covered any more, so real taps can be used from here
    // on. The buttons are fetched again after the new model.
    header->setColumnModel(makeModel({"Last", "Chg", "Vol"}));
    harness.pump();
    harness.tap(header->buttonFields()[2]);
    EXPECT_EQ(screen->switched, (std::vector<int>{1, 2}));

    // Without switching the buttons are plain and send nothing.
    screen->switching = false;
    // The model is given again after the change, so that the header sets up its buttons with
    // switching off.
    header->setColumnModel(makeModel({"Last", "Chg", "Vol"}));
    harness.pump();
    harness.tap(header->buttonFields()[1]);
    EXPECT_EQ(screen->switched, (std::vector<int>{1, 2}));
    EXPECT_EQ(header->buttonFields()[1]->contentEdgeInsets().left, 0);
}
