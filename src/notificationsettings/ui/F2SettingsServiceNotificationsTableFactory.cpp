/*
 * Serves as the entry point for the notification settings tables: it owns one sub-factory per kind
 * of page and forwards each request for a table to the matching one. It also holds what those
 * pages share, namely the delivery option section, single-choice checkmarks, navigation from a row
 * and the sender summary. The sub-factories come into being in createFactories, which has to run
 * before a page table is requested; initWithNotificationSettingsModel takes care of that order.
 */
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactory.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationBannerCell.h"
#include "src/notificationsettings/ui/F2NotificationTableSupport.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsMSGTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsRootTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsSoundsTableFactory.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsZQTableFactory.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using namespace F2NotificationTableSupport;

constexpr const char* kApplicationDisplayName = "Kestrolan";

// UTF-16 units of UTF-8 text (the unit of text ranges).
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (const unsigned char c : text) {
        // Skips continuation bytes and counts lead bytes, where a lead of 0xF0 or more starts a
        // character that needs a surrogate pair. "José" has 5 bytes, one of them a continuation,
        // and gives 4; a single emoji of 4 bytes gives 2.
        if ((c & 0xC0) != 0x80) units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

// The format has to take an int first and may then take a string. A format without %s is fine, as
// printf ignores surplus arguments. Results longer than 63 bytes are cut.
std::string formatCount(const char* format, std::size_t count, const char* suffix) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(count), suffix);
    return text;
}

}  // namespace

std::shared_ptr<F2SettingsServiceNotificationsTableFactory> F2SettingsServiceNotificationsTableFactory::initWithNotificationSettingsModel(
    const std::shared_ptr<Model>& model, const std::shared_ptr<F2UserContext>& userContext) {
    // Done in two steps because createFactories calls shared_from_this, which works only once a
    // shared_ptr owns the object and so not in the constructor.
    auto factory = std::make_shared<F2SettingsServiceNotificationsTableFactory>(model, userContext);
    factory->createFactories();
    return factory;
}

F2SettingsServiceNotificationsTableFactory::F2SettingsServiceNotificationsTableFactory(const std::shared_ptr<Model>& model,
                                                                                       const std::shared_ptr<F2UserContext>& userContext)
    : model_(model), userContext_(userContext) {}

void F2SettingsServiceNotificationsTableFactory::install() {
    // The lambda captures nothing, so the model can call it at any time, and each call yields a
    // factory with its sub-factories already created.
    Model::setTableFactoryMaker([](const std::shared_ptr<Model>& model, const std::shared_ptr<F2UserContext>& context) {
        return initWithNotificationSettingsModel(model, context);
    });
}

// Passes this object to each sub-factory as owner. The root and sounds factories keep that
// reference weakly, so owning them here creates no cycle.
void F2SettingsServiceNotificationsTableFactory::createFactories() {
    const auto model = this->model();
    const auto self = shared_from_this();
    rootFactory_ = F2SettingsServiceNotificationsRootTableFactory::initWithNotificationSettingsModel(model, self);
    msgFactory_ = F2SettingsServiceNotificationsMSGTableFactory::initWithNotificationSettingsModel(model, self);
    zqFactory_ = F2SettingsServiceNotificationsZQTableFactory::initWithNotificationSettingsModel(model, self);
    soundFactory_ = F2SettingsServiceNotificationsSoundsTableFactory::initWithNotificationSettingsModel(model, self);
}

std::shared_ptr<F2Table> F2SettingsServiceNotificationsTableFactory::rootTableModel() { return rootFactory_->createModel(); }
std::shared_ptr<F2Table> F2SettingsServiceNotificationsTableFactory::msgTableModel() { return msgFactory_->createModel(); }
std::shared_ptr<F2Table> F2SettingsServiceNotificationsTableFactory::zqTableModel() { return zqFactory_->createModel(); }

std::shared_ptr<F2Table> F2SettingsServiceNotificationsTableFactory::soundsTableModelForFeature(std::uint32_t feature) {
    return soundFactory_->createModelForFeature(feature);
}

std::shared_ptr<F2Table> F2SettingsServiceNotificationsTableFactory::notificationsDisabledTableModel() {
    auto table = F2Table::tableWithTitle(std::string("Notifications"));
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::string("Enable Notifications")));
    auto cell = F2TableViewCell::create();
    cell->setFrame({0, 0, 320, 130});
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const auto label = cell->textLabel();
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) label->setFont(*font);
    label->setNumberOfLines(0);
    char text[512];
    std::snprintf(text, sizeof text,
                  "In order to receive %s notifications, you need to allow your device to accept push notifications from Kestrolan.\n\n"
                  "You can enable this via %s Settings -> %s, and select Kestrolan from the list of Applications",
                  kApplicationDisplayName, deviceWord().c_str(), notificationCenterWord().c_str());
    label->setText(text);
    label->sizeToFit();
    // The row height repeats the height of the cell's frame above; the two have to change
    // together.
    section->addRow(F2TableRow::rowWithCell(cell, 130));
    table->headerView = platform::ui::View::create(platform::ui::Rect{0, 0, 0, 15});
    return table;
}

// Returns null when there is nothing to choose: no model, no specific app, an app that is switched
// off, or one whose option the user can't change to name and preview. Callers have to expect that.
std::shared_ptr<F2TableSection> F2SettingsServiceNotificationsTableFactory::createDeliveryOptionSectionForApp(std::uint32_t appType) {
    const auto model = this->model();
    if (!model || appType == F2ServiceNotificationsAppTypeNone || appType == F2ServiceNotificationsAppTypeCore) return nullptr;
    if (!model->enabledForApp(appType) ||
        !model->userAbleToChangeDeliveryOptionForApp(appType, F2ServiceNotificationsDeliveryOptionSenderNameAndPreview))
        return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Delivery Options"));
    const std::string app = appType == F2ServiceNotificationsAppTypeMSG ? "MSG" : appType == F2ServiceNotificationsAppTypeZQ ? "ZQ" : "";
    // For MSG this becomes "MSG from " followed by the sample name. Other types than MSG and ZQ
    // leave the line empty.
    const std::string firstLine = app.empty() ? std::string() : app + " from " + kSampleSenderName;
    std::weak_ptr<F2SettingsServiceNotificationsTableFactory> weakSelf = shared_from_this();
    std::weak_ptr<Model> weakModel = model;
    for (const std::int32_t option : {F2ServiceNotificationsDeliveryOptionSenderName, F2ServiceNotificationsDeliveryOptionSenderNameAndPreview}) {
        auto cell = F2NotificationBannerCell::initWithType(2, {});
        cell->setFrame({0, 0, 320, 80});
        cell->textLabel()->setTextAlignment(platform::ui::TextAlignment::Left);
        cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
        if (option == F2ServiceNotificationsDeliveryOptionSenderName) {
            cell->textLabel()->setText("Sender name only");
            cell->setBannerText(firstLine);
        } else {
            cell->textLabel()->setText(std::string("Sender name and ") + (appType == F2ServiceNotificationsAppTypeMSG ? "subject" : "preview") +
                                       " text");
            cell->setBannerText(firstLine + "\nThank you for your help earlier");
        }
        setChecked(*cell, model->deliveryOptionForApp(appType) == option);
        auto row = section->addRow(F2TableRow::rowWithCell(cell, 80));
        // The handler belongs to a row of the section, so it captures factory and model weakly.
        // The option is set before saveChangesForAppTypes, so that the save includes it.
        row->didSelect = [weakSelf, weakModel, appType, option](F2TableRow& r) {
            const auto self = weakSelf.lock();
            const auto m = weakModel.lock();
            if (!self || !m) return;
            deselect(r);
            setChecked(*r.cell(), true);
            m->setDeliveryOptionForApp(option, appType);
            if (const auto s = r.parentSection()) uncheckOtherRowsInSection(*s, r);
            m->saveChangesForAppTypes(appType);
        };
    }
    return section;
}

// Rows are compared by address, so selectedRow must be the very object held by the section; a copy
// would lose its checkmark too. The selected row itself is not touched, and callers set its mark.
void F2SettingsServiceNotificationsTableFactory::uncheckOtherRowsInSection(const F2TableSection& section, const F2TableRow& selectedRow) {
    for (const auto& row : section) {
        if (row.get() != &selectedRow && row->cell()) row->cell()->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    }
}

void F2SettingsServiceNotificationsTableFactory::pushNewViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                                                       const std::shared_ptr<F2AppStackController>& appStack) {
    if (!controller || !appStack) return;
    // Both flags are set before the push, so the master view is not hidden when the new controller
    // enters the stack. A controller without a stack item is pushed as it is.
    if (const auto item = F2ViewControllerAppStack::stackItem(controller)) {
        item->setHidesMasterView(false);
        item->setHidesMasterViewWhenNotRoot(false);
    }
    appStack->pushViewController(controller, 1, true);
}

void F2SettingsServiceNotificationsTableFactory::showFromRow(const F2TableRow& row,
                                                             const std::shared_ptr<platform::ui::ViewController>& controller) {
    const auto from = row.viewController();
    if (!from || !controller) return;
    // The app stack is used only on a pad and only when the page is not presented modally.
    // Otherwise, or when no stack is found, the navigation controller takes the push; without one,
    // nothing happens.
    if (isPad() && !from->presentingViewController()) {
        if (const auto stack = F2ViewControllerAppStack::appStack(from)) {
            pushNewViewController(controller, stack);
            return;
        }
    }
    if (const auto navigation = from->navigationController()) navigation->pushViewController(controller, true);
}

// Lists permitted names first, then blocked ones in red, and ends with a count when the width runs
// out. Labels without any senders are cleared, so a reused cell shows no old names.
void F2SettingsServiceNotificationsTableFactory::createManageSendersSubtitleForCell(platform::ui::TableViewCell& cell, const Persons& permitted,
                                                                                  const Persons& blocked) {
    const auto label = cell.detailTextLabel();
    if (!label) return;
    if (permitted.empty() && blocked.empty()) {
        label->setText("");
        return;
    }
    const auto font = label->font();
    auto width = [&font](const std::string& text) { return platform::ui::measureText(text, font).width; };
    constexpr const char* kOthers = " and %d other%@";
    const bool firstIsPermitted = !permitted.empty();
    const std::string firstName = firstIsPermitted ? permitted.front()->name() : blocked.front()->name();
    double running = width(firstName);
    std::string text;
    std::vector<platform::text::Range> red;
    // If not even the first name fits, no names are listed: 3 permitted and 2 blocked senders give
    // "5 senders in total".
    if (running > kSenderSummaryWidth) {
        text = formatCount("%d senders in total", permitted.size() + blocked.size(), "");
    } else {
        double budget = kSenderSummaryWidth;
        bool done = false;
        if (firstIsPermitted) {
            text = firstName;
            // Reserves room for the closing count. The pattern is only measured here, and the
            // visible text comes from formatCount.
            budget -= width(kOthers);
            for (std::size_t i = 1; i < permitted.size(); ++i) {
                const std::string name = permitted[i]->name();
                running += width(name);
                if (running > budget) {
                    // The name at i did not fit, so it counts among the rest, as do all blocked
                    // senders. With a budget of 140 and permitted widths 50, 50 and 60, the third
                    // name brings running to 160; with one blocked sender, left is 3 - 2 + 1 = 2,
                    // which gives "A, B and 2 others". Setting done then skips the blocked loop.
                    const std::size_t left = permitted.size() - i + blocked.size();
                    text += formatCount(" and %d other%s", left, left > 1 ? "s" : "");
                    done = true;
                    break;
                }
                text += ", " + name;
            }
        }
        for (std::size_t i = 0; !done && i < blocked.size(); ++i) {
            const bool veryFirst = !firstIsPermitted && i == 0;
            const std::string name = blocked[i]->name();
            // The width of the very first name is already in running, so adding it again would
            // count it twice.
            if (!veryFirst) running += width(name);
            if (running > budget) {
                const std::size_t left = blocked.size() - i;
                text += formatCount(" and %d other%s", left, left > 1 ? "s" : "");
                break;
            }
            if (!veryFirst) text += ", ";
            // Recorded after the separator and before the name is appended, so the range covers
            // the name alone. With "Ana, " in text, "Bo" gets location 5 and length 2.
            red.push_back({utf16Length(text), utf16Length(name)});
            text += name;
        }
    }
    if (red.empty()) {
        // Drops red text that an earlier call may have left on this label before the plain text is
        // set.
        label->setAttributedText(std::nullopt);
        label->setText(text);
        return;
    }
    platform::ui::AttributedString attributed(text);
    for (const auto& range : red) {
        platform::ui::TextRun run;
        run.range = range;
        run.attributes.color = UIColorF2Theme::F2red();
        attributed.runs.push_back(run);
    }
    label->setText(text);
    label->setAttributedText(attributed);
}

std::vector<platform::ui::IndexPath> F2SettingsServiceNotificationsTableFactory::indexPathsForSection(std::size_t section, std::size_t location,
                                                                                                     std::size_t length) {
    std::vector<platform::ui::IndexPath> paths;
    // Covers location up to, but not including, location + length: location 3 with length 2 gives
    // rows 3 and 4, and length 0 gives an empty list.
    for (std::size_t row = location; row < location + length; ++row) paths.push_back(platform::ui::IndexPath{section, row});
    return paths;
}
