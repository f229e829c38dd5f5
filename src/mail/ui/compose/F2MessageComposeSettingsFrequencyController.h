#pragma once

#include <memory>

#include "src/settings/screens/F2SettingsViewControllerBase.h"

// Told of the frequency chosen in the list.
class F2MessageComposeSettingsFrequencyControllerDelegate {
public:
    virtual ~F2MessageComposeSettingsFrequencyControllerDelegate() = default;
    virtual void frequencyChanged(int frequency) = 0;
};

// "Frequency": the nine repeat frequencies, "Once" first, a checkmark on the chosen one. A choice
// is reported at once and the screen stays.
class F2MessageComposeSettingsFrequencyController : public F2SettingsViewControllerBase {
public:
    static std::shared_ptr<F2MessageComposeSettingsFrequencyController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, int frequency);
    F2MessageComposeSettingsFrequencyController(const std::shared_ptr<F2UserContext>& userContext, int frequency);

    void setDelegate(std::weak_ptr<F2MessageComposeSettingsFrequencyControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    int currentFrequency() const { return m_currentFrequency; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // In a popover the list keeps the size its table has.
    platform::ui::Size contentSizeForViewInPopover() const;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    int m_currentFrequency;
    std::weak_ptr<F2MessageComposeSettingsFrequencyControllerDelegate> m_delegate;
};
