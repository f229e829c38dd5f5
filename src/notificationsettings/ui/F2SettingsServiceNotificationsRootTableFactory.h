#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactoryProtocol.h"

class F2SettingsServiceNotificationSettingsModel;
class F2SettingsServiceNotificationsTableFactory;
class F2TableSection;

// The first page of "Notifications": where alert styles are chosen, the app-icon badge with what
// it counts, and one row per notifying application. The server-side answers are copied at each
// build; sections inserted later are built from the same copies.
class F2SettingsServiceNotificationsRootTableFactory : public F2SettingsServiceNotificationsTableFactoryProtocol,
                                                       public std::enable_shared_from_this<F2SettingsServiceNotificationsRootTableFactory> {
public:
    static std::shared_ptr<F2SettingsServiceNotificationsRootTableFactory> initWithNotificationSettingsModel(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model,
        const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner);

    std::shared_ptr<F2Table> createModel() override;
    std::shared_ptr<F2TableSection> createBannerStaticSection();
    std::shared_ptr<F2TableSection> createBadgeSwitchSection();
    std::shared_ptr<F2TableSection> createBadgeCountSection();
    std::shared_ptr<F2TableSection> createBadgeActivitySection();
    std::shared_ptr<F2TableSection> createNotificationApplicationSection();
    // The index the section of a position (0-4) has, or would have; -1 when none comes before.
    int relativeSectionIndex(std::uint32_t position) const;

    bool serverBadgeCountsCached = false;
    bool serverBadgeCountsMSGCached = false;
    bool serverBadgeCountsZQCached = false;
    bool serverBadgeCountsActivityCached = false;
    bool serverMSGEnabledCached = false;
    bool serverZQEnabledCached = false;
    bool shouldShowAlertStyleItemsCached = false;

private:
    bool present(std::uint32_t position) const;
    // Radio rows over one number of the model; their blocks hold the factory weakly.
    std::shared_ptr<F2TableSection> choiceSection(const std::vector<std::string>& texts,
                                                  std::uint32_t (F2SettingsServiceNotificationSettingsModel::*get)() const,
                                                  void (F2SettingsServiceNotificationSettingsModel::*set)(std::uint32_t));

    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2SettingsServiceNotificationsTableFactory> owner_;
};
