/*
 * Builds a two-section table of single-choice rows for one app's in-app badge settings. The app
 * number picks the two model keys and the name shown, and every row reads its check mark from the
 * model through one of those keys. A tap goes through chooseRow, which writes the row's value
 * straight back under the same key. The factory and the row handlers hold the model weakly, so the
 * table never keeps it alive.
 */
#include "src/notificationsettings/ui/F2NotificationInAppBadgeTableFactory.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using Badges = F2NotificationInAppBadgeTableFactory;
using namespace F2NotificationTableSupport;

// Selecting a row: checked, the value written, the section's other rows unchecked.
void chooseRow(F2TableRow& r, const std::weak_ptr<Model>& weakModel, const std::string& key, std::uint32_t value) {
    // Once the model is gone a tap does nothing at all: the row is not even deselected or checked,
    // so no choice is shown that was not stored.
    const auto model = weakModel.lock();
    if (!model) return;
    deselect(r);
    setChecked(*r.cell(), true);
    model->setValueForKey(value, key);
    // This keeps the section a single choice; a row without a parent section just keeps its own
    // check mark.
    if (const auto section = r.parentSection()) F2SettingsServiceNotificationsTableFactory::uncheckOtherRowsInSection(*section, r);
}

}  // namespace

std::shared_ptr<Badges> Badges::initWithNotificationsModel(const std::shared_ptr<Model>& model, unsigned app) {
    auto factory = std::make_shared<Badges>();
    factory->model_ = model;
    factory->app_ = app;
    // Any app other than 0 or 1 leaves both keys and the name empty.
    if (app == 0) {
        factory->numberOfRecentItemsKey_ = "inAppBadgeNumberOfRecentItemsMSG";
        factory->badgeCountDurationKey_ = "inAppBadgeDurationMSG";
        factory->appName_ = "MSG";
    } else if (app == 1) {
        factory->numberOfRecentItemsKey_ = "inAppBadgeNumberOfRecentItemsZQ";
        factory->badgeCountDurationKey_ = "inAppBadgeDurationZQ";
        factory->appName_ = "ZQ";
    }
    return factory;
}

std::shared_ptr<F2Table> Badges::createTable() {
    auto table = F2Table::tableWithTitle(std::string("In-App Badges"));
    table->addSection(createBadgeCountSection(), 0, false);
    table->addSection(createRecentItemSelectionSection(), 1, false);
    table->headerView = platform::ui::View::create(platform::ui::Rect{0, 0, 0, 15});
    return table;
}

std::shared_ptr<F2TableSection> Badges::createBadgeCountSection() {
    const auto model = model_.lock();
    // Without a model the duration falls back to 0, which checks the first row.
    const std::uint32_t duration = model ? model->valueForKey(badgeCountDurationKey_) : 0;
    auto section = F2TableSection::sectionWithTitle(std::string("Badge Count"));
    const std::string texts[] = {"Display badges for new activity since last visit to " + appName_, "Display for all new activity"};
    std::weak_ptr<Model> weakModel = model;
    // n is both the index of the text and the value stored: a stored 1 checks "Display for all new
    // activity", and tapping that row writes 1. A stored 2 or more checks neither row.
    for (std::uint32_t n = 0; n < 2; ++n) {
        auto row = section->addRow(F2TableRow::rowWithCell(plainCell(texts[n], duration == n, 2)));
        // The key is copied into the handler, so the row still works after the factory is gone.
        row->didSelect = [weakModel, key = badgeCountDurationKey_, n](F2TableRow& r) { chooseRow(r, weakModel, key, n); };
    }
    return section;
}

std::shared_ptr<F2TableSection> Badges::createRecentItemSelectionSection() {
    auto section = F2TableSection::sectionWithTitle(
        std::string(isPad() ? "Number of items accessible from Notification Bar" : "Item preview in Notification Bar"));
    // The rows offer 5, 10 and 15; a stored 10 checks the middle one, and a stored 7 checks none.
    for (const auto n : possibleNumberOfRecentItems) section->addRow(createRecentItemRowForInt(n));
    return section;
}

std::shared_ptr<F2TableRow> Badges::createRecentItemRowForInt(std::uint32_t value) {
    const auto model = model_.lock();
    char text[40];
    // The longest 32-bit value has 10 digits and gives 28 characters, so 40 bytes hold any value
    // with its terminator.
    std::snprintf(text, sizeof text, "Show %u Recent Items", value);
    // Without a model no row is checked here, unlike in the badge count section.
    auto row = F2TableRow::rowWithCell(plainCell(text, model && model->valueForKey(numberOfRecentItemsKey_) == value, 2));
    std::weak_ptr<Model> weakModel = model;
    row->didSelect = [weakModel, key = numberOfRecentItemsKey_, value](F2TableRow& r) { chooseRow(r, weakModel, key, value); };
    return row;
}
