/*
 * Builds the top page of the notification settings: the alert style note, the app icon badge
 * choices and the rows that open the Message and ZQ pages. createModel() copies the server flags
 * into members, and the section builders and present() decide mostly from these and the model's
 * badge setting. The badge switch inserts or removes the two badge sections in the open table, at
 * indexes from relativeSectionIndex(). Badge changes are saved at once for the core app type.
 * Closures hold the factory weakly and do nothing once it is gone.
 */
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsRootTableFactory.h"

#include <cstdio>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewFooter.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using Root = F2SettingsServiceNotificationsRootTableFactory;
using namespace F2NotificationTableSupport;

// Used for the cell, the label and the row alike; the centring below is right only while all three
// agree.
constexpr double kAlertStyleRowHeight = 120;

// Gives the top offset that centres an item in the row: a height of 60 gives (120 - 60) * 0.5 =
// 30, which pixelRound() then adjusts.
double centredIn120(double height) { return pixelRound((kAlertStyleRowHeight - height) * 0.5); }

}  // namespace

std::shared_ptr<Root> Root::initWithNotificationSettingsModel(const std::shared_ptr<Model>& model,
                                                              const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner) {
    auto factory = std::make_shared<Root>();
    factory->model_ = model;
    factory->owner_ = owner;
    return factory;
}

std::shared_ptr<F2Table> Root::createModel() {
    const auto model = model_.lock();
    if (!model) return nullptr;
    // Kept in members so that present() and the switch handler count sections by the flags this
    // table was built with.
    serverBadgeCountsCached = model->serverCoreBadgeCountsEnabled();
    serverBadgeCountsMSGCached = model->serverCoreBadgeCountsMSGEnabled();
    serverBadgeCountsZQCached = model->serverCoreBadgeCountsZQEnabled();
    serverBadgeCountsActivityCached = model->serverCoreBadgeCountsActivityEnabled();
    serverMSGEnabledCached = model->serverMSGNotificationsEnabled();
    serverZQEnabledCached = model->serverZQNotificationsEnabled();
    shouldShowAlertStyleItemsCached = model->shouldShowAlertStyleItemsForApps(0);
    auto table = F2Table::tableWithTitle(std::string("Notifications"));
    const std::shared_ptr<F2TableSection> sections[] = {createBannerStaticSection(), createBadgeSwitchSection(), createBadgeCountSection(),
                                                        createBadgeActivitySection(), createNotificationApplicationSection()};
    for (std::size_t i = 0; i < 5; ++i) {
        if (sections[i]) table->addSection(sections[i], i, false);
    }
    if (shouldShowAlertStyleItemsCached) {
        auto footer = F2TableViewFooter::create({0, 0, 400, 40});
        footer->titleLabel()->setTextColor(UIColorF2Theme::F2amber());
        footer->titleLabel()->setText("Note: Notification content is routed through Apple's servers, and is not sent directly by Kestrolan");
        table->footerView = footer;
    }
    return table;
}

// Tells whether a section belongs at this position. Positions 2 and 3 also need the model's badge
// setting to be on, so the answer changes with the switch, and a lost model counts as off.
bool Root::present(std::uint32_t position) const {
    const auto model = model_.lock();
    const bool badge = model && model->showBadgeOnAppIcon();
    switch (position) {
        case 0: return shouldShowAlertStyleItemsCached;
        case 1: return serverBadgeCountsCached;
        case 2: return badge && serverBadgeCountsMSGCached && serverBadgeCountsZQCached;
        case 3: return badge && serverBadgeCountsActivityCached;
        case 4: return serverMSGEnabledCached || serverZQEnabledCached;
        default: return false;
    }
}

// Counts the sections present up to and including this position, then takes one off. Without the
// alert style section but with all the others, position 2 gives 2 - 1 = 1. The result is
// meaningful only if the position itself is present; otherwise it points at the section before.
int Root::relativeSectionIndex(std::uint32_t position) const {
    if (position > 4) return -1;
    int count = 0;
    for (std::uint32_t p = 0; p <= position; ++p) count += present(p) ? 1 : 0;
    return count - 1;
}

std::shared_ptr<F2TableSection> Root::createBannerStaticSection() {
    if (!shouldShowAlertStyleItemsCached) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Alert Style"));
    auto cell = F2TableViewCell::create();
    cell->setFrame({0, 0, 320, kAlertStyleRowHeight});
    // The row is for information only and does not respond to taps.
    cell->setUserInteractionEnabled(false);
    auto container = platform::ui::View::create();
    container->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    auto alerts = platform::ui::ImageView::create(bundleImage("notification_alerts"));
    auto banners = platform::ui::ImageView::create(bundleImage("notification_banners"));
    alerts->sizeToFit();
    banners->sizeToFit();
    auto label = platform::ui::Label::create();
    container->addSubview(alerts);
    container->addSubview(banners);
    container->addSubview(label);
    cell->contentView()->addSubview(container);
    cell->setBackgroundView(platform::ui::View::create());
    auto bannersFrame = banners->frame();
    bannersFrame.origin = {10, centredIn120(bannersFrame.size.height)};
    banners->setFrame(bannersFrame);
    auto alertsFrame = alerts->frame();
    // Places the pictures and the text from left to right. A banner picture 60 wide at x 10 puts
    // the alerts picture at 10 + 60 + 5 = 75; if that is 60 wide as well, the label starts at 75 +
    // 60 + 10 = 145. Both pictures share the banner's top offset.
    alertsFrame.origin = {bannersFrame.origin.x + bannersFrame.size.width + 5, bannersFrame.origin.y};
    alerts->setFrame(alertsFrame);
    label->setFrame({alertsFrame.origin.x + alertsFrame.size.width + 10, alertsFrame.origin.y, 130, kAlertStyleRowHeight});
    // Zero lifts the line limit, so the text can wrap within the label's width of 130.
    label->setNumberOfLines(0);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(isPad() ? 12 : 11)) label->setFont(*font);
    label->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    label->setTextColor(UIColorF2Theme::F2gray8());
    label->setBackgroundColor(platform::ui::Color::clear());
    char text[200];
    // Both formats take exactly one string argument. snprintf cuts the result to fit the buffer
    // and always terminates it.
    std::snprintf(text, sizeof text,
                  isPad() ? "Alert styles (Banner or Pop-up Alert) may be selected in iPad Settings->%s"
                          : "Alert styles may be selected in iPhone Settings->%s",
                  notificationCenterWord().c_str());
    label->setText(text);
    label->sizeToFit();
    // The height is known only after sizeToFit(), so the label is centred in a second step; its
    // first y was the pictures' offset.
    auto labelFrame = label->frame();
    labelFrame.origin.y = centredIn120(labelFrame.size.height);
    label->setFrame(labelFrame);
    section->addRow(F2TableRow::rowWithCell(cell, kAlertStyleRowHeight));
    section->footerText = "Alerts are delivered via iOS's notification center.";
    return section;
}

std::shared_ptr<F2TableSection> Root::createBadgeSwitchSection() {
    const auto model = model_.lock();
    if (!model || !model->serverCoreBadgeCountsEnabled()) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    auto cell = switchCell("Badge App Icon", model->showBadgeOnAppIcon(), 1);
    auto row = section->addRow(F2TableRow::rowWithCell(cell));
    // Both captures are weak: the row holds the cell and the cell holds onChange, so a strong row
    // pointer would keep the two alive for good.
    std::weak_ptr<Root> weakSelf = shared_from_this();
    std::weak_ptr<F2TableRow> weakRow = row;
    cell->onChange = [weakSelf, weakRow](bool on) {
        const auto self = weakSelf.lock();
        const auto row = weakRow.lock();
        const auto model = self ? self->model_.lock() : nullptr;
        const auto table = row ? row->parentTable() : nullptr;
        if (!model || !table) return;
        // Gathers the indexes of the sections that depend on the switch, and the sections
        // themselves when a list is passed. It must run while the model's badge setting is on,
        // because present() otherwise leaves positions 2 and 3 out of the count.
        auto collect = [&](F2Table::Sections* sections, std::vector<std::size_t>& indexes) {
            if (self->serverBadgeCountsMSGCached && self->serverBadgeCountsZQCached) {
                if (sections) sections->push_back(self->createBadgeCountSection());
                indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(2)));
            }
            if (self->serverBadgeCountsActivityCached) {
                if (sections) sections->push_back(self->createBadgeActivitySection());
                indexes.push_back(static_cast<std::size_t>(self->relativeSectionIndex(3)));
            }
        };
        std::vector<std::size_t> indexes;
        if (on) {
            // Set before collect(), since both the section builders and the indexes depend on it.
            model->setShowBadgeOnAppIcon(true);
            model->saveChangesForAppTypes(F2ServiceNotificationsAppTypeCore);
            F2Table::Sections sections;
            collect(&sections, indexes);
            if (!sections.empty()) table->addSections(sections, indexes, true);
        } else {
            // Here the order is the reverse: the indexes are taken while the setting is still on,
            // and only then is it switched off. With all five sections present they are 2 and 3.
            collect(nullptr, indexes);
            if (!indexes.empty()) table->removeSectionsInIndexSet(indexes, true);
            model->setShowBadgeOnAppIcon(false);
            model->saveChangesForAppTypes(F2ServiceNotificationsAppTypeCore);
        }
    };
    return section;
}

// Builds a single-choice list in which a row's position is the value stored through the setter.
// The getter decides which row starts out checked, and a value beyond the last row checks none. If
// the model is gone, an empty section comes back instead of null.
std::shared_ptr<F2TableSection> Root::choiceSection(const std::vector<std::string>& texts, std::uint32_t (Model::*get)() const,
                                                    void (Model::*set)(std::uint32_t)) {
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    const auto model = model_.lock();
    if (!model) return section;
    std::weak_ptr<Root> weakSelf = shared_from_this();
    for (std::uint32_t n = 0; n < texts.size(); ++n) {
        auto row = section->addRow(F2TableRow::rowWithCell(plainCell(texts[n], ((*model).*get)() == n, 2)));
        // A row outliving the settings page's factory (log-off) does nothing.
        row->didSelect = [weakSelf, set, n](F2TableRow& r) {
            const auto self = weakSelf.lock();
            const auto m = self ? self->model_.lock() : nullptr;
            if (!m) return;
            deselect(r);
            // The tapped row is checked and stored first, then the others in the section are
            // unchecked, so tapping the row already chosen leaves it checked.
            setChecked(*r.cell(), true);
            ((*m).*set)(n);
            if (const auto s = r.parentSection()) F2SettingsServiceNotificationsTableFactory::uncheckOtherRowsInSection(*s, r);
            m->saveChangesForAppTypes(F2ServiceNotificationsAppTypeCore);
        };
    }
    return section;
}

std::shared_ptr<F2TableSection> Root::createBadgeCountSection() {
    const auto model = model_.lock();
    // Offered only when both apps have badge counts, since the choice is between them. The
    // condition matches present(2).
    if (!model || !(model->showBadgeOnAppIcon() && serverBadgeCountsMSGCached && serverBadgeCountsZQCached)) return nullptr;
    // The order of the texts is part of the setting: the rows store 0, 1 and 2, so "Badge for ZQ
    // activity only" is saved as 1. Reordering them would change what stored values mean.
    return choiceSection({"Badge for MSG activity only", "Badge for ZQ activity only", "Badge for MSG & ZQ activity"},
                         &Model::badgeCountFunctions, &Model::setBadgeCountFunctions);
}

std::shared_ptr<F2TableSection> Root::createBadgeActivitySection() {
    const auto model = model_.lock();
    if (!model || !(model->showBadgeOnAppIcon() && serverBadgeCountsActivityCached)) return nullptr;
    // Names only the apps whose badge counts the server supports: with MSG alone the first choice
    // reads "Count new activity since last visit to MSG".
    const char* to = serverBadgeCountsMSGCached && serverBadgeCountsZQCached ? "to MSG/ZQ"
                     : serverBadgeCountsMSGCached                             ? "to MSG"
                     : serverBadgeCountsZQCached                              ? "to ZQ"
                                                                              : "";
    return choiceSection({std::string("Count new activity since last visit ") + to, "Count all new activity"},
                         &Model::badgeCountDuration, &Model::setBadgeCountDuration);
}

std::shared_ptr<F2TableSection> Root::createNotificationApplicationSection() {
    if (!serverMSGEnabledCached && !serverZQEnabledCached) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Alert Types"));
    std::weak_ptr<Root> weakSelf = shared_from_this();
    for (const std::uint32_t app : {F2ServiceNotificationsAppTypeMSG, F2ServiceNotificationsAppTypeZQ}) {
        // Skips an app the server does not support. At least one of the two passes, because the
        // check at the top has ruled out both being off.
        if (app == F2ServiceNotificationsAppTypeMSG ? !serverMSGEnabledCached : !serverZQEnabledCached) continue;
        auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
        cell->setFrame({0, 0, 320, 44});
        cell->textLabel()->setText(app == F2ServiceNotificationsAppTypeMSG ? "Message" : "ZQ");
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        auto row = section->addRow(F2TableRow::rowWithCell(cell));
        // Reads the state from the model on each run, so a later reload can show a change made on
        // the app's own page.
        row->didReload = [weakSelf, app](F2TableRow& r) {
            const auto self = weakSelf.lock();
            const auto model = self ? self->model_.lock() : nullptr;
            if (model && r.cell()->detailTextLabel()) r.cell()->detailTextLabel()->setText(model->enabledForApp(app) ? "On" : "Off");
        };
        // Fills in "On" or "Off" at once, without waiting for the first reload.
        row->didReload(*row);
        row->didSelect = [weakSelf, app](F2TableRow& r) {
            const auto self = weakSelf.lock();
            const auto owner = self ? self->owner_.lock() : nullptr;
            if (!owner) return;
            deselect(r);
            auto table = app == F2ServiceNotificationsAppTypeMSG ? owner->msgTableModel() : owner->zqTableModel();
            // The owner may have no table for the app; the tap then opens nothing, though the row
            // has already been deselected.
            if (!table) return;
            table->setParentRow(r.shared_from_this());
            owner->showFromRow(r, F2TableViewController::create(r.userContext(), table));
        };
    }
    return section;
}
