#pragma once

#include <cstdint>
#include <memory>

#include "src/settings/screens/F2SettingsViewControllerBase.h"

class F2DatePicker;

// Told of every time picked on the "Delay" screen (seconds since 1970).
class F2MessageComposeSettingsDateAndTimeControllerDelegate {
public:
    virtual ~F2MessageComposeSettingsDateAndTimeControllerDelegate() = default;
    virtual void timestampChanged(std::int64_t timestamp) = 0;
};

// "Delay": a full-screen date and time picker for systems before version 7, from the current
// minute to a year after it; every turn of the wheels is reported at once and the screen has no
// "Done" of its own. Other pickers build on it.
class F2MessageComposeSettingsDateAndTimeController : public F2SettingsViewControllerBase {
public:
    static constexpr double kPickerHeight = 216;
    static constexpr double kRotationFadeSeconds = 0.3;

    static std::shared_ptr<F2MessageComposeSettingsDateAndTimeController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::int64_t timestamp);
    F2MessageComposeSettingsDateAndTimeController(const std::shared_ptr<F2UserContext>& userContext, std::int64_t timestamp);

    void setDelegate(std::weak_ptr<F2MessageComposeSettingsDateAndTimeControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    std::int64_t currentTimestamp() const { return m_currentTimestamp; }
    const std::shared_ptr<F2DatePicker>& datePicker() const { return m_datePicker; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;
    void viewDidLayoutSubviews() override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // In a popover the screen is as large as its picker; pickers built on it may add their own parts.
    virtual platform::ui::Size contentSizeForViewInPopover() const;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;

    void relayoutDatePicker();
    // The picker's value-changed action; pickers built on this screen add to it.
    virtual void dateChanged();

private:
    std::shared_ptr<F2DatePicker> m_datePicker;
    std::int64_t m_currentTimestamp;
    std::weak_ptr<F2MessageComposeSettingsDateAndTimeControllerDelegate> m_delegate;
};
