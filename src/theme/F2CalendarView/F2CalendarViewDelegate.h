#pragma once

#include "platform/foundation/Date.h"

class F2CalendarView;

// Told of a calendar's selections; both operations are optional.
class F2CalendarViewDelegate {
public:
    virtual ~F2CalendarViewDelegate() = default;
    // The date as it was passed in.
    virtual void calendarViewWillSelectDate(F2CalendarView& view, platform::Date date) { (void)view, (void)date; }
    // The start of the chosen day, as stored.
    virtual void calendarViewDidSelectDate(F2CalendarView& view, platform::Date date) { (void)view, (void)date; }
};
