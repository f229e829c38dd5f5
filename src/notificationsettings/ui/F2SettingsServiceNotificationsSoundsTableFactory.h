/*
 * Declares the factory for a feature's sound page, which is also an observer of the settings
 * model. The page's handlers work on state kept here and not in the table: the current sound, the
 * loaded preview and a pending theme question. It must be owned by a shared_ptr, because building
 * a page calls shared_from_this.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "src/notificationsettings/F2ServiceNotificationsSound.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"
#include "src/notificationsettings/ui/F2SettingsServiceNotificationsTableFactoryProtocol.h"

class F2SettingsServiceNotificationsTableFactory;
class F2SoundTable;
class F2TableRow;
class F2TableSection;

// The sound page of one event: the sound switch, the loudness ("Sound Priority", only when the
// catalogue offers all three) and the catalogue's sounds ("Sound Type"). Each choice is stored at
// once and previewed; leaving after a choice that broke the app's shared theme asks whether the
// other events should follow. One page at a time.
class F2SettingsServiceNotificationsSoundsTableFactory : public F2SettingsServiceNotificationsTableFactoryProtocol,
                                                         public F2SettingsServiceNotificationSettingsModelObserver,
                                                         public std::enable_shared_from_this<F2SettingsServiceNotificationsSoundsTableFactory> {
public:
    // Section kinds.
    static constexpr int kSwitchSection = 0;
    static constexpr int kPrioritySection = 1;
    static constexpr int kSoundSection = 2;

    static std::shared_ptr<F2SettingsServiceNotificationsSoundsTableFactory> initWithNotificationSettingsModel(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model,
        const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& owner);
    ~F2SettingsServiceNotificationsSoundsTableFactory() override;

    // Yields no table, because the page depends on a feature and only createModelForFeature takes
    // one.
    std::shared_ptr<F2Table> createModel() override { return nullptr; }
    // Replaces currentSound_ with the sound of this feature. Handlers of a table built earlier
    // read the same field, which is why two pages must not be in use together.
    std::shared_ptr<F2SoundTable> createModelForFeature(std::uint32_t feature);
    void playSound(const F2ServiceNotificationsSound::Ptr& sound);
    static void checkmarkRow(const F2TableRow& row);
    std::int32_t firstActivePriorityForFeature(std::uint32_t feature) const;
    int numberOfSupportedPrioritiesForFeature(std::uint32_t feature) const;
    // Takes one of the section kinds above and returns its displayed index, or -1 for an unknown
    // kind. Kind and index differ when the priority section is absent: kSoundSection is 2 but sits
    // at 1.
    int relativeSectionIndex(int kind, std::uint32_t feature) const;
    bool shouldPrioritySectionBeEnabledForFeature(std::uint32_t feature) const;
    bool shouldSoundSectionBeEnabledForFeature(std::uint32_t feature) const;

    void notificationsModelWillBreakSoundThemeSyncForApp(F2SettingsServiceNotificationSettingsModel& model, std::uint32_t appType,
                                                         std::int32_t themeTag) override;
    void notificationsModelWillCreateSoundThemeSyncForApp(F2SettingsServiceNotificationSettingsModel& model, std::uint32_t appType,
                                                          std::int32_t themeTag) override;

    const F2ServiceNotificationsSound::Ptr& currentSound() const { return currentSound_; }
    bool showChangeThemeOnDisappear() const { return showChangeThemeOnDisappear_; }
    std::int32_t changedThemeTag() const { return changedThemeTag_; }

private:
    std::shared_ptr<F2TableSection> createSoundEnablementForFeature(std::uint32_t feature);
    std::shared_ptr<F2TableSection> createPrioritySelectionForFeature(std::uint32_t feature);
    std::shared_ptr<F2TableRow> createRowForPriority(std::int32_t priority, std::uint32_t feature);
    std::shared_ptr<F2TableSection> createSoundSectionForFeature(std::uint32_t feature);
    std::shared_ptr<F2TableRow> createRowForSound(const F2ServiceNotificationsSound::Ptr& sound, std::uint32_t feature);
    std::shared_ptr<F2TableSection> createTurnSoundsOnInfoSection();
    void askThemeQuestion(std::uint32_t feature, const std::weak_ptr<F2SoundTable>& table);

    // Held weakly, so handlers lock it on each use and do nothing once the model is gone.
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> model_;
    std::weak_ptr<F2SettingsServiceNotificationsTableFactory> owner_;
    // Null until a page has been built with a live model. The silent sound stands for a switch
    // that is off.
    F2ServiceNotificationsSound::Ptr currentSound_;
    // Path belonging to soundFileId_; the two change together. While it is empty, the ID has no
    // meaning.
    std::optional<std::filesystem::path> lastPlayedURL_;
    std::uint32_t soundFileId_ = 0;
    // Set when a theme sync breaks, and cleared when it is restored or the question is due.
    // changedThemeTag_ counts only while this is true.
    bool showChangeThemeOnDisappear_ = false;
    std::int32_t changedThemeTag_ = 0;
};
