#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/text/DateComponents.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

class F2CalendarPageCell;
class F2CalendarView;

// One month: rows of seven days from the Sunday on or before the first, as many rows as
// Sunday-to-Saturday weeks touch the month.
class F2CalendarPageView : public platform::ui::View {
public:
    static std::shared_ptr<F2CalendarPageView> create(const platform::ui::Rect& frame, int year, int month,
                                                      const std::shared_ptr<F2CalendarView>& calendarView);
    explicit F2CalendarPageView(const platform::ui::Rect& frame);

    std::shared_ptr<F2CalendarView> calendarView() const { return m_calendarView.lock(); }
    // Year, month, day 1 and weekday of the month's first day.
    const platform::text::DateComponents& month() const { return m_month; }
    const std::vector<std::shared_ptr<platform::ui::View>>& rows() const { return m_rows; }
    const std::vector<std::shared_ptr<F2CalendarPageCell>>& cells() const { return m_cells; }

    void selectDate(std::optional<platform::Date> date);
    void tap(F2CalendarPageCell& cell);
    platform::ui::Font cellFont() const;
    void layoutSubviews() override;

private:
    void build(int year, int month, const std::shared_ptr<F2CalendarView>& calendarView);

    std::weak_ptr<F2CalendarView> m_calendarView;
    platform::text::DateComponents m_month;
    std::vector<std::shared_ptr<platform::ui::View>> m_rows;
    std::vector<std::shared_ptr<F2CalendarPageCell>> m_cells;
};
