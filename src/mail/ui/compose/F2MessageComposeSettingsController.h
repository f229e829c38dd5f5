#pragma once

#include <functional>
#include <memory>

#include "src/mail/ui/compose/F2MessageComposeSettingsDateAndTimeController.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsFrequencyController.h"
#include "src/settings/screens/F2SettingsViewControllerBase.h"

class KXAMessageManager;
namespace MSG {
class cUnsentMessage;
}
namespace platform::ui {
class Switch;
}

// "Send Options" of the message being written: forwarding, and send later (a release time within
// the next year, to the minute, and a repeat frequency). Everything chosen stays here until
// "Done", which writes it into the compose screen's own message and stores that as a draft;
// cancelling changes nothing. Main thread; the message is read and written under its lock.
class F2MessageComposeSettingsController : public F2SettingsViewControllerBase,
                                           public F2MessageComposeSettingsDateAndTimeControllerDelegate,
                                           public F2MessageComposeSettingsFrequencyControllerDelegate {
public:
    static constexpr double kSectionHeaderHeight = 38;
    static constexpr double kPickerRowHeight = 140;
    static constexpr std::int64_t kDefaultDelaySeconds = 300;
    // How long a tapped forwarding row stays highlighted after its checkmark moved.
    static constexpr double kDeselectDelaySeconds = 0.5;

    static std::shared_ptr<F2MessageComposeSettingsController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<MSG::cUnsentMessage> unsentMessage,
        const std::shared_ptr<KXAMessageManager>& messageManager);
    F2MessageComposeSettingsController(const std::shared_ptr<F2UserContext>& userContext,
                                       std::shared_ptr<MSG::cUnsentMessage> unsentMessage,
                                       const std::shared_ptr<KXAMessageManager>& messageManager);

    void setDismissViewControllerBlock(std::function<void()> block) { dismissViewControllerBlock_ = std::move(block); }
    int forwardingMode() const { return m_forwardingMode; }
    bool delayAndFrequencySwitchOn() const { return m_delayAndFrequencySwitchOn; }
    std::int64_t releaseTimestamp() const { return m_releaseTimestamp; }
    int frequency() const { return m_frequency; }
    bool dateFieldSelected() const { return m_dateFieldSelected; }
    const std::shared_ptr<platform::ui::Switch>& delaySwitch() const { return m_delaySwitch; }

    void cancelTapped();
    void doneTapped();
    void delayChanged();
    void timestampChanged(std::int64_t timestamp) override;
    void frequencyChanged(int frequency) override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // The size of the screen in the pad's popover, under its navigation bar.
    platform::ui::Size contentSizeForViewInPopover() const { return {330, 450}; }
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // "MM/dd/yyyy HH:mm" in the device's time zone.
    static std::string delayText(std::int64_t timestamp);

private:
    void initToolbar();

    bool m_dateFieldSelected = false;
    int m_forwardingMode = 0;
    bool m_delayAndFrequencySwitchOn = false;
    std::int64_t m_releaseTimestamp = 0;
    int m_frequency = 8;
    std::weak_ptr<KXAMessageManager> m_messageManager;
    std::shared_ptr<MSG::cUnsentMessage> m_unsentMessage;
    std::shared_ptr<platform::ui::Switch> m_delaySwitch;
    std::function<void()> dismissViewControllerBlock_;
};
