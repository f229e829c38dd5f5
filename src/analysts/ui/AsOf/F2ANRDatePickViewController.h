#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsDateAndTimeController.h"

class F2ANRDatePickViewControllerDelegate;
namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

// The as-of date picker of systems before version 7: the "Delay" screen's wheels in date-only mode
// between the earliest and the latest date, under a header with "As of" and the date picked so far.
// It reports only the date confirmed with "Done", and never dismisses itself. Main thread only.
class F2ANRDatePickViewController : public F2MessageComposeSettingsDateAndTimeController {
public:
    static constexpr double kHeaderHeight = 36;
    static constexpr double kHeaderTop = -15;
    static constexpr double kMargin = 15;

    static std::shared_ptr<F2ANRDatePickViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                           platform::Date initialDate,
                                                                           std::optional<platform::Date> maxDate,
                                                                           std::optional<platform::Date> minDate);
    F2ANRDatePickViewController(const std::shared_ptr<F2UserContext>& userContext, platform::Date initialDate,
                                std::optional<platform::Date> maxDate, std::optional<platform::Date> minDate);
    ~F2ANRDatePickViewController() override;

    void setDateChangeDelegate(std::weak_ptr<F2ANRDatePickViewControllerDelegate> delegate) { m_dateChangeDelegate = std::move(delegate); }
    // The date the wheels show now.
    platform::Date date() const;
    platform::ui::Size contentSizeForViewInPopover() const;

    void viewDidLoad() override;
    void dateChanged() override;
    void onDone();

    const std::shared_ptr<platform::ui::Label>& asOfLabel() const { return m_asOfLabel; }
    const std::shared_ptr<platform::ui::Label>& dateValueLabel() const { return m_dateValueLabel; }

private:
    std::optional<platform::Date> m_maxDate;
    std::optional<platform::Date> m_minDate;
    platform::Date m_intialDate;
    std::shared_ptr<platform::ui::Label> m_asOfLabel;
    std::shared_ptr<platform::ui::Label> m_dateValueLabel;
    std::weak_ptr<F2ANRDatePickViewControllerDelegate> m_dateChangeDelegate;
};
