#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

class F2AppStackController;
class F2SettingsServiceNotificationSettingsModel;
class F2SettingsServiceNotificationsMSGTableFactory;
class F2SettingsServiceNotificationsRootTableFactory;
class F2SettingsServiceNotificationsSoundsTableFactory;
class F2SettingsServiceNotificationsZQTableFactory;
class F2Table;
class F2TableRow;
class F2TableSection;
class F2UserContext;
class KXAMessagePerson;
namespace platform::ui {
class TableViewCell;
class ViewController;
}  // namespace platform::ui

// The one object the rest of the system asks for notification settings pages: it owns one factory
// per page and every page is built anew on each request. It also holds what the mail and chat
// pages share (the "Delivery Options" section, checkmarks, showing a screen, the sender summary).
// Main thread only.
class F2SettingsServiceNotificationsTableFactory : public std::enable_shared_from_this<F2SettingsServiceNotificationsTableFactory> {
public:
    using Persons = std::vector<std::shared_ptr<KXAMessagePerson>>;
    // The name in the samples of the banners: short enough that "MSG from " and it take one line
    // of the banner, so that the subject row's second line shows the preview text.
    static constexpr const char* kSampleSenderName = "Ann Lee";
    static constexpr double kSenderSummaryWidth = 290;

    static std::shared_ptr<F2SettingsServiceNotificationsTableFactory> initWithNotificationSettingsModel(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model, const std::shared_ptr<F2UserContext>& userContext);
    // Installs the maker the model uses for its `tableFactory`.
    static void install();

    std::shared_ptr<F2Table> rootTableModel();
    std::shared_ptr<F2Table> msgTableModel();
    std::shared_ptr<F2Table> zqTableModel();
    std::shared_ptr<F2Table> soundsTableModelForFeature(std::uint32_t feature);
    // The page shown instead of the root when the device takes no pushes.
    std::shared_ptr<F2Table> notificationsDisabledTableModel();
    // Nil for the none and core types, a switched-off app, or a level below 2.
    std::shared_ptr<F2TableSection> createDeliveryOptionSectionForApp(std::uint32_t appType);
    static void uncheckOtherRowsInSection(const F2TableSection& section, const F2TableRow& selectedRow);
    // Shows the screen on the detail side of the app stack, the list staying beside it.
    static void pushNewViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                      const std::shared_ptr<F2AppStackController>& appStack);
    // Opens `controller` from `row`: on a pad, when the row's screen is not presented, on the row's
    // app stack; otherwise pushed on the row's navigation controller.
    void showFromRow(const F2TableRow& row, const std::shared_ptr<platform::ui::ViewController>& controller);
    // The one-line summary of the senders (blocked names in red) into the cell's detail text.
    static void createManageSendersSubtitleForCell(platform::ui::TableViewCell& cell, const Persons& permitted, const Persons& blocked);
    static std::vector<platform::ui::IndexPath> indexPathsForSection(std::size_t section, std::size_t location, std::size_t length);

    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    std::shared_ptr<F2SettingsServiceNotificationSettingsModel> model() const { return model_.lock(); }
    const std::shared_ptr<F2SettingsServiceNotificationsZQTableFactory>& zqFactory() const { return zqFactory_; }
    const std::shared_ptr<F2SettingsServiceNotificationsMSGTableFactory>& msgFactory() const { return msgFactory_; }

    F2SettingsServiceNotificationsTableFactory(const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model,
                                               const std::shared_ptr<F2UserContext>& userContext);

private:
    void createFactories();

    // The dispatcher lives as long as the model, which owns it: it holds the model weakly so the
    // two do not keep each other (the pages' factories hold both weakly).
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2SettingsServiceNotificationsRootTableFactory> rootFactory_;
    std::shared_ptr<F2SettingsServiceNotificationsMSGTableFactory> msgFactory_;
    std::shared_ptr<F2SettingsServiceNotificationsZQTableFactory> zqFactory_;
    std::shared_ptr<F2SettingsServiceNotificationsSoundsTableFactory> soundFactory_;
};
