// The details' cells: the information block with and without time and location, dial-in rows
// with and without PIN, enabled and disabled, resource rows and the pad's resources strip.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/TimeZone.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventInfoCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneGroupCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceButtonPad.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourcesCellPad.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::text::TimeZone;
using testing_support::ScreenHarness;
namespace U = F2Utils;

// 17:00 in New York on the same day, so UTC and local dates agree.
constexpr double kCallTime = 1391464800;  // 2014-02-03T22:00:00Z
constexpr double kLateCallTime = 1391479200;  // 2014-02-04T02:00:00Z, still 3 February in New York

// Each test runs twice, with the parameter false for the phone and true for the pad. The parameter
// picks the harness screen, the kind of information cell and the expected distances.
class EventDetailCellsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        KXTheme::setTheme(F2Theme::create());
        harness_ = std::make_unique<ScreenHarness>(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        harness_->checkLabelLayout();
        // Set after the harness is made, because the harness brings its own zone, which would
        // otherwise replace this one.
        TimeZone::setLocal(*TimeZone::named("America/New_York"));
    }
    void TearDown() override { TimeZone::setLocal(std::nullopt); }
    std::string idiom() const { return GetParam() ? "pad" : "phone"; }
    // A picture of a cell on the dark table the details screen puts it in.
    void picture(const std::string& name, F2TableViewCell& cell) {
        // A cell that already has a background keeps it; the table's colour is a fallback for the
        // picture.
        if (!cell.cellBackgroundColor()) cell.setCellBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
        harness_->savePng(name, cell);
    }
    // Builds the pad or phone information block behind their common base type. The time flag goes
    // to both setDate and setShowTime, so the zone in which the date is read and the visibility of
    // the time row change together. The height is asked for after the texts are in, because it
    // depends on how they wrap at the given width.
    std::shared_ptr<F2EVTSEventInfoCell> infoCell(const std::string& description, bool time, const std::string& location,
                                                  double when = kCallTime) {
        std::shared_ptr<F2EVTSEventInfoCell> cell;
        if (GetParam()) cell = F2EVTSEventInfoCellPad::create();
        else cell = F2EVTSEventInfoCellPhone::create();
        cell->textLabel()->setText(description);
        cell->detailTextLabel()->setText("ABC Corp");
        cell->setDate(platform::Date{when}, time);
        cell->setShowTime(time);
        cell->locationValueLabel()->setText(location);
        const double width = GetParam() ? 704 : 320;
        cell->setFrame({0, 0, width, cell->cellHeightForWidth(width)});
        cell->layoutIfNeeded();
        return cell;
    }
    std::unique_ptr<ScreenHarness> harness_;
};

TEST_P(EventDetailCellsTest, InformationBlock) {
    // The space below the last visible row, which the height checks add to that row's bottom.
    const double margin = GetParam() ? 15 : 11;
    auto plain = infoCell("Q4 2013 Earnings Call", true, "");
    EXPECT_TRUE(plain->locationLabel()->isHidden());
    EXPECT_TRUE(plain->locationValueLabel()->isHidden());
    // An empty location hides both its labels and takes no room, so the time is the last row and
    // ends the block.
    EXPECT_DOUBLE_EQ(plain->bounds().height(), U::bottom(plain->timeLabel().get()) + margin);
    EXPECT_EQ(plain->dateValueLabel()->text(), "Monday, February 3, 2014");
    EXPECT_EQ(plain->timeValueLabel()->text(), "5:00 PM");
    EXPECT_EQ(plain->dateLabel()->text(), GetParam() ? "Date:" : "Date");

    // Without a time the date is read in UTC (already the 4th there, still the 3rd in New York) and
    // the location moves up to the date; with a time the same moment is the device's 3rd.
    auto calendar = infoCell("Cash dividend 0.24 USD", false, "1 Market Street, San Francisco, California, United States", kLateCallTime);
    EXPECT_TRUE(calendar->timeLabel()->isHidden());
    EXPECT_EQ(calendar->dateValueLabel()->text(), "Tuesday, February 4, 2014");
    auto late = infoCell("Q4 2013 Earnings Call", true, "", kLateCallTime);
    EXPECT_EQ(late->dateValueLabel()->text(), "Monday, February 3, 2014");
    EXPECT_EQ(late->timeValueLabel()->text(), "9:00 PM");
    EXPECT_FALSE(calendar->locationLabel()->isHidden());
    EXPECT_DOUBLE_EQ(U::top(calendar->locationLabel().get()), U::bottom(calendar->dateLabel().get()) + (GetParam() ? 14 : 9));
    // The address may wrap to more lines than its caption, so the lower of the two bottoms decides
    // the height.
    EXPECT_DOUBLE_EQ(calendar->bounds().height(),
                     std::max(U::bottom(calendar->locationLabel().get()), U::bottom(calendar->locationValueLabel().get())) + margin);
    // With neither time nor location the date is the last row. The two cells are built from the
    // same input, so their measurements can be compared.
    EXPECT_EQ(infoCell("x", false, "")->bounds().height(), U::bottom(infoCell("x", false, "")->dateLabel().get()) + margin);

    auto wrapped = infoCell("Annual General Meeting of Shareholders with the election of the board, the auditors and a vote on the "
                            "dividend proposed for the year",
                            true, "1 Market Street");
    // Both cells start with the description, so a date further down than in the plain cell shows
    // that the text above it took more lines.
    EXPECT_GT(U::top(wrapped->dateLabel().get()), U::top(plain->dateLabel().get())) << "a long description wraps";
    picture("events_detail_info_" + idiom(), *calendar);
    picture("events_detail_info_wrapped_" + idiom(), *wrapped);
}

TEST_P(EventDetailCellsTest, DialInRows) {
    auto alone = F2EVTSPhoneCell::create();
    alone->setFrame({0, 0, 320, F2EVTSPhoneCell::cellHeight()});
    alone->textLabel()->setText("+44 (0)20 1234 5678");
    alone->callTypeLabel()->setText("International");
    // Zero and negative numbers both mean that there is no PIN: the second line stays empty and
    // the number is centred alone.
    alone->setPin(0);
    alone->setPin(-4);
    alone->layoutIfNeeded();
    EXPECT_EQ(alone->detailTextLabel()->text(), "");
    const auto mainAlone = alone->textLabel();
    // The row is 55 high and the top is rounded down to a whole point: a label 20 high would start
    // at floor(17.5) = 17.
    EXPECT_DOUBLE_EQ(U::top(mainAlone.get()), std::floor((55 - U::height(mainAlone.get())) * 0.5));

    auto pinned = F2EVTSPhoneCell::create();
    pinned->setFrame({0, 0, 320, F2EVTSPhoneCell::cellHeight()});
    pinned->textLabel()->setText("+1 800 555 0103");
    pinned->callTypeLabel()->setText("Domestic");
    pinned->setPin(4714);
    pinned->layoutIfNeeded();
    EXPECT_EQ(pinned->detailTextLabel()->text(), "PIN: 4714");
    // With a PIN the two lines and the gap of 4 are centred as one block. Heights of 20 and 14
    // would make 38, which starts at floor(8.5) = 8.
    const double block = U::height(pinned->textLabel().get()) + U::height(pinned->detailTextLabel().get()) + 4;
    EXPECT_DOUBLE_EQ(U::top(pinned->textLabel().get()), std::floor((55 - block) * 0.5));
    EXPECT_DOUBLE_EQ(U::top(pinned->detailTextLabel().get()), U::bottom(pinned->textLabel().get()) + 4);
    EXPECT_DOUBLE_EQ(U::right(pinned->phoneImage().get()), 310);
    // The row is laid out from the right: the icon ends 10 short of the side, and the call type
    // ends 15 before the icon.
    EXPECT_DOUBLE_EQ(U::right(pinned->callTypeLabel().get()), U::left(pinned->phoneImage().get()) - 15);

    // The icon uses its highlighted state for the disabled look, so enabling the row again has to
    // clear that state as well as restore the text colour.
    pinned->setEnabled(false);
    EXPECT_EQ(pinned->textLabel()->textColor(), UIColorF2Theme::F2gray3());
    EXPECT_TRUE(pinned->phoneImage()->isHighlighted()) << "the disabled icon shows";
    pinned->setEnabled(true);
    EXPECT_EQ(pinned->textLabel()->textColor(), UIColorF2Theme::F2white());
    EXPECT_FALSE(pinned->phoneImage()->isHighlighted());
    picture("events_detail_phone_" + idiom(), *pinned);

    auto resource = F2EVTSResourceCell::create();
    resource->setFrame({0, 0, 320, F2EVTSResourceCell::cellHeight()});
    resource->textLabel()->setText("Transcript");
    resource->setType(F2EVTSResourceCell::kTranscript);
    const auto image = resource->imageView()->image();
    // Without this check two missing images would compare equal below, and the test would pass
    // with no image at all.
    ASSERT_TRUE(image);
    resource->setType(5);
    EXPECT_EQ(resource->imageView()->image(), image) << "an unknown type keeps the images";
    // The unknown type is still stored, so type() and the image shown can disagree.
    EXPECT_EQ(resource->type(), 5);
    // Unlike the dial-in row, which swaps its icon, a disabled resource row hides the image and
    // greys the text.
    resource->setEnabled(false);
    EXPECT_TRUE(resource->imageView()->isHidden());
    EXPECT_EQ(resource->textLabel()->textColor(), UIColorF2Theme::F2gray3());
}

TEST_P(EventDetailCellsTest, ResourcesStrip) {
    auto strip = F2EVTSResourcesCellPad::create();
    strip->setFrame({0, 0, 704, F2EVTSResourcesCellPad::cellHeight()});
    EXPECT_TRUE(strip->isEmpty());
    // The image for the disabled state is found by name, so "global_btn_webcast" goes with
    // "global_btn_webcast_disabled".
    for (const auto& [image, caption] : std::vector<std::pair<const char*, const char*>>{{"global_btn_webcast", "Webcast"},
                                                                                          {"global_btn_pressrelease", "Press Release"},
                                                                                          {"global_btn_pdftranscript", "Transcript"}}) {
        strip->addButton(F2EVTSResourceButtonPad::create(platform::ui::Image::named(image),
                                                         platform::ui::Image::named(std::string(image) + "_disabled"), caption));
    }
    strip->layoutIfNeeded();
    EXPECT_EQ(strip->numResources(), 3);
    EXPECT_DOUBLE_EQ(strip->buttonArray()[0]->frame().x(), 10);
    // Buttons are placed in the order they were added, each 125 to the right of the one before:
    // 10, then 135.
    EXPECT_DOUBLE_EQ(strip->buttonArray()[1]->frame().x(), 135);
    // The array hands out a more general type; the cast gives null if the element is not this kind
    // of button, and the assertion stops the test before it is used.
    auto button = std::dynamic_pointer_cast<F2EVTSResourceButtonPad>(strip->buttonArray()[1]);
    ASSERT_TRUE(button);
    button->layoutIfNeeded();
    // 100 / 1.7 is about 58.82 and has no exact binary value, hence a tolerance here where the
    // other places are compared as doubles.
    EXPECT_NEAR(U::width(button->iconView().get()), 100 / 1.7, 1e-9);
    EXPECT_DOUBLE_EQ(U::centerX(button->iconView().get()), 57.5);
    button->setHighlighted(true);
    EXPECT_TRUE(button->iconView()->isHighlighted());
    button->setHighlighted(false);
    if (GetParam()) harness_->savePng("events_detail_resources_pad", *strip);
}

// A set of dial-in rows as the details screen makes them.
std::shared_ptr<F2Table> numbers(const std::vector<std::pair<const char*, const char*>>& rows) {
    auto table = F2Table::tableWithTitle(std::nullopt);
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    for (const auto& [number, type] : rows) {
        auto cell = F2EVTSPhoneCell::create();
        cell->textLabel()->setText(number);
        cell->callTypeLabel()->setText(type);
        section->addRow(F2TableRow::rowWithCell(cell, F2EVTSPhoneCell::cellHeight()));
    }
    table->addSection(section);
    return table;
}

// The group holds two tables and shows one at a time, with the call-in set first. Its height
// follows the shown set, so whoever switches sets must ask for the height and set the frame again.
TEST_P(EventDetailCellsTest, CallInAndReplaySets) {
    auto empty = F2EVTSPhoneGroupCell::create();
    EXPECT_TRUE(empty->isEmpty());
    auto group = F2EVTSPhoneGroupCell::create();
    group->setFrame({0, 0, 320, 100});
    group->setCallInPhones(numbers({{"+1 800 555 0103", "Domestic"}}));
    // Three rows against one in the call-in set, so that switching has to change the height. The
    // last row carries a web address where the others have a number.
    group->setReplayPhones(numbers({{"+1 800 555 0199", "Domestic"}, {"+44 (0)20 1234 9999", "International"}, {"https://x.test", "Webcast"}}));
    EXPECT_FALSE(group->isEmpty());
    EXPECT_FALSE(group->cellInPhoneTable()->isHidden());
    EXPECT_TRUE(group->replayPhoneTable()->isHidden());
    const double callIn = group->cellHeight();
    // The table's content size is read after its own layout, to compare it with the height the
    // group gave before any layout.
    group->cellInPhoneTable()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(callIn, group->cellInPhoneTable()->contentSize().height + 30) << "the shown set and the switch";
    EXPECT_GE(callIn, 55 + 30);
    group->selectReplaySection();
    EXPECT_EQ(group->segmentedControl()->selectedSegment(), 1u);
    EXPECT_TRUE(group->cellInPhoneTable()->isHidden());
    // The switch's 30 is in both heights and cancels out, leaving three rows minus one: 2 * 55 =
    // 110.
    EXPECT_DOUBLE_EQ(group->cellHeight() - callIn, 2 * 55) << "two more rows of 55";
    group->setFrame({0, 0, 320, group->cellHeight()});
    group->layoutIfNeeded();
    // The replay table starts right below the switch, which is 30 high and spans the full width.
    EXPECT_DOUBLE_EQ(U::top(group->replayPhoneTable().get()), 30);
    EXPECT_DOUBLE_EQ(U::width(group->segmentedControl().get()), 320);
    picture("events_detail_replay_set_" + idiom(), *group);
}

// The names replace the parameter's index, so a failure reads "Pad" or "Phone" at the end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Idioms, EventDetailCellsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
