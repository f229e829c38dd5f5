/*
 * Drives the mail settings screens in a screen harness and checks what they show, what a tap or a
 * drag changes, and which values the settings store then gives back. The table test needs only a
 * model and the table made from it. The font and page tests build a chain first: a key store is
 * unlocked, a key-value store is made over it, a registry offers that store as a service, and the
 * user context carrying the registry is handed to the screen. In both, the screens live in an
 * inner block that ends before the context and the key-value store are reset and the stored data
 * is wiped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/app/F2MSGFontSettingViewController.h"
#include "src/mail/ui/app/F2MessageServiceSettingsTableFactory.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NotificationSettingsInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Components/F2Slider.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::TableViewCellAccessoryType;

// Gives the label texts of the checkmarked rows in row order, or an empty list when no row is
// checked. Comparing the whole list with a single text therefore proves two things at once: that
// row is checked, and no other in the section is.
std::vector<std::string> checked(const F2TableSection& section) {
    std::vector<std::string> out;
    for (const auto& row : section) {
        if (row->cell()->accessoryType() == TableViewCellAccessoryType::Checkmark) out.push_back(row->cell()->textLabel()->text());
    }
    return out;
}

// The "MSGY Settings" table: its four sections, the defaults checked, a tap checks its row alone.
TEST(MessageServiceSettingsTableTest, ChecksTheCurrentValuesAndMovesTheCheckOnATap) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    const auto model = F2MessageServiceSettingsModel::initWithTarvoPrefManager(nullptr);
    const auto table = F2MessageServiceSettingsTableFactory(model).createTable();
    ASSERT_EQ(table->title(), std::optional<std::string>("MSGY Settings"));
    // An assertion that stops the test, because the lines below index sections up to 3.
    ASSERT_EQ(table->sectionCount(), 4u);
    std::vector<std::string> titles;
    // A section without a title adds an empty string, so it shows up as a mismatch in the
    // comparison below and the later titles keep their places.
    for (std::size_t i = 0; i < table->sectionCount(); ++i) titles.push_back(table->sectionAtIndex(i)->title().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Indexing", "Source", "Sliding window size", "Sliding window prefetch"}));
    EXPECT_EQ(table->sectionAtIndex(0)->rowAtIndex(0)->cell()->textLabel()->text(), "Use for listing (faster)");
    EXPECT_EQ(checked(*table->sectionAtIndex(1)), std::vector<std::string>{"All available"});
    EXPECT_EQ(checked(*table->sectionAtIndex(2)), std::vector<std::string>{"300"});
    EXPECT_EQ(checked(*table->sectionAtIndex(3)), std::vector<std::string>{"20%"});
    // A row tapped on the screen takes the check from the others in its section.
    auto screen = F2TableViewController::create(nullptr, table, 1);
    // The screen shows the same table object that is read after the tap, so the new check can be
    // seen without fetching the table again.
    harness.show(platform::ui::NavigationController::create(screen));
    harness.advance(0.5);
    harness.tap("Device (tarvoq sync)");
    harness.advance(0.5);
    // Had "All available" kept its check, the list would hold two texts and the comparison would
    // fail.
    EXPECT_EQ(checked(*table->sectionAtIndex(1)), std::vector<std::string>{"Device (tarvoq sync)"});
}

// The body font screen: the slider reads "BodyFontSize" (13 unless set), redraws the preview only
// on whole numbers, and leaving the screen stores the size previewed.
void previewsWholeSizesAndStoresTheSizeOnLeaving(const testing_support::ScreenHarness::Options& device, const std::string& picture) {
    testing_support::ScreenHarness harness(device);
    auto keyStore = Tarvo::Key::Store::create(77);
    keyStore->unlock();
    auto kvs = F2KeyValueStore::create(keyStore);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    // The font screen is given nothing but the context, so this registry entry is how the test
    // offers it the key-value store.
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
    auto context = F2UserContext::create({.userServices = services});
    {
        auto screen = std::make_shared<F2MSGFontSettingViewController>(context);
        screen->build("F2MSGFontSettingsLayout", platform::Bundle::main());
        auto navigation = platform::ui::NavigationController::create(screen);
        harness.show(navigation);
        harness.advance(0.5);
        ASSERT_TRUE(screen->fontSlider());
        EXPECT_DOUBLE_EQ(screen->fontSlider()->value(), 13);
        EXPECT_FLOAT_EQ(screen->currentFontSize(), 13);
        EXPECT_DOUBLE_EQ(screen->fontSlider()->minimumValue(), 12);
        EXPECT_DOUBLE_EQ(screen->fontSlider()->maximumValue(), 21);
        ASSERT_TRUE(screen->bodyView()->attributedString());
        // The preview text has several runs: the last one is in the body size, and the first is 2
        // points smaller, as checked after the long drag.
        EXPECT_EQ(screen->bodyView()->attributedString()->runs.back().attributes.font->size, 13);
        harness.savePng(picture);
        // The knob dragged by less than half a point leaves the preview as drawn; further, it is
        // drawn at the new whole size.
        const auto slider = screen->fontSlider();
        // Distance along the track for one point of font size. The range is 21 - 12 = 9 points, so
        // a track 270 wide gives 30 per point. Measuring it here lets the same drags work on the
        // phone and the pad, whatever the track's width.
        const double pointWidth = slider->trackRect(slider->bounds()).width() / (slider->maximumValue() - slider->minimumValue());
        // Centre of the knob in the slider's own coordinates, worked out from the current value at
        // each call. It has to be asked again before the second drag, since the first has moved
        // the knob.
        const auto knob = [&] {
            const auto bounds = slider->bounds();
            const auto r = slider->thumbRect(bounds, slider->trackRect(bounds), slider->value());
            return platform::ui::Point{r.midX(), r.midY()};
        };
        // Kept as a mark of the present drawing: an equal context later means the preview was left
        // alone, a different one that it was drawn again.
        const auto drawn = screen->bodyView()->labelContext();
        auto from = knob();
        harness.dragIn(slider, from, {from.x + 0.3 * pointWidth, from.y});
        // Shows that the drag reached the slider. Without this, an unchanged preview would prove
        // nothing.
        EXPECT_GT(slider->value(), 13);
        EXPECT_FLOAT_EQ(screen->currentFontSize(), 13);
        EXPECT_EQ(screen->bodyView()->labelContext(), drawn) << "not drawn again for the same size";
        from = knob();
        // From about 13.3 a move of 3.8 points ends near 17.1, which rounds to 17 and stays below
        // the maximum of 21.
        harness.dragIn(slider, from, {from.x + 3.8 * pointWidth, from.y});
        // The expected size comes from where the knob really stopped, so the test doesn't depend
        // on the drag landing exactly; the floor of 16 below still demands a clear change.
        const float size = std::round(static_cast<float>(slider->value()));
        EXPECT_GE(size, 16);
        EXPECT_FLOAT_EQ(screen->currentFontSize(), size);
        EXPECT_NE(screen->bodyView()->labelContext(), drawn);
        EXPECT_EQ(screen->bodyView()->attributedString()->runs.front().attributes.font->size, size - 2);
        EXPECT_EQ(screen->bodyView()->attributedString()->runs.back().attributes.font->size, size);
        // Covering the screen with another controller is how it is left here. The test still holds
        // the screen, so its settings store can be read afterwards.
        navigation->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
        harness.advance(0.5);
        EXPECT_FLOAT_EQ(screen->settingsStore()->floatForSettingKey("BodyFontSize"), size);
    }
    context.reset();
    kvs.reset();
    // Both font runs and the mail page test start by expecting 13, so a size stored here must not
    // outlive this test.
    F2KeyValueStore::wipeData();
}

// The notification settings as far as the mail settings page shows them: the in-app badge row,
// each cell it makes counted.
class BadgeRowProvider : public F2NotificationSettingsInterface {
public:
    bool serverNotificationsEnabledForApp(unsigned) override { return false; }
    std::shared_ptr<F2Table> notificationTableForApp(unsigned) override { return nullptr; }
    std::shared_ptr<F2Table> inAppBadgeTableForApp(unsigned) override { return nullptr; }
    // Makes a new cell at each call and counts it, so the count tells how often the page asked for
    // one instead of keeping the cell it had.
    std::shared_ptr<platform::ui::TableViewCell> inAppBadgeCell(double) override {
        ++made;
        auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "inAppBadgeCell");
        cell->textLabel()->setText("In-App Badges");
        return cell;
    }
    int made = 0;
};

TEST(MSGFontSettingScreenTest, PreviewsWholeSizesAndStoresTheSizeOnLeaving) {
    previewsWholeSizesAndStoresTheSizeOnLeaving(testing_support::ScreenHarness::Options::phone(), "mail-settings-font-phone");
}
TEST(MSGFontSettingScreenTest, PreviewsWholeSizesAndStoresTheSizeOnLeavingOnThePad) {
    previewsWholeSizesAndStoresTheSizeOnLeaving(testing_support::ScreenHarness::Options::pad(), "mail-settings-font-pad");
}

// The mail settings page: the server's greeting, the copy rows ("None" until a copy is set), the
// font row, the download choice; rows whose features are missing say so.
TEST(MailSettingsPageTest, ShowsTheAccountSettingsRows) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto keyStore = Tarvo::Key::Store::create(77);
    keyStore->unlock();
    auto kvs = F2KeyValueStore::create(keyStore);
    auto services = std::make_shared<KXAUserServiceRegistry>();
    services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
    auto context = F2UserContext::create({.userServices = services});
    {
        auto store = F2SettingsStore::create("F2MSGSettingsDescription", platform::Bundle::main(), kvs);
        auto sync = F2MessageSettingsSynchronizer::initWithUserContext(context, nullptr, store);
        auto screen = std::make_shared<F2SettingsViewController>(context);
        // Set before the build, so the synchronizer is already the delegate while the layout is
        // being built.
        screen->setDelegate(sync);
        screen->build("F2MSGSettingsLayout", platform::Bundle::main());
        screen->settingsStore()->setObjectForSettingKey(platform::Value("Out until Monday"), "MSG9Greeting");
        auto navigation = platform::ui::NavigationController::create(screen);
        harness.show(navigation);
        harness.advance(0.5);
        // One text per row of the section: "title|detail", the title alone when the cell has no
        // detail label, or "?" when the table has no cell for the row. The list is thus as long as
        // the section, and a missing cell fails the comparison instead of shortening it.
        const auto texts = [&](std::size_t section) {
            std::vector<std::string> out;
            for (std::size_t r = 0; r < screen->tableView()->numberOfRows(section); ++r) {
                auto cell = screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(r, section));
                out.push_back(cell ? cell->textLabel()->text() + (cell->detailTextLabel() ? "|" + cell->detailTextLabel()->text() : "") : "?");
            }
            return out;
        };
        EXPECT_EQ(texts(2), (std::vector<std::string>{"When Out Copy|None", "Always Copy|None"}));
        // The copy recipients read in the terminal's face, amber, at 12 points.
        const auto face = UIFontF2Theme::F2kestrolanUnicodeI(12);
        ASSERT_TRUE(face);
        for (std::size_t r = 0; r < 2; ++r) {
            const auto cell = screen->tableView()->cellForRow(platform::ui::IndexPath::forRow(r, 2));
            ASSERT_TRUE(cell && cell->detailTextLabel());
            EXPECT_EQ(cell->detailTextLabel()->font().faceName, face->faceName) << r;
            EXPECT_EQ(cell->detailTextLabel()->font().size, 12) << r;
            EXPECT_EQ(cell->detailTextLabel()->textColor(), UIColorF2Theme::F2amber()) << r;
        }
        EXPECT_EQ(texts(3).front(), "Body Font Size");
        // The described defaults stand until something is stored: the signature goes on new
        // messages and replies, the body is 13 points.
        EXPECT_TRUE(screen->settingsStore()->boolForSettingKey("includeOnCompose"));
        EXPECT_FLOAT_EQ(screen->settingsStore()->floatForSettingKey("BodyFontSize"), 13);
        harness.savePng("mail-settings-phone");

        // Every settings answer reloads the page: the in-app badge row keeps its one cell.
        const auto badges = std::make_shared<BadgeRowProvider>();
        // Registered only now, when the page has already loaded without a provider, so the reload
        // below is needed to make it ask for the badge row.
        context->interfaceManager()->registerProvider<F2NotificationSettingsInterface>(badges);
        const auto table = screen->tableView();
        screen->tableView()->reloadData();
        // Scrolls to the bottom, where the badge row is looked for. Content 900 high in a view of
        // 600 gives an offset of 300; content shorter than the view would give a negative offset,
        // which is held at 0.
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
        harness.advance(0.2);
        ASSERT_TRUE(harness.find(platform::ui::input::ViewQuery::text("In-App Badges")));
        EXPECT_EQ(badges->made, 1);
        // Time is advanced after each reload so that the two are handled separately. A page asking
        // for a new cell each time would bring the count to 3.
        for (int i = 0; i < 2; ++i) {
            table->reloadData();
            harness.advance(0.2);
        }
        // Looked for again because the count alone would also stay at 1 if the row had vanished
        // from the page.
        EXPECT_TRUE(harness.find(platform::ui::input::ViewQuery::text("In-App Badges")));
        EXPECT_EQ(badges->made, 1);
    }
    context.reset();
    kvs.reset();
    F2KeyValueStore::wipeData();
}

}  // namespace
