/*
 * Tests the chart settings tables by driving them as a user would and then checking the
 * F2ChartSettings behind them. The Settings fixture builds the phone or pad root table with
 * F2ChartSettingFactory and shows it in a navigation controller; taps and slider moves go to
 * whichever table is on top, and the tests compare the stored values with the row details and
 * check marks. Some tests create a parameter table directly from the factory, which still writes
 * to the same settings object. Because row lookups follow the top screen, each test has to keep
 * track of which table is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/chart/ui/F2ChartSettingFactory.h"
#include "src/chart/ui/F2SecurityComparisonController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableViewCells/F2TableViewCellCheckbox.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSlider.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "tests/chart/ui/ChartScreensTestSupport.h"

using namespace chart_screens_test;

namespace {

// Each call returns a new object with its own MovingAverage instances. The simple and exponential
// lists start with equal periods but share no instance, so a test can tell which list an edit
// reached.
std::shared_ptr<F2ChartSettings> DefaultSettings() {
    auto s = F2ChartSettings::create("ABC US Equity");
    s->chartType = 0;
    s->range = 7;
    s->showVolume = s->showGridlines = s->showOutOfSession = true;
    s->movingAverages = 1;
    s->colorMode = 1;
    s->setSimpleMovingAverages({MovingAverage::create(5), MovingAverage::create(15), MovingAverage::create(45)});
    s->setExponentialMovingAverages({MovingAverage::create(5), MovingAverage::create(15), MovingAverage::create(45)});
    s->macdFastPeriod = 12;
    s->macdSlowPeriod = 26;
    s->macdSignalPeriod = 9;
    s->bollingerBandPeriod = 20;
    s->bollingerBandUpperBandMultiplier = s->bollingerBandLowerBandMultiplier = 2;
    s->rsiPeriod = 14;
    s->rsiOverBought = 70;
    s->rsiOverSold = 30;
    return s;
}

// The factory's root table in a table screen with "Apply", as the chart screens present it.
struct Settings {
    // The scope and the settings are initialised before the body runs, since the factory needs
    // both. The Apply button is set before the screen is shown; its block is empty, so the tests
    // look only at whether the button is present.
    explicit Settings(bool pad = false, std::shared_ptr<F2ChartSettings> s = DefaultSettings()) : scope(pad), settings(std::move(s)) {
        factory = F2ChartSettingFactory::create(scope.context(), settings);
        root = pad ? factory->createPadSettingsTable() : factory->createPhoneSettingsTable();
        screen = F2TableViewController::create(scope.context(), root);
        screen->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Apply", [](platform::ui::BarButtonItem&) {}));
        scope.showInNavigation(screen);
    }
    // Read afresh from the navigation controller at every call, so the result changes as soon as a
    // tap pushes or pops a table.
    std::shared_ptr<F2Table> top() const { return scope.topTableScreen() ? scope.topTableScreen()->dataTable() : nullptr; }
    // Searches the table now on top, not the root. It needs a table screen there, because the
    // result of top() is dereferenced without a check.
    std::shared_ptr<F2TableRow> row(const std::string& text) const { return RowTitled(*top(), text); }
    // The title has to exist in the current table, as a missing row would be a null dereference
    // here.
    void tap(const std::string& text) { scope.harness().tap(row(text)->cell()); }
    void tapDetailButton(const std::string& text) {
        auto button = std::dynamic_pointer_cast<F2BlockButton>(row(text)->cell()->accessoryView());
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(button) << text;
        scope.harness().tap(button->button());
    }
    bool checked(const std::string& text) const {
        auto cell = row(text)->cell();
        // Choice rows come in two kinds: a checkbox cell holds its own on state, while a plain
        // cell shows the choice as a check mark accessory.
        if (auto box = std::dynamic_pointer_cast<F2TableViewCellCheckbox>(cell)) return box->on();
        return cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark;
    }
    // Gathers titles in table order across all sections, so comparing with a one-element list also
    // proves that no other row is marked.
    std::vector<std::string> checkedRows() const {
        std::vector<std::string> out;
        for (const auto& section : *top()) {
            for (const auto& r : *section) {
                if (checked(Label(r))) out.push_back(Label(r));
            }
        }
        return out;
    }
    // Declared first, so it is built before the other members and destroyed after them; the theme
    // and the harness therefore outlive the fixture's own references to the tables and the screen.
    ScreensScope scope;
    std::shared_ptr<F2ChartSettings> settings;
    std::shared_ptr<F2ChartSettingFactory> factory;
    std::shared_ptr<F2Table> root;
    std::shared_ptr<F2TableViewController> screen;
};

// Moves a slider as a drag would: the value, then the cell's change.
void Slide(const std::shared_ptr<F2TableRow>& row, double value) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCellSlider>(row->cell());
    ASSERT_TRUE(cell);
    cell->slider()->setValue(value);
    // The tests read the settings straight after this call, so the cell has to be told of the
    // change here; setting the slider's value is only the first half of a drag.
    cell->didChange();
}

}  // namespace

// Checks the phone root's layout first, then follows a choice from each kind of control back into
// the settings. The layout part has to come first, because the later taps change the details it
// compares.
TEST(ChartSettingsTablesTest, PhoneRootShowsTheSettingsAndItsChoiceTablesWriteBack) {
    Settings m;
    struct SectionShape {
        std::optional<std::string> title;
        double header, footer;
        std::string firstRow;
    };
    // One entry per section in display order: title, header height, footer height and first row
    // title. A section without a title is nullopt, which does not compare equal to an empty
    // string.
    const std::vector<SectionShape> shape = {{std::string("Display Options"), 20, 5, "Chart Type"}, {std::nullopt, 5, 5, "Show Gridlines"},
                                             {std::nullopt, 5, 9, "Display Volume Chart"},       {std::string("Studies"), 20, 5, "Comparisons"},
                                             {std::nullopt, 5, 5, "Moving Averages"},            {std::nullopt, 5, 9, "Studies"},
                                             {std::string("Comparison Colors"), 20, 0, "Color Mode"}};
    // An ASSERT rather than an EXPECT, since the loop below uses each index on both the table and
    // the list and must not run past the shorter one.
    ASSERT_EQ(m.root->sectionCount(), shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        auto section = m.root->sectionAtIndex(i);
        EXPECT_EQ(section->title(), shape[i].title) << i;
        EXPECT_EQ(section->headerHeight, shape[i].header) << i;
        EXPECT_EQ(section->footerHeight, shape[i].footer) << i;
        EXPECT_EQ(Label(section->rowAtIndex(0)), shape[i].firstRow) << i;
    }
    EXPECT_EQ(m.root->title(), "Options");
    EXPECT_EQ(m.root->supportedInterfaceOrientations, platform::InterfaceOrientationMask::AllButUpsideDown);
    for (auto [row, detail] : std::vector<std::pair<std::string, std::string>>{
             {"Chart Type", "Line"}, {"Comparisons", "None"}, {"Moving Averages", "Simple"}, {"Studies", "None"}, {"Color Mode", "Common Vision"}}) {
        EXPECT_EQ(Detail(m.row(row)), detail) << row;
    }
    m.scope.harness().savePng("chart-settings-phone");

    // A chart type: chosen, then back at the root with the new detail.
    m.tap("Chart Type");
    EXPECT_EQ(m.top()->title(), "Chart Type");
    EXPECT_EQ(m.checkedRows(), (std::vector<std::string>{"Line"}));
    m.tap("Candle");
    EXPECT_EQ(m.settings->chartType, 1);
    // Compares pointers: the choice returns to the same root table object, whose row then shows
    // the new detail.
    EXPECT_EQ(m.top(), m.root);
    EXPECT_EQ(Detail(m.row("Chart Type")), "Candle");

    // A colour mode closes its table too; modes 8 and 9 are not offered.
    m.tap("Color Mode");
    EXPECT_EQ(m.top()->sectionAtIndex(0)->rowCount(), 8u);
    m.tap("Protanomaly");
    EXPECT_EQ(m.settings->colorMode, 5);
    EXPECT_EQ(m.top(), m.root);
    EXPECT_EQ(Detail(m.row("Color Mode")), "Protanomaly");

    // Switches write at once, before any Apply.
    auto volume = std::dynamic_pointer_cast<F2TableViewCellSwitch>(m.row("Display Volume Chart")->cell());
    // The default settings start with the volume chart on, so a single tap has to turn it off.
    m.scope.harness().tap(volume->onOffSwitch());
    EXPECT_FALSE(m.settings->showVolume);
}

// Follows one list through its whole life: choosing the mode, opening the list, moving a slider,
// adding a row and removing rows. Each stage starts from the state the previous one left behind.
TEST(ChartSettingsTablesTest, MovingAverageModesAndTheirLists) {
    Settings m;
    m.tap("Moving Averages");
    EXPECT_EQ(m.top()->title(), "Moving Averages");
    EXPECT_EQ(m.checkedRows(), (std::vector<std::string>{"Simple"}));
    // The default mode is Simple, so the detail button of the unselected Exponential row is
    // disabled.
    EXPECT_FALSE(std::dynamic_pointer_cast<F2BlockButton>(m.row("Exponential")->cell()->accessoryView())->button()->isEnabled());

    // A box that is off is only turned on; tapped again, it opens its list.
    m.tap("Exponential");
    EXPECT_EQ(m.settings->movingAverages, 2);
    EXPECT_EQ(m.checkedRows(), (std::vector<std::string>{"Exponential"}));
    EXPECT_EQ(m.top()->title(), "Moving Averages");
    m.tap("Exponential");
    auto list = m.top();
    ASSERT_EQ(list->sectionCount(), 2u);
    EXPECT_EQ(list->sectionAtIndex(0)->title(), "Exponential Moving Averages");
    EXPECT_EQ(m.scope.topTableScreen()->preferredContentSize().width, F2ChartSettingFactory::kMovingAverageDetailWidth);
    EXPECT_TRUE(m.scope.topTableScreen()->navigationItem()->rightBarButtonItems().empty());  // pushed from a screen without Apply
    // Kept for the rest of the test: rows added or removed later show up in this same section
    // object.
    auto section = list->sectionAtIndex(0);
    std::vector<std::string> shown;
    for (const auto& r : *section) shown.push_back(Label(r));
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "15", "45"}));

    // Slider steps: whole steps as periods, the four last as 125 to 200, truncated, resting on the step.
    struct Step {
        double slider;
        int period;
        double rests;
    };
    // Above 100 each slider step adds 25 to the period: 101 gives 100 + 25 = 125 and 104 gives 100
    // + 4 * 25 = 200. Below that the fraction is dropped, so 50.9 gives 50 and the slider itself
    // moves back to 50. The last entry leaves the first average at 1.
    for (const Step& step : std::vector<Step>{{100, 100, 100}, {101, 125, 101}, {102, 150, 102}, {103, 175, 103}, {104, 200, 104}, {50.9, 50, 50}, {1, 1, 1}}) {
        Slide(section->rowAtIndex(0), step.slider);
        EXPECT_EQ(m.settings->exponentialMovingAverages()[0]->period(), step.period) << step.slider;
        EXPECT_EQ(Label(section->rowAtIndex(0)), std::to_string(step.period)) << step.slider;
        EXPECT_EQ(std::dynamic_pointer_cast<F2TableViewCellSlider>(section->rowAtIndex(0)->cell())->slider()->value(), step.rests);
    }

    // Add appends 50; remove buttons show from two rows on and hide for the last one.
    m.tap("Add");
    // The list now holds 1, 15, 45 and the new 50, which is the state the removals below start
    // from.
    ASSERT_EQ(section->rowCount(), 4u);
    EXPECT_EQ(Label(section->rowAtIndex(3)), "50");
    EXPECT_EQ(m.settings->exponentialMovingAverages().back()->period(), 50);
    m.scope.harness().savePng("chart-settings-moving-averages");
    // Looks the button up by index at each call, because removing a row shifts the later ones and
    // a stored button would belong to a row that is gone.
    auto removeOf = [&](std::size_t i) { return std::dynamic_pointer_cast<F2BlockButton>(section->rowAtIndex(i)->cell()->accessoryView()); };
    EXPECT_FALSE(removeOf(0)->isHidden());
    const auto image = removeOf(0)->button()->backgroundImage(platform::ui::ControlState::Normal);
    ASSERT_TRUE(image);
    EXPECT_EQ(removeOf(0)->frame().size, image->size());
    // Taps the first row's button three times, removing 1, 15 and 45 in turn, so the average left
    // over is the added 50.
    for (int i = 0; i < 3; ++i) m.scope.harness().tap(removeOf(0)->button());
    ASSERT_EQ(section->rowCount(), 1u);
    EXPECT_TRUE(removeOf(0)->isHidden());
    ASSERT_EQ(m.settings->exponentialMovingAverages().size(), 1u);
    EXPECT_EQ(m.settings->exponentialMovingAverages()[0]->period(), 50);
    // The simple list still has its three averages, which shows that the edits went to the
    // exponential list alone.
    EXPECT_EQ(m.settings->simpleMovingAverages().size(), 3u);
}

// Uses a table taken straight from the factory and not put on a screen, so the button's handler is
// called directly instead of through a harness tap. With a single average the button starts
// visible here, and using it empties the list, unlike the list above where it hides once removals
// leave one row.
TEST(ChartSettingsTablesTest, AListOpenedWithOneAverageShowsItsRemoveButtonUntilUsed) {
    auto settings = DefaultSettings();
    settings->setSimpleMovingAverages({MovingAverage::create(200)});
    Settings m(false, settings);
    auto table = m.factory->createMovingAverageDetailTableWithTitle("Simple Moving Averages", true);
    auto section = table->sectionAtIndex(0);
    auto row = section->rowAtIndex(0);
    auto cell = std::dynamic_pointer_cast<F2TableViewCellSlider>(row->cell());
    EXPECT_EQ(cell->slider()->value(), 104);  // 200 at the right end
    EXPECT_EQ(Label(row), "200");
    // Three steps past 100 give 100 + 3 * 25 = 175.
    Slide(row, 103);
    EXPECT_EQ(settings->simpleMovingAverages()[0]->period(), 175);
    auto remove = std::dynamic_pointer_cast<F2BlockButton>(cell->accessoryView());
    EXPECT_FALSE(remove->isHidden());
    remove->didTouchUpInside();
    EXPECT_EQ(section->rowCount(), 0u);
    EXPECT_TRUE(settings->simpleMovingAverages().empty());
}

// Walks through the study list and its parameter tables. The first half works on the pushed
// screens; from the Expect table on, the tables come directly from the factory and the navigation
// no longer matters.
TEST(ChartSettingsTablesTest, StudyListAndParameterTables) {
    auto settings = DefaultSettings();
    settings->study = 5;  // Fibonacci: named, but no row of its own
    Settings m(false, settings);
    EXPECT_EQ(Detail(m.row("Studies")), "Fibonacci");
    m.tap("Studies");
    auto studies = m.top();
    EXPECT_EQ(studies->title(), "Studies");
    EXPECT_EQ(studies->sectionAtIndex(0)->title(), std::string());
    std::vector<std::string> order;
    for (const auto& r : *studies->sectionAtIndex(0)) order.push_back(Label(r));
    EXPECT_EQ(order, (std::vector<std::string>{"None", "RSI", "MACD", "DMI", "Bollinger Bands"}));
    // Study 5 has a name for the root's detail but no row in this list, so nothing is marked, not
    // even None.
    EXPECT_TRUE(m.checkedRows().empty());
    // None has no parameters to open, so its cell carries no detail button.
    EXPECT_FALSE(m.row("None")->cell()->accessoryView());

    // The first tap only selects the study and leaves the list open; the second tap on the now
    // selected row opens its parameter table.
    m.tap("RSI");
    EXPECT_EQ(m.settings->study, 4);
    EXPECT_EQ(m.top(), studies);
    EXPECT_EQ(m.checkedRows(), (std::vector<std::string>{"RSI"}));
    m.tap("RSI");
    auto rsi = m.top();
    EXPECT_EQ(rsi->title(), "Relative Strength Index");
    m.scope.harness().savePng("chart-settings-rsi");
    // The fraction is dropped, not rounded: 80.7 is stored as 80, where rounding would give 81.
    // The default overbought level is 70, so this also puts oversold above it.
    Slide(m.row("Oversold"), 80.7);
    EXPECT_EQ(m.settings->rsiOverSold, 80);  // above overbought: accepted as it is
    EXPECT_EQ(Detail(m.row("Oversold")), "80");

    // Back in the list, the chosen study's detail button opens its table too, as a child of the row.
    m.scope.harness().tap("Studies");
    ASSERT_EQ(m.top(), studies);
    m.tapDetailButton("RSI");
    ASSERT_EQ(m.top()->title(), "Relative Strength Index");
    // Compares with the row object in the list kept from before, so the opened table has to be
    // linked to that very row and not to a copy with the same title.
    EXPECT_EQ(m.top()->parentRow(), RowTitled(*studies, "RSI"));
    m.scope.harness().tap("Studies");
    ASSERT_EQ(m.top(), studies);
    EXPECT_EQ(m.checkedRows(), (std::vector<std::string>{"RSI"}));

    // None writes study 0 and stays.
    m.tap("None");
    EXPECT_EQ(m.settings->study, 0);
    EXPECT_EQ(m.top(), studies);
    EXPECT_EQ(m.checkedRows(), (std::vector<std::string>{"None"}));

    // Each parameter table's rows, and a multiplier kept unrounded but shown with two decimals.
    struct Expect {
        // Holds the table by shared pointer, which keeps each factory result alive while its rows
        // are read.
        std::shared_ptr<F2Table> table;
        std::string title;
        std::vector<std::string> rows;
    };
    for (const auto& e : std::vector<Expect>{
             {m.factory->createBollingerBandTable(), "Bollinger Bands", {"Period", "Upper Band", "Lower Band", "Show Bandwidth", "Show %B", "Shading"}},
             {m.factory->createDMITable(), "Directional Movement Indicator", {"Period", "Show ADX", "Show ADXR"}},
             {m.factory->createMACDTable(), "Moving Average Convergence/Divergence", {"Fast Period", "Slow Period", "Signal Period"}},
             {m.factory->createRSITable(), "Relative Strength Index", {"Period", "Overbought", "Oversold"}}}) {
        EXPECT_EQ(e.table->title(), e.title);
        std::vector<std::string> rows;
        for (const auto& r : *e.table->sectionAtIndex(0)) rows.push_back(Label(r));
        EXPECT_EQ(rows, e.rows) << e.title;
    }
    auto bands = m.factory->createBollingerBandTable();
    Slide(RowTitled(*bands, "Upper Band"), 2.346);
    // The stored multiplier keeps its third decimal, while the detail rounds 2.346 to 2.35. The
    // comparison allows for float precision.
    EXPECT_FLOAT_EQ(m.settings->bollingerBandUpperBandMultiplier, 2.346f);
    EXPECT_EQ(Detail(RowTitled(*bands, "Upper Band")), "2.35");

    // The sliders' bounds.
    struct Bounds {
        std::shared_ptr<F2Table> table;
        std::string row;
        double min, max;
    };
    // The slow MACD period runs from 2 to 101, one above the range of the fast period at both
    // ends. The two band multipliers run from 1 to 5, and the other sliders listed run from 1 to
    // 100.
    for (const auto& b : std::vector<Bounds>{
             {bands, "Period", 1, 100},
             {bands, "Upper Band", 1, 5},
             {bands, "Lower Band", 1, 5},
             {m.factory->createDMITable(), "Period", 1, 100},
             {m.factory->createMACDTable(), "Fast Period", 1, 100},
             {m.factory->createMACDTable(), "Slow Period", 2, 101},
             {m.factory->createMACDTable(), "Signal Period", 1, 100},
             {m.factory->createRSITable(), "Period", 1, 100},
             {m.factory->createRSITable(), "Overbought", 1, 100},
             {m.factory->createRSITable(), "Oversold", 1, 100}}) {
        auto slider = std::dynamic_pointer_cast<F2TableViewCellSlider>(RowTitled(*b.table, b.row)->cell())->slider();
        EXPECT_EQ(slider->minimumValue(), b.min) << b.table->title().value_or("") << " " << b.row;
        EXPECT_EQ(slider->maximumValue(), b.max) << b.table->title().value_or("") << " " << b.row;
    }
    // A fast period above the slow one is accepted as it is.
    Slide(RowTitled(*m.factory->createMACDTable(), "Fast Period"), 60);
    EXPECT_EQ(m.settings->macdFastPeriod, 60);
    // The slow period keeps its default of 26 although the fast one is now 60, so moving one
    // slider does not adjust the other.
    EXPECT_EQ(m.settings->macdSlowPeriod, 26);
}

// Runs the same check on five switches: the cell shows the stored flag, and one tap inverts it.
// Each table gets a screen of its own because the switch is tapped through the harness.
TEST(ChartSettingsTablesTest, ParameterSwitchesWriteTheirSettings) {
    Settings m;
    struct Case {
        std::shared_ptr<F2Table> table;
        std::string row;
        // A pointer to member lets one loop body read a different flag for each case, applied to
        // the settings object as (*m.settings).*c.setting.
        bool F2ChartSettings::*setting;
    };
    for (const auto& c : std::vector<Case>{{m.factory->createBollingerBandTable(), "Show Bandwidth", &F2ChartSettings::bollingerBandShowBandwidth},
                                           {m.factory->createBollingerBandTable(), "Show %B", &F2ChartSettings::bollingerBandShowPercentB},
                                           {m.factory->createBollingerBandTable(), "Shading", &F2ChartSettings::bollingerBandShowShading},
                                           {m.factory->createDMITable(), "Show ADX", &F2ChartSettings::dmiShowADX},
                                           {m.factory->createDMITable(), "Show ADXR", &F2ChartSettings::dmiShowADXR}}) {
        SCOPED_TRACE(c.row);
        // Shown on a screen of its own, as the study list pushes it.
        auto screen = F2TableViewController::create(m.scope.context(), c.table);
        // Pushed without animation and then pumped, so that the screen is in place before the tap.
        m.scope.navigation()->pushViewController(screen, false);
        m.scope.harness().pump();
        auto cell = std::dynamic_pointer_cast<F2TableViewCellSwitch>(RowTitled(*c.table, c.row)->cell());
        ASSERT_TRUE(cell);
        // DefaultSettings does not set these flags, so the test reads the starting value and
        // expects its opposite instead of assuming on or off.
        const bool before = (*m.settings).*c.setting;
        EXPECT_EQ(cell->onOffSwitch()->isOn(), before);
        m.scope.harness().tap(cell->onOffSwitch());
        EXPECT_EQ((*m.settings).*c.setting, !before);
        // Takes the screen off again, so each case starts from the root and the stack does not
        // grow.
        m.scope.navigation()->popViewController(false);
        m.scope.harness().pump();
    }
}

// Stored numbers that no row offers must still open normally. Colour mode 8 keeps its own name in
// the root's detail, while study 9 and moving-average mode 7 read as "None".
TEST(ChartSettingsTablesTest, StoredValuesWithoutARowMarkNone) {
    auto settings = DefaultSettings();
    settings->colorMode = 8;
    settings->study = 9;
    settings->movingAverages = 7;
    Settings m(false, settings);
    EXPECT_EQ(Detail(m.row("Color Mode")), "Achromatopsia");
    EXPECT_EQ(Detail(m.row("Studies")), "None");
    EXPECT_EQ(Detail(m.row("Moving Averages")), "None");
    for (const char* table : {"Color Mode", "Studies", "Moving Averages"}) {
        m.tap(table);
        // The detail may say "None", but no row is checked, since a row is marked only for the
        // value it stands for.
        EXPECT_TRUE(m.checkedRows().empty()) << table;
        // Returns to the root, because the next tap looks for its row in the table on top.
        m.scope.navigation()->popViewController(false);
        m.scope.harness().pump();
    }
}

// On the pad the chart types and moving-average modes are rows of the root itself, so a tap
// selects them without opening another table; the colour mode still has a table of its own.
TEST(ChartSettingsTablesTest, PadRootChoosesInPlace) {
    Settings m(true);
    EXPECT_EQ(m.root->supportedInterfaceOrientations, platform::InterfaceOrientationMask::All);
    std::vector<std::optional<std::string>> titles;
    for (const auto& s : *m.root) titles.push_back(s->title());
    EXPECT_EQ(titles, (std::vector<std::optional<std::string>>{std::string("Chart Type"), std::nullopt, std::string("Moving Averages"),
                                                                std::string("Display Options"), std::string("Comparison Colors")}));
    m.tap("Bar");
    EXPECT_EQ(m.top(), m.root);  // nothing closes on the pad
    EXPECT_TRUE(m.checked("Bar"));
    EXPECT_FALSE(m.checked("Line"));
    // Picks the first row titled "None" in the root, and the check below confirms that it belongs
    // to the moving averages.
    m.tap("None");
    EXPECT_EQ(m.settings->movingAverages, 0);
    m.tap("Color Mode");
    m.tap("Signature Colors");
    // After a colour mode is chosen, the root is on top again.
    EXPECT_EQ(m.top(), m.root);
    EXPECT_EQ(Detail(m.row("Color Mode")), "Signature Colors");
    EXPECT_EQ(m.settings->chartType, 2);
    EXPECT_EQ(m.settings->colorMode, 0);
    m.scope.harness().savePng("chart-settings-pad");
    // From the root, a moving-average list carries the root's Apply.
    m.tap("Simple");
    // The mode was set to 0 above, so the first tap on Simple only turns it on and this second one
    // opens the list. Had Simple still been selected, the first tap would have opened the list and
    // this lookup would have searched the wrong table.
    m.tap("Simple");
    EXPECT_EQ(m.top()->sectionAtIndex(0)->title(), "Simple Moving Averages");
    // One button here, whereas the phone test finds none, because there the list is opened from a
    // table screen that has no Apply button.
    EXPECT_EQ(m.scope.topTableScreen()->navigationItem()->rightBarButtonItems().size(), 1u);
}

// Edits in the picker show in the root row's detail at once but reach the settings only when the
// picker is left. The test checks the detail and the settings separately to keep those two moments
// apart.
TEST(ChartSettingsTablesTest, ComparisonsReachTheSettingsOnlyThroughThePickersCompletion) {
    auto settings = DefaultSettings();
    settings->addComparison(ComparisonRow("MSFT US Equity"));
    Settings m(false, settings);
    // Fetched before the tap, since row() searches the screen on top and that will be the picker.
    auto comparisonsRow = m.row("Comparisons");
    m.tap("Comparisons");
    auto picker = std::dynamic_pointer_cast<F2SecurityComparisonController>(m.scope.navigation()->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->searchBarTitleView());
    picker->addComparison(ComparisonRow("IBM US Equity"));
    // Passes a newly built row, not the one stored in the settings, so the picker has to match by
    // content and not by object identity.
    picker->removeComparison(ComparisonRow("MSFT US Equity"));
    EXPECT_EQ(Detail(comparisonsRow), "IBM US Equity");
    // Still the old comparison: the picker's changes have not been written back yet.
    EXPECT_EQ(settings->comparisonsStringValue(), "MSFT US Equity");
    m.scope.navigation()->popViewController(false);  // leaving applies on the phone
    m.scope.harness().pump();
    EXPECT_EQ(settings->comparisonsStringValue(), "IBM US Equity");
}
