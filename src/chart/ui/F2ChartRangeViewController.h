#pragma once

#include <memory>

#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2CalendarView/F2CalendarViewDelegate.h"

namespace platform::text {
class DateFormatter;
}
class F2CalendarView;
class F2ChartRangeDelegate;
class F2ChartSettings;
class F2TableRow;
class F2TableSection;
class F2TableViewCell;

// The screen on which the user picks a custom chart range: a start and an end day (in UTC) on a
// month calendar, and the bar period to fetch between them, kept to the periods that suit the
// span. It edits its own copy of the chart settings (only the custom range and period); the
// delegate takes the copy on apply. The calendar slides up from the bottom on the phone and sits
// below the table on the pad. Main thread.
class F2ChartRangeViewController : public F2TableViewController, public F2CalendarViewDelegate {
public:
    enum class Current { None, From, To, Period };

    static constexpr double kCalendarHeight = 200;
    static constexpr double kCalendarHeightPortrait = 280;
    static constexpr double kCalendarHeightLandscape = 220;
    static constexpr double kCalendarInsetLandscape = 44;
    static constexpr double kCalendarAnimationDuration = 0.3;
    static constexpr double kEndOfDay = 86399;

    static std::shared_ptr<F2ChartRangeViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                              const std::shared_ptr<F2ChartSettings>& settings);
    F2ChartRangeViewController(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ChartSettings>& settings);

    const std::shared_ptr<F2ChartSettings>& settings() const { return m_settings; }
    std::shared_ptr<F2ChartRangeDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ChartRangeDelegate> delegate) { m_delegate = std::move(delegate); }

    void selectFrom();
    void selectTo();
    void calendarViewDidSelectDate(F2CalendarView& view, platform::Date date) override;
    std::shared_ptr<F2TableRow> rowForPeriod(int period);
    void addRowToSection(F2TableSection& section, int period);
    std::shared_ptr<F2Table> createPeriodTable();
    void presentCalendarAnimated(bool animated);
    void hideCalendarAnimated(bool animated);
    platform::ui::Rect calendarFrameForOrientation(platform::ui::InterfaceOrientation orientation);
    void didTapApply();
    void didTapCancel();

    Current currentCell() const { return m_current; }
    const std::shared_ptr<F2CalendarView>& calendarView() const { return m_calendarView; }
    const std::shared_ptr<F2TableViewCell>& fromCell() const { return m_fromCell; }
    const std::shared_ptr<F2TableViewCell>& toCell() const { return m_toCell; }
    const std::shared_ptr<F2TableViewCell>& periodCell() const { return m_periodCell; }
    // The dates as the cells show them ("d LLLL yyyy", UTC).
    std::string formattedDate(platform::Date date) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;

private:
    void updateContent();
    void showDates();
    void showPeriod();
    void adjustPeriodToSpan();
    void selectCurrentRow(bool animated);
    void setTableInsets(double bottom);
    bool isPhone() const;
    bool landscape() const;
    bool phoneLandscape() const;
    platform::Date startDate() const;
    platform::Date endDate() const;

    std::shared_ptr<F2ChartSettings> m_settings;
    std::shared_ptr<F2TableViewCell> m_fromCell;
    std::shared_ptr<F2TableViewCell> m_toCell;
    std::shared_ptr<F2TableViewCell> m_periodCell;
    std::shared_ptr<F2TableRow> m_periodRow;
    std::shared_ptr<F2TableRow> m_fromRow;
    std::shared_ptr<F2TableRow> m_toRow;
    Current m_current = Current::None;
    std::shared_ptr<F2CalendarView> m_calendarView;
    std::shared_ptr<platform::text::DateFormatter> m_formatter;
    std::weak_ptr<F2ChartRangeDelegate> m_delegate;
    bool m_calendarPresented = false;
};
