/*
 * Opens the news settings pages on a simulated pad or phone, operates them by taps, drags and
 * direct calls, and checks what ends up in the settings store or the app. The pad fixture prepares
 * the shared setup and page helpers, the phone fixture reuses them with another device, and the
 * search fixture adds a transaction layer over the test transport. A typical test shows a page,
 * pumps the harness so that pending work is done, acts on a control and then reads the stored
 * value again. Setup and teardown of the search fixture replace process-wide objects, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "src/news/ui/Settings/F2NewsDownloadSettingsViewController.h"
#include "src/news/ui/Settings/F2NewsFontSettingViewController.h"
#include "src/news/ui/Settings/F2NewsSearchSettingsViewController.h"
#include "src/news/ui/Settings/F2NewsSettingsFactory.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/harness/ViewQuery.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace {

class NewsSettingsPadTest : public news_app_test::NewsAppTest {
public:
    // Public because chooseTheDownloadInterval() is a free function and cannot reach the protected
    // member.
    const std::shared_ptr<F2UserContext>& userContext() const { return userContext_; }

protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
    void SetUp() override {
        NewsAppTest::SetUp();
        // Runs after the base setup and before any test builds a page from a named layout.
        F2NewsSettingsFactory::registerSettingsClasses();
    }
    // Builds the screen from the layout named in the main bundle and shows it. Tests pump the
    // harness themselves before looking for controls.
    template <class Screen>
    std::shared_ptr<Screen> page(const std::string& layout) {
        auto screen = std::make_shared<Screen>(userContext_);
        screen->build(layout, platform::Bundle::main());
        harness_->show(screen);
        return screen;
    }
    // Collects the titles of the rows, not of the sections, flattened in table order. A row
    // without a title adds an empty string, so it still shows up in a comparison.
    static std::vector<std::string> sectionTitles(const F2Table& table) {
        std::vector<std::string> titles;
        for (const auto& section : table.sections())
            for (const auto& row : section->rows()) titles.push_back(row->title().value_or(""));
        return titles;
    }
};

// Changes only the device; setup and helpers are those of the pad fixture, so a differing result
// comes from the device.
class NewsSettingsPhoneTest : public NewsSettingsPadTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::phone(); }
};

TEST_F(NewsSettingsPadTest, TheTableOffersNewsSearchOnThePadOnly) {
    auto pad = F2NewsSettingsFactory::createSettingsTableWithNewsApp(app_, nullptr);
    EXPECT_EQ(pad->title(), "News Settings");
    EXPECT_EQ(sectionTitles(*pad), (std::vector<std::string>{"Auto-Download Settings", "Article Font Size", "News Search"}));
    EXPECT_EQ(pad->sections().size(), 3u);
}

TEST_F(NewsSettingsPhoneTest, TheTableOffersNewsSearchOnThePadOnly) {
    auto phone = F2NewsSettingsFactory::createSettingsTableWithNewsApp(app_, nullptr);
    // Compares the complete list, so an extra entry would fail as surely as a missing one.
    EXPECT_EQ(sectionTitles(*phone), (std::vector<std::string>{"Auto-Download Settings", "Article Font Size"}));
}

TEST_F(NewsSettingsPadTest, AllAsksBeforeUsingTheCellularConnection) {
    auto screen = page<F2NewsDownloadSettingsViewController>("F2NewsDownloadSettingsLayout");
    harness_->pump();
    // Reads the store anew on each call, so the checks below see the value at that moment and not
    // a copy from the start.
    auto stored = [&] { return screen->settingsStore()->objectForSettingKey("DownloadConnectivityOptions").stringValue(); };
    EXPECT_EQ(stored(), "WiFiOnly") << "the default";
    harness_->tap(std::string("Never"));
    EXPECT_EQ(stored(), "Never") << "taken at once";
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    // Unlike "Never", this choice is held back until the alert is answered.
    harness_->tap(std::string("All"));
    harness_->pump();
    // Must stop the test on a mismatch, since the next lines take the first alert without
    // checking.
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->title(), "Warning");
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts()[0]->message(), F2NewsDownloadSettingsViewController::kWarningMessage);
    EXPECT_EQ(stored(), "Never") << "nothing changes before the answer";
    harness_->tapAlertButton("Cancel");
    EXPECT_EQ(stored(), "Never");
    // Asks a second time after the cancel, which shows that a refusal leaves the page able to
    // offer the choice again.
    harness_->tap(std::string("All"));
    harness_->pump();
    harness_->tapAlertButton("Continue");
    EXPECT_EQ(stored(), "All");
    // The choice is readable under two keys: the one the page's options use, checked above, and
    // this one.
    EXPECT_EQ(screen->settingsStore()->objectForSettingKey("DownloadConnectivity").stringValue(), "All")
        << "the key the news configuration reads";
}

// The interval between automatic downloads, chosen by a tap on its row, in minutes under the key
// the news configuration reads.
void chooseTheDownloadInterval(NewsSettingsPadTest& test, testing_support::ScreenHarness& harness, const std::string& picture) {
    // Does the work of page() by hand, as that helper is protected and this function is not a
    // member. The harness comes in as a parameter for the same reason.
    auto screen = std::make_shared<F2NewsDownloadSettingsViewController>(test.userContext());
    screen->build("F2NewsDownloadSettingsLayout", platform::Bundle::main());
    harness.show(screen);
    harness.pump();
    const auto minutes = [&] { return screen->settingsStore()->objectForSettingKey("DownloadInterval").intValue(); };
    EXPECT_EQ(minutes(), 30) << "the default";
    // Looks up the label by its text and climbs the superviews to the table cell that holds it,
    // whose accessory shows the checkmark. The result is false as well when no such label or
    // enclosing cell is found.
    const auto checked = [&](const std::string& title) {
        auto label = std::dynamic_pointer_cast<platform::ui::Label>(harness.find(testing_support::ViewQuery::text(title)));
        for (auto view = label ? label->superview() : nullptr; view; view = view->superview())
            if (auto cell = std::dynamic_pointer_cast<platform::ui::TableViewCell>(view))
                return cell->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark;
        return false;
    };
    EXPECT_TRUE(checked("Every 30 Minutes"));
    harness.tap(std::string("Every Hour"));
    harness.pump();
    EXPECT_EQ(minutes(), 60);
    EXPECT_TRUE(checked("Every Hour"));
    // The choice is exclusive: the old row must lose its mark when the new one gains it.
    EXPECT_FALSE(checked("Every 30 Minutes"));
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "only \"All\" asks first";
    // Pad and phone pass different names, so neither picture overwrites the other.
    harness.savePng(picture);
}

TEST_F(NewsSettingsPadTest, TheDownloadIntervalIsChosenOnTheAutoDownloadPage) {
    chooseTheDownloadInterval(*this, *harness_, "news-settings-download-pad");
}

TEST_F(NewsSettingsPhoneTest, TheDownloadIntervalIsChosenOnTheAutoDownloadPage) {
    chooseTheDownloadInterval(*this, *harness_, "news-settings-download-phone");
}

TEST_F(NewsSettingsPadTest, TheSliderStoresTheFactorAndThePreviewLoadsOnce) {
    auto screen = page<F2NewsFontSettingViewController>("F2NewsArticleFontSizeSettingsLayout");
    harness_->pump();
    // The cell, the web view and the slider are asserted because the lines below dereference them.
    ASSERT_TRUE(screen->fontCell());
    ASSERT_TRUE(screen->articleExampleWebView());
    auto slider = std::dynamic_pointer_cast<platform::ui::Slider>(screen->fontCell()->control());
    ASSERT_TRUE(slider);
    // The comparison is made in float, where 0.6 and 1.5 carry the same rounding on both sides.
    EXPECT_FLOAT_EQ(static_cast<float>(slider->minimumValue()), 0.6f);
    EXPECT_FLOAT_EQ(static_cast<float>(slider->maximumValue()), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(slider->value()), 1.0f) << "the stored default";
    // The thumb dragged to the right by a person.
    const auto bounds = slider->bounds();
    // The thumb's place is worked out from the track and the current value, so the drag begins on
    // the thumb's centre wherever the default puts it.
    const auto thumb = slider->thumbRect(bounds, slider->trackRect(bounds), slider->value());
    const platform::ui::Point from{thumb.x() + thumb.width() / 2, thumb.y() + thumb.height() / 2};
    // The drag covers a quarter of the slider's width. On a track as wide as the slider that would
    // be 0.225 of the 0.9 range, from 1.0 to about 1.225. The check asks only for more than 1.1,
    // and the store is then compared with the value actually reached.
    harness_->dragIn(slider, from, {from.x + bounds.width() / 4, from.y});
    ASSERT_GT(slider->value(), 1.1);
    EXPECT_FLOAT_EQ(screen->settingsStore()->floatForSettingKey("ArticleFontSize"), static_cast<float>(slider->value()))
        << "the dragged value is stored";
    auto table = screen->tableView();
    // Asks three times for the first row of the second section, the preview. The load count must
    // stay at 1, so fetching the cell again must not load the page again.
    for (int i = 0; i < 3; ++i) screen->cellForRow(*table, platform::ui::IndexPath::forRow(0, 1));
    EXPECT_EQ(screen->examplePageLoads(), 1);
    EXPECT_EQ(screen->heightForRow(*table, platform::ui::IndexPath::forRow(0, 1)), 440.0) << "the pad's preview";
    harness_->savePng("news-settings-font-preview");
}

// The sort items go through the transaction layer.
class NewsSearchSettingsTest : public NewsSettingsPadTest {
protected:
    // The base setup comes first because the transport handed over below is the inherited one. The
    // factory is cleared before getFactory() is called, so this test does not go on with one that
    // an earlier test put in place.
    void SetUp() override {
        NewsSettingsPadTest::SetUp();
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
    }
    // Undoes the setup from the outside in: the transport stops before the factory and the
    // database it may still be feeding are replaced, and the base teardown comes last. The
    // transport is checked for null because teardown also runs when setup ended early.
    void TearDown() override {
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        NewsSettingsPadTest::TearDown();
    }
    std::shared_ptr<TransactionManagerFactory> factory_;
};

TEST_F(NewsSearchSettingsTest, NewsSearchChecksTheStoredSortAndKeepsTheChoice) {
    auto screen = F2NewsSearchSettingsViewController::create(userContext_);
    // Loads the view without showing it, so the table can be examined while it still holds just
    // the default entry.
    screen->loadViewIfNeeded();
    ASSERT_TRUE(screen->dataTable());
    ASSERT_EQ(screen->dataTable()->sections().size(), 1u);
    auto rows = screen->dataTable()->sections()[0]->rows();
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0]->title(), "Same as Source");
    EXPECT_EQ(rows[0]->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark) << "nothing stored: SRC";
    harness_->show(screen);
    // The list service's items replace the default one; later answers of older requests count for nothing.
    ASSERT_TRUE(waitUntil([&] { return screen->sortItems().size() > 1; }));
    const std::vector<std::shared_ptr<F2ListItem>> items = {F2ListItem::itemWithName(std::string("Same as Source"), std::string("SRC")),
                                                            F2ListItem::itemWithName(std::string("Percent Change"), std::string("CHG"))};
    // Remembered because the number of items the service sends is not fixed here.
    const auto shown = screen->sortItems().size();
    // A request number other than the current one marks an answer as stale. The list passed in
    // must be dropped, leaving the count as it was.
    screen->receivedSortItems(screen->requestNumber() + 7, items);
    EXPECT_EQ(screen->sortItems().size(), shown);
    EXPECT_FALSE(screen->requestInFlight());
    screen->requestItemsIfNeeded();
    EXPECT_FALSE(screen->requestInFlight()) << "no further fetch once the items are known";
    // The same list under the current number is accepted and replaces the service's items, which
    // gives the test two known rows.
    screen->receivedSortItems(screen->requestNumber(), items);  // as if the list had changed
    // The earlier vector is a copy holding the old rows, so it has to be fetched again.
    rows = screen->dataTable()->sections()[0]->rows();
    ASSERT_EQ(rows.size(), 2u);
    auto chosen = rows[1];
    // Calls the row's selection handler directly in place of a tap.
    chosen->didSelect(*chosen);
    // The app keeps the item's code, not its displayed name: the second row shows "Percent Change"
    // and stores "CHG".
    EXPECT_EQ(app_->defaultTiclSort(), "CHG");
    // Counts over freshly read rows. Exactly one mark, together with the check on the chosen row,
    // means that "Same as Source" has lost its own.
    std::size_t checked = 0;
    for (const auto& row : screen->dataTable()->sections()[0]->rows())
        if (row->cell()->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark) ++checked;
    EXPECT_EQ(checked, 1u);
    EXPECT_EQ(chosen->cell()->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
}

}  // namespace
