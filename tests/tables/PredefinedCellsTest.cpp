/*
 * Checks the ready-made table cells one kind at a time: loading, checkbox, slider, switch, text
 * field, delayed input and date picker. Most tests attach a callback that appends to a local
 * vector, drive the control through the harness or directly, and compare the vector with the
 * expected reports. Cells that need real touches are first placed in a shown table, because a
 * touch has to land on a laid-out view. Time for the input cell is advanced by the harness, so
 * pauses in typing are exact.
 */
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellInput.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSlider.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/tables/F2TableViewCells/F2TextFieldViewCell.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "tests/tables/TablesTestSupport.h"

using platform::ui::TableViewCellSelectionStyle;
using tables_test::TableScope;

// Walks one cell through its modes. It starts as a tappable "Load more..." row; loading and error
// both switch the selection style to none, and the spinner runs in loading but not in error.
TEST(PredefinedCellsTest, LoadingCellModes) {
    TableScope scope;
    auto cell = F2LoadingCell::loadingCell();
    cell->setFrame({0, 0, 320, 44});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->reuseIdentifier(), "F2LoadingCell");
    EXPECT_EQ(cell->textLabel()->text(), "Load more...");
    EXPECT_NE(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    cell->setMode(F2LoadingCell::kModeLoading);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), "Loading...");
    EXPECT_TRUE(cell->spinner()->isAnimating());
    EXPECT_EQ(cell->spinner()->frame().x(), 10);
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    // The text is supplied before the mode changes, so it is in place when the error mode is laid
    // out.
    cell->setErrorText("Could not load");
    cell->setMode(F2LoadingCell::kModeError);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), "Could not load");
    EXPECT_FALSE(cell->spinner()->isAnimating());
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);

    // A kept cell of another class under the same identifier is not taken.
    auto source = std::make_shared<tables_test::RowsSource>(std::vector<std::size_t>{1});
    auto table = scope.showTable(platform::ui::TableViewStyle::Plain, source);
    std::shared_ptr<platform::ui::TableViewCell> foreign;
    // The closure stores the cell it hands out, which proves that the table was asked for one.
    // That cell has the right identifier but the wrong class, so the factory must answer a fresh
    // loading cell in the default mode.
    table->registerCellClass("F2LoadingCell", [&](const std::string& id) {
        foreign = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, id);
        return foreign;
    });
    auto made = F2LoadingCell::loadingCellWithTableView(*table);
    ASSERT_TRUE(foreign) << "the table was not asked for its kept cell";
    ASSERT_TRUE(made);
    ASSERT_NE(made, foreign);
    EXPECT_EQ(made->mode(), F2LoadingCell::kModeLoadMore);
    // A kept loading cell is taken.
    std::shared_ptr<F2LoadingCell> kept;
    // Registering again under the same identifier replaces the earlier closure, and the factory
    // now has to return the very cell made here.
    table->registerCellClass("F2LoadingCell", [&](const std::string&) {
        kept = F2LoadingCell::loadingCell();
        return kept;
    });
    EXPECT_EQ(F2LoadingCell::loadingCellWithTableView(*table), kept);
    ASSERT_TRUE(kept);

    EXPECT_EQ(cell->spinnerStyle(), platform::ui::ActivityIndicatorViewStyle::White);
    cell->setSpinnerStyle(platform::ui::ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(cell->spinnerStyle(), platform::ui::ActivityIndicatorViewStyle::Gray);
    // The style must reach the spinner itself and not just the cell's own getter.
    EXPECT_EQ(cell->spinner()->style(), platform::ui::ActivityIndicatorViewStyle::Gray);
}

TEST(PredefinedCellsTest, CheckboxImagesAndAccessoryState) {
    TableScope scope;
    auto cell = F2TableViewCellCheckbox::create();
    auto accessory = platform::ui::Switch::create();
    // The accessory takes the state when it is set, without waiting for a layout, also when it
    // is set through a plain cell.
    const std::shared_ptr<platform::ui::TableViewCell> base = cell;
    base->setAccessoryView(accessory);
    // The cell starts off, so the enabled switch is disabled as soon as it becomes the accessory.
    EXPECT_FALSE(accessory->isEnabled());
    cell->setOn(true);
    auto second = platform::ui::Switch::create();
    // Disabled beforehand, so finding it enabled afterwards can come only from the cell being on.
    second->setEnabled(false);
    base->setAccessoryView(second);
    EXPECT_TRUE(second->isEnabled());
    cell->setOn(false);
    // The first accessory returns while the cell is off; turning the cell on below then has to
    // enable it in place, without setting it again.
    base->setAccessoryView(accessory);
    EXPECT_EQ(cell->imageView()->image(), platform::ui::Image::named("global_checkbox.png"));
    cell->setOn(true);
    EXPECT_TRUE(accessory->isEnabled());
    EXPECT_EQ(cell->imageView()->image(), platform::ui::Image::named("global_checkbox_filled.png"));
    cell->setDisabled(true);
    EXPECT_EQ(cell->imageView()->highlightedImage(), platform::ui::Image::named("global_checkbox_filled_disabled"));
    // With this flag cleared, turning the cell off changes the image but leaves the accessory
    // enabled.
    cell->setDisableAccessoryWhenOff(false);
    cell->setOn(false);
    EXPECT_TRUE(accessory->isEnabled());
    EXPECT_EQ(cell->imageView()->image(), platform::ui::Image::named("global_checkbox.png"));
}

namespace {

// The cells as rows of a shown table, one per section, 70 points high.
std::shared_ptr<F2TableView> showCells(TableScope& scope, std::vector<std::shared_ptr<platform::ui::TableViewCell>> cells) {
    auto source = std::make_shared<tables_test::RowsSource>(std::vector<std::size_t>(cells.size(), 1));
    // The closure holds its own copy of the vector, so the cells live as long as the source does.
    // Section n shows cell n, and each section has one row.
    source->make = [cells](platform::ui::TableView&, const platform::ui::IndexPath& ip) { return cells.at(ip.section()); };
    auto table = scope.showTable(platform::ui::TableViewStyle::Plain, source);
    table->setRowHeight(70);
    // The height is set after the table is already showing; the reload and the pump bring the rows
    // to 70 points before any touch.
    table->reloadData();
    scope.harness().pump();
    return table;
}

}  // namespace

TEST(PredefinedCellsTest, SliderAndSwitchReportTheirControls) {
    TableScope scope;
    auto slider = F2TableViewCellSlider::cell();
    EXPECT_EQ(slider->frame().height(), 70);
    std::vector<float> values;
    slider->onChange = [&](float v) { values.push_back(v); };
    auto plain = F2TableViewCellSwitch::create();
    std::vector<bool> states;
    plain->onChange = [&](bool on) { states.push_back(on); };
    showCells(scope, {slider, plain});

    // The thumb dragged from the start of the track to its middle.
    auto knob = slider->slider();
    // Start and end of the drag come from the slider's own geometry, for values 0 and 0.5, so the
    // test holds for whatever track width the layout gives.
    auto track = knob->trackRect(knob->bounds());
    auto start = knob->thumbRect(knob->bounds(), track, 0).center();
    auto middle = knob->thumbRect(knob->bounds(), track, 0.5).center();
    scope.harness().dragIn(knob, start, middle);
    ASSERT_FALSE(values.empty());
    // Only the last value matters, since a drag may report several on its way. The label shows it
    // with two decimals, hence "0.50".
    EXPECT_NEAR(values.back(), 0.5f, 1e-4);
    EXPECT_EQ(slider->detailTextLabel()->text(), "0.50");

    scope.harness().tap(plain->onOffSwitch());
    scope.harness().tap(plain->onOffSwitch());
    // The switch starts off, so two taps report on and then off.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    auto compact = F2TableViewCellSlider::compactCell();
    compact->textLabel()->setText("A");
    compact->layoutIfNeeded();
    // In the compact cell the slider begins at 40 points when the title is a single letter.
    EXPECT_EQ(compact->slider()->frame().x(), 40);
    // A subtitle grows the cell by its own height, and a long one by three font sizes at most.
    const std::string sentence = "Alerts arrive as notifications while the application is closed. ";
    // One sentence covers the short case and four in a row the long one, where the height limit
    // comes into play.
    for (const std::string& subtitle : {sentence, sentence + sentence + sentence + sentence}) {
        auto noted = F2TableViewCellSwitch::createWithSubtitle(subtitle);
        // A cell without a subtitle gives the base height, so the difference is what the subtitle
        // alone adds.
        double grown = noted->frame().height() - F2TableViewCellSwitch::create()->frame().height();
        EXPECT_GT(grown, 0);
        EXPECT_EQ(grown, noted->detailTextLabel()->frame().height());
        EXPECT_LE(grown, 3 * noted->detailTextLabel()->font().size);
    }
}

TEST(PredefinedCellsTest, TextFieldCellReportsTypingAndClearing) {
    TableScope scope;
    auto cell = F2TextFieldViewCell::create();
    std::vector<std::string> texts;
    cell->onTextChanged = [&](const std::string& text) { texts.push_back(text); };
    // Set in code after the callback is attached, yet it must not be reported: the first expected
    // entry is "ABx", from the typed letter.
    cell->textField()->setText("AB");
    showCells(scope, {cell});
    scope.harness().tap(cell->textField());
    scope.harness().type("x");
    scope.harness().deleteBackward();
    scope.harness().tap(cell->clearButton());
    EXPECT_EQ(cell->textField()->text(), "");
    // Typing, deleting and the clear button each give one report with the full text, the last one
    // empty.
    EXPECT_EQ(texts, (std::vector<std::string>{"ABx", "AB", ""}));

    // A field put in the cell's place reports its typing the same way; the old one has left.
    auto old = cell->textField();
    auto replacement = F2ThemeTextField::create({});
    cell->setTextField(replacement);
    EXPECT_FALSE(old->superview());
    // The new field needs a layout pass before it has a frame that can be tapped.
    scope.harness().pump();
    texts.clear();
    scope.harness().tap(replacement);
    scope.harness().type("Q");
    EXPECT_EQ(texts, (std::vector<std::string>{"Q"}));
    EXPECT_GT(replacement->frame().width(), 0);
}

TEST(PredefinedCellsTest, InputCellReportsOncePerPause) {
    TableScope scope;
    auto cell = F2TableViewCellInput::inputCell();
    std::vector<std::string> reports;
    cell->onChange = [&](const std::string& text) { reports.push_back(text); };
    for (const char* text : {"1", "12", "123"}) {
        // Calls the delegate method directly, as a keystroke would, and sets the text afterwards.
        // Each call restarts the wait: 0.3 seconds pass over the loop without a report, though
        // only 0.1 since the last call. Another 0.15 makes 0.25 and brings a single report, with
        // the text as it stands then, "123".
        cell->shouldChangeCharacters(*cell->textField(), {0, 0}, "");
        cell->textField()->setText(text);
        scope.harness().advance(0.1);
    }
    EXPECT_TRUE(reports.empty());
    scope.harness().advance(0.15);
    EXPECT_EQ(reports, (std::vector<std::string>{"123"}));
    cell->shouldChangeCharacters(*cell->textField(), {0, 0}, "");
    // Dropping the callback while a report is pending must be harmless: the wait runs out, and the
    // count stays at 1.
    cell->onChange = nullptr;
    scope.harness().advance(0.5);
    EXPECT_EQ(reports.size(), 1u);

    auto picker = F2TableViewDatePickerCell::datePickerCell();
    picker->setFrame({0, 0, 320, 60});
    picker->layoutIfNeeded();
    // The picker keeps its 140 points in a row of 60. Starting at -10 it reaches down to 130, so
    // it spills over the row on both edges.
    EXPECT_EQ(picker->datePicker()->frame().height(), 140);
    EXPECT_EQ(picker->datePicker()->frame().y(), -10);
}

// An input row that starts empty (a filter with no value yet) can still be tapped to type into,
// and each pause in typing gives one report of the text so far.
TEST(PredefinedCellsTest, AnEmptyInputCellTakesATapAndReportsEachPause) {
    for (bool pad : {false, true}) {
        TableScope scope(tables_test::tableOptions(pad));
        auto cell = F2TableViewCellInput::inputCell();
        cell->textLabel()->setText("Number of periods");
        std::vector<std::string> reports;
        cell->onChange = [&](const std::string& text) { reports.push_back(text); };
        auto source = std::make_shared<tables_test::RowsSource>(std::vector<std::size_t>{1});
        source->make = [cell](platform::ui::TableView&, const platform::ui::IndexPath&) {
            return std::static_pointer_cast<platform::ui::TableViewCell>(cell);
        };
        auto table = scope.showTable(platform::ui::TableViewStyle::Grouped, source);
        cell->layoutIfNeeded();
        const auto field = cell->textField();
        EXPECT_GT(field->frame().height(), 0) << pad;
        // The field must have a height even without text, and still fit within the row, or the tap
        // below would miss it.
        EXPECT_LE(field->frame().maxY(), cell->contentView()->bounds().height()) << pad;
        scope.harness().tap(field);
        ASSERT_TRUE(field->isFirstResponder()) << pad;
        scope.harness().type("4");
        // A pause of 0.25 seconds is long enough for the pending report, so "4" is delivered
        // before the next key and "48" after it.
        scope.harness().advance(0.25);
        scope.harness().type("8");
        scope.harness().advance(0.25);
        EXPECT_EQ(reports, (std::vector<std::string>{"4", "48"})) << pad;
        scope.harness().savePng(pad ? "tables-input-cell-pad" : "tables-input-cell-phone");
        (void)table;
    }
}
