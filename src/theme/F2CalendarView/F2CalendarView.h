#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/text/DateComponents.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

class F2CalendarPageView;
class F2CalendarViewDelegate;

// A month calendar for picking one day: the month and year with "<" and ">" arrows, the day names
// from Sunday, and a page of day cells; days outside the minimum and maximum cannot be chosen.
// All date arithmetic is Gregorian in the time zone fixed at creation. Before any date is
// selected it shows the current month (in its own time zone). Main thread only.
class F2CalendarView : public platform::ui::View {
public:
    static std::shared_ptr<F2CalendarView> create(const platform::ui::Rect& frame = {0, 0, 320, 330},
                                                  const platform::text::TimeZone& timeZone = platform::text::TimeZone::local());
    F2CalendarView(const platform::ui::Rect& frame, const platform::text::TimeZone& timeZone);

    const platform::text::TimeZone& timeZone() const { return m_timeZone; }
    std::optional<platform::Date> selectedDate() const { return m_selectedDate; }
    void setSelectedDate(platform::Date date);
    std::optional<platform::Date> minimumDate() const { return m_minimumDate; }
    void setMinimumDate(std::optional<platform::Date> date) { m_minimumDate = date; }
    std::optional<platform::Date> maximumDate() const { return m_maximumDate; }
    void setMaximumDate(std::optional<platform::Date> date) { m_maximumDate = date; }
    std::shared_ptr<F2CalendarViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2CalendarViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Shows that month on a new page, which fades in over the old one (kMonthFadeDuration, eased in
    // and out, under the layer key "fade").
    void setMonth(int year, int month, bool animated);
    static constexpr double kMonthFadeDuration = 0.2;
    void displaySelectedMonthAnimated(bool animated);
    void nextMonthAnimated(bool animated);
    void previousMonthAnimated(bool animated);
    void nextYearAnimated(bool animated);
    void previousYearAnimated(bool animated);
    bool isNextMonthValid() const;
    bool isPreviousMonthValid() const;
    bool isNextYearValid() const;
    bool isPreviousYearValid() const;

    // Amounts to move by: each may be negative; what is not given stays.
    struct DateComponentsOffset {
        int years = 0;
        int months = 0;
        int days = 0;
    };
    // The first day of the shown month moved by the offset (years, then months, then days) in the
    // view's calendar and time zone.
    platform::Date dateByAddingComponentsToCurrent(const DateComponentsOffset& offset) const;
    // The year and month of that date (the day is 1).
    platform::text::DateComponents monthByAddingComponentsToCurrent(const DateComponentsOffset& offset) const;

    const std::shared_ptr<F2CalendarPageView>& pageView() const { return m_pageView; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& backLabel() const { return m_backLabel; }
    const std::shared_ptr<platform::ui::Label>& forwardLabel() const { return m_forwardLabel; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& dayLabels() const { return m_dayLabels; }

    void layoutSubviews() override;

protected:
    // Makes the labels and the first page; `create` runs it, and so must a subclass's maker.
    void build();

private:
    bool forwardValid(int months) const;
    bool backwardValid(int months) const;
    void showMonthOf(platform::Date date, bool animated);

    platform::text::TimeZone m_timeZone;
    std::optional<platform::Date> m_selectedDate;
    std::optional<platform::Date> m_minimumDate;
    std::optional<platform::Date> m_maximumDate;
    std::weak_ptr<F2CalendarViewDelegate> m_delegate;
    std::shared_ptr<F2CalendarPageView> m_pageView;
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<platform::ui::Label> m_backLabel;
    std::shared_ptr<platform::ui::Label> m_forwardLabel;
    std::vector<std::shared_ptr<platform::ui::Label>> m_dayLabels;
};
