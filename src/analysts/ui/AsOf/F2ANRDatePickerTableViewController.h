#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "src/settings/screens/F2SettingsViewControllerBase.h"

class F2ANRDatePickerTableViewControllerDelegate;
class F2TableViewDatePickerCell;
namespace platform::text {
class DateFormatter;
}

// The as-of date picker of systems from version 7: an "As of" row showing the date chosen so far
// ("MM/dd/yyyy") over a date wheel held between the earliest and the latest date. It reports only
// the date confirmed with "Done", and never dismisses itself. Main thread only.
class F2ANRDatePickerTableViewController : public F2SettingsViewControllerBase {
public:
    static constexpr double kPickerRowHeight = 216;
    static constexpr const char* kTitlePad = "Change Range";
    static constexpr const char* kPickerCellIdentifier = "F2ANRDatePickerCell";

    static std::shared_ptr<F2ANRDatePickerTableViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                  platform::Date initialDate,
                                                                                  std::optional<platform::Date> maxDate,
                                                                                  std::optional<platform::Date> minDate);
    F2ANRDatePickerTableViewController(const std::shared_ptr<F2UserContext>& userContext, platform::Date initialDate,
                                       std::optional<platform::Date> maxDate, std::optional<platform::Date> minDate);
    ~F2ANRDatePickerTableViewController() override;

    void setDelegate(std::weak_ptr<F2ANRDatePickerTableViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    platform::Date selectedDate() const { return m_selectedDate; }
    platform::ui::Size contentSizeForViewInPopover() const { return {330, 236}; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void dateChanged(platform::Date date);
    void onDone();
    // The picker row last handed to the table.
    const std::shared_ptr<F2TableViewDatePickerCell>& pickerCell() const { return m_pickerCell; }

private:
    std::optional<platform::Date> m_maxDate;
    std::optional<platform::Date> m_minDate;
    platform::Date m_selectedDate;
    std::shared_ptr<platform::text::DateFormatter> m_dateFormatter;
    std::shared_ptr<F2TableViewDatePickerCell> m_pickerCell;
    std::weak_ptr<F2ANRDatePickerTableViewControllerDelegate> m_delegate;
};
