#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/settings/screens/Entry/F2SettingsTextEntryViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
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
    EXPECT_EQ(f.rowTitles(kText), (Titles{"Nickname", "Made by delegate: Custom", ""}));
    f.screen->tableView()->reloadData();
    f.screen->didSelect(*f.screen->tableView(), IndexPath{kText, 1});
    EXPECT_EQ(f.delegate->events, (std::vector<std::string>{"tap Custom"}));

    f.delegate->showSignature = true;
    EXPECT_EQ(f.rowTitles(kText).size(), 4u);
    EXPECT_EQ(settingCell(f, kText, 3)->reuseIdentifier(), "fakeCellReuseId");  // no maker knows the name
}

TEST(SettingsScreenTest, RowHeightFixedOrFromTheStoredText) {
    ScreenFixture f;
    auto& table = *f.screen->tableView();
    double standard = table.rowHeight();
    EXPECT_EQ(f.screen->heightForRow(table, IndexPath{kText, 2}), 60);
    EXPECT_EQ(f.screen->heightForRow(table, IndexPath{kText, 0}), standard);  // nothing stored

    f.screen->settingsStore()->setObjectForSettingKey(Value("Hi"), "Signature");
    EXPECT_EQ(f.screen->heightForRow(table, IndexPath{kText, 0}), standard);

    std::string longText(400, 'w');
    f.screen->settingsStore()->setObjectForSettingKey(Value(longText), "Signature");
    auto font = UIFontF2Theme::F2avenirMedium(15);
    ASSERT_TRUE(font);
    double wrapped = NSStringF2Sizing::sizeWithFont(longText, *font, {table.bounds().width(), 1e9},
                                                    platform::ui::LineBreakMode::WordWrap, 0).height;
    EXPECT_GT(wrapped + 24, standard);
    EXPECT_DOUBLE_EQ(*f.screen->heightForRow(table, IndexPath{kText, 0}), wrapped + 24);
}

// The will-change hook decides; the did-change hook runs either way; a refused value is not stored.
TEST(SettingsScreenTest, WillChangeHookCanRefuseAndDidChangeStillRuns) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        ScreenFixture f;
        f.delegate->allowVibrate = allow;
        auto cell = settingCell(f, kGeneral, 2);
        auto toggle = std::dynamic_pointer_cast<platform::ui::Switch>(cell->control());
        ASSERT_TRUE(toggle);
        toggle->setOn(true);
        toggle->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
        EXPECT_EQ(f.delegate->events, (std::vector<std::string>{"will 1", "did 1"}));
        EXPECT_EQ(f.screen->settingsStore()->boolForSettingKey("Vibrate"), allow);
        EXPECT_EQ(f.screen->settingsStore()->hasValueForSettingKey("Vibrate"), allow);
    }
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
    entry->textView()->setText("Kit");
    entry->doneButtonPressed();
    f.harness.pump();
    EXPECT_EQ(f.screen->settingsStore()->objectForSettingKey("Nickname"), Value("Kit"));
    EXPECT_EQ(f.navigation->presentedViewController(), presented);
    EXPECT_EQ(settingCell(f, kText, 1)->textLabel()->text(), "Kit");
}
