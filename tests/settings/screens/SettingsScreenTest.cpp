#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/settings/screens/Cells/F2SettingTextEntryCell.h"
#include "src/settings/screens/Entry/F2SettingsTextEntryViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "tests/settings/screens/SettingsScreenSupport.h"

using platform::Value;
using platform::ui::IndexPath;
using platform::ui::TableViewCellAccessoryType;
using settings_screens_test::ScreenFixture;
using Titles = std::vector<std::string>;

namespace {

constexpr std::size_t kGeneral = 0, kTheme = 1, kText = 2;

std::shared_ptr<F2SettingTableViewCell> settingCell(ScreenFixture& f, std::size_t section, std::size_t row) {
    return std::dynamic_pointer_cast<F2SettingTableViewCell>(f.screen->cellForRow(*f.screen->tableView(), IndexPath{section, row}));
}

}  // namespace

// What is left out when the screen is built: a section whose visibility setting is off, a row whose
// server preference reads "true" in any case, a row for another device; description titles win.
TEST(SettingsScreenTest, BuildsTheLayoutLeavingOutHiddenSectionsAndRows) {
    struct Case {
        const char* preference;  // the "hideExperimental" preference; null: absent
        platform::Device::Idiom idiom;
        Titles general;
    };
    const Case cases[] = {
        {nullptr, platform::Device::Idiom::Phone, {"Alerts", "Sounds", "Vibrate", "Experimental", "Notify"}},
        {"TRUE", platform::Device::Idiom::Phone, {"Alerts", "Sounds", "Vibrate", "Notify"}},
        {"yes", platform::Device::Idiom::Phone, {"Alerts", "Sounds", "Vibrate", "Experimental", "Notify"}},
        {"true", platform::Device::Idiom::Pad, {"Alerts", "Sounds", "Vibrate", "Split View", "Notify"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preference ? c.preference : "(none)");
        std::map<std::string, std::string> preferences;
        if (c.preference) preferences["hideExperimental"] = c.preference;
        ScreenFixture f(preferences, c.idiom);
        EXPECT_EQ(f.screen->title(), "Test Settings");
        EXPECT_EQ(f.headers(), (std::vector<std::optional<std::string>>{"GENERAL", "THEME", "TEXT"}));
        EXPECT_EQ(f.rowTitles(kGeneral), c.general);
        EXPECT_EQ(f.screen->titleForFooter(*f.screen->tableView(), kTheme), "Takes effect at once.");
        EXPECT_EQ(f.screen->titleForFooter(*f.screen->tableView(), kText), std::nullopt);
    }
}

TEST(SettingsScreenTest, VisibilitySettingAddsTheSectionWhenTheScreenIsBuiltAgain) {
    ScreenFixture f;
    f.screen->settingsStore()->setBoolForSettingKey(true, "ShowAdvanced");
    auto again = std::make_shared<settings_screens_test::FixtureScreen>(f.context);
    again->build("TestSettingsLayout", platform::Bundle(KXA_SETTINGS_FIXTURES));
    ASSERT_EQ(again->sections().size(), 4u);
    EXPECT_EQ(again->sections()[1]["Title"].stringValue(), "Advanced");
}

// Rows hidden by their ShouldShowRowSelector are asked about each time: the rest appear once, in
// order, and a tap reaches the row shown at that place.
TEST(SettingsScreenTest, RowsHiddenByTheDelegateShiftCellsAndTaps) {
    ScreenFixture f;
    f.delegate->showSounds = false;
    f.delegate->showSignature = false;
    EXPECT_EQ(f.rowTitles(kGeneral), (Titles{"Alerts", "Vibrate", "Experimental", "Notify"}));
    EXPECT_EQ(f.rowTitles(kText), (Titles{"Nickname", "Made by delegate: Custom", "", ""}));
    auto table = f.screen->tableView();
    table->reloadData();
    table->tapRow(IndexPath{kText, 1});
    f.harness.pump();
    EXPECT_EQ(f.delegate->events, (std::vector<std::string>{"tap Custom"}));
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "the tapped row does not stay selected";

    f.delegate->showSignature = true;
    EXPECT_EQ(f.rowTitles(kText).size(), 5u);
    EXPECT_EQ(settingCell(f, kText, 3)->reuseIdentifier(), "fakeCellReuseId");  // no maker knows the name
}

// A fixed RowHeight wins; a text row grows with its stored text, wrapped to the table's width,
// by its lines plus 24 points, but never below the standard height.
TEST(SettingsScreenTest, RowHeightFixedOrFromTheStoredText) {
    ScreenFixture f;
    auto& table = *f.screen->tableView();
    const double standard = table.rowHeight();
    const IndexPath signature{kText, 0}, custom{kText, 2}, motto{kText, 4};
    auto heightOf = [&](const IndexPath& path) { return *f.screen->heightForRow(table, path); };
    auto store = [&](const char* key, const std::string& text) { f.screen->settingsStore()->setObjectForSettingKey(Value(text), key); };
    auto lines = [](int count) {
        std::string text = "line";
        for (int i = 1; i < count; ++i) text += "\nline";
        return text;
    };
    EXPECT_EQ(heightOf(custom), 60);
    EXPECT_EQ(heightOf(signature), standard);  // nothing stored
    store("Signature", "Hi");
    EXPECT_EQ(heightOf(signature), standard);

    store("Signature", lines(10));
    const double ten = heightOf(signature);
    store("Signature", lines(20));
    const double twenty = heightOf(signature);
    EXPECT_GT(ten, standard);
    EXPECT_NEAR(2 * ten - twenty, 24, 0.5) << "n lines take n line heights plus the padding";
    const double line = (twenty - ten) / 10;
    std::string paragraph;
    for (int i = 0; i < 120; ++i) paragraph += "word ";
    store("Signature", paragraph);
    EXPECT_GT(heightOf(signature) - 24, 4 * line) << "one long paragraph wraps to the table's width";

    store("Motto", lines(20));
    EXPECT_EQ(heightOf(motto), 50) << "the fixed height of a text row wins over its text";
}

// The will-change hook decides; the did-change hook runs either way; a refused value is not stored
// and leaves the table as it was, a stored one reloads it (so a value changed behind the table's
// back shows only then).
TEST(SettingsScreenTest, WillChangeHookCanRefuseAndDidChangeStillRuns) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        ScreenFixture f;
        f.delegate->allowVibrate = allow;
        auto shownSwitch = [&](std::size_t row) {
            auto cell = std::dynamic_pointer_cast<F2SettingTableViewCell>(f.screen->tableView()->cellForRow(IndexPath{kGeneral, row}));
            return cell ? std::dynamic_pointer_cast<platform::ui::Switch>(cell->control()) : nullptr;
        };
        auto vibrate = shownSwitch(2);
        ASSERT_TRUE(vibrate);
        f.screen->settingsStore()->setBoolForSettingKey(true, "Alerts");
        f.harness.tap(vibrate);
        f.harness.pump();
        EXPECT_EQ(f.delegate->events, (std::vector<std::string>{"will 1", "did 1"}));
        EXPECT_EQ(f.screen->settingsStore()->boolForSettingKey("Vibrate"), allow);
        EXPECT_EQ(f.screen->settingsStore()->hasValueForSettingKey("Vibrate"), allow);
        ASSERT_TRUE(shownSwitch(0));
        EXPECT_EQ(shownSwitch(0)->isOn(), allow) << "reloaded only after a stored change";
    }
}

// The inline text row: editing turns the text grey; when editing ends the text is stored and
// turns white.
TEST(SettingsScreenTest, InlineTextRowStoresTheTextWhenEditingEnds) {
    ScreenFixture f;
    f.screen->settingsStore()->setObjectForSettingKey(Value("Old"), "Signature");
    auto table = f.screen->tableView();
    table->reloadData();
    table->scrollToRow(IndexPath{kText, 0}, platform::ui::TableViewScrollPosition::Top, false);
    f.harness.pump();
    auto cell = std::dynamic_pointer_cast<F2SettingTextEntryCell>(table->cellForRow(IndexPath{kText, 0}));
    ASSERT_TRUE(cell);
    const auto field = cell->textField();
    EXPECT_EQ(field->textColor(), platform::ui::Color::whiteColor());
    f.harness.tap(field);
    EXPECT_NE(field->textColor(), platform::ui::Color::whiteColor());
    f.harness.type(" news");
    EXPECT_NE(f.screen->settingsStore()->objectForSettingKey("Signature"), Value("Old news")) << "stored only at the end";
    f.harness.pressReturn();
    EXPECT_EQ(f.screen->settingsStore()->objectForSettingKey("Signature"), Value("Old news"));
    cell = std::dynamic_pointer_cast<F2SettingTextEntryCell>(table->cellForRow(IndexPath{kText, 0}));  // the table reloaded
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textField()->text(), "Old news");
    EXPECT_EQ(cell->textField()->textColor(), platform::ui::Color::whiteColor());
}

TEST(SettingsScreenTest, ChoosingAnOptionMovesTheCheckmarkAndStoresItsValue) {
    ScreenFixture f;
    f.harness.pump();
    EXPECT_EQ(f.rowTitles(kTheme), (Titles{"Dark", "Light"}));
    auto table = f.screen->tableView();
    EXPECT_EQ(table->cellForRow(IndexPath{kTheme, 0})->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table->cellForRow(IndexPath{kTheme, 1})->accessoryType(), TableViewCellAccessoryType::None);

    table->tapRow(IndexPath{kTheme, 1});
    f.harness.pump();
    EXPECT_EQ(f.screen->settingsStore()->enumerationForSettingKey("Theme"), Value("light"));
    EXPECT_EQ(table->cellForRow(IndexPath{kTheme, 0})->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(table->cellForRow(IndexPath{kTheme, 1})->accessoryType(), TableViewCellAccessoryType::Checkmark);
    f.harness.savePng("settings-screen");
}

// The detail of a disclosure row lists the titles of its switch settings that are on, in order.
TEST(SettingsScreenTest, DisclosureDetailListsTheSwitchesThatAreOn) {
    ScreenFixture f;
    auto notify = [&] { return settingCell(f, kGeneral, 4); };
    EXPECT_EQ(notify()->detailTextLabel()->text(), "");
    EXPECT_EQ(notify()->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
    f.screen->settingsStore()->setBoolForSettingKey(true, "Vibrate");
    f.screen->settingsStore()->setBoolForSettingKey(true, "Alerts");
    f.screen->settingsStore()->setObjectForSettingKey(Value("on"), "Signature");  // not a switch
    EXPECT_EQ(notify()->detailTextLabel()->text(), "Alerts, Vibrate");
    EXPECT_EQ(notify()->reuseIdentifier(), "DisclosureCellWithSettingsValue");
}

// A modal text row whose layout says DismissOnDone NO keeps its entry screen open after Done; the
// text is stored and the row shows it.
TEST(SettingsScreenTest, ModalTextRowStoresOnDoneAndCanStayOpen) {
    ScreenFixture f;
    f.screen->tableView()->tapRow(IndexPath{kText, 1});
    f.harness.pump();
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(f.navigation->presentedViewController());
    ASSERT_TRUE(presented);
    auto entry = std::dynamic_pointer_cast<F2SettingsTextEntryViewController>(presented->topViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title(), "Nickname");
    EXPECT_EQ(entry->characterLimit(), 10u);
    EXPECT_FALSE(entry->dismissOnDone());
    f.harness.type("Kit");
    f.harness.tap("Done");
    f.harness.pump();
    EXPECT_EQ(f.screen->settingsStore()->objectForSettingKey("Nickname"), Value("Kit"));
    EXPECT_EQ(f.navigation->presentedViewController(), presented);
    EXPECT_EQ(settingCell(f, kText, 1)->textLabel()->text(), "Kit");
}
