#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/GraphicsContext.h"

namespace platform::ui {

std::shared_ptr<DatePicker> DatePicker::create(const Rect& frame) { return std::make_shared<DatePicker>(frame); }

DatePicker::DatePicker(const Rect& frame)
    : Control(frame.size.width > 0 || frame.size.height > 0 ? frame : Rect{frame.origin, kSize}), date_(platform::Date::now()) {
    setBackgroundColor(Color::whiteColor());
}

DatePicker::~DatePicker() = default;

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    setNeedsDisplay();
}

platform::Date DatePicker::clamped(platform::Date date) const {
    if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
    if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
    return date;
}

void DatePicker::setDate(platform::Date date, bool) {
    date_ = clamped(date);
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(std::optional<platform::Date> date) {
    minimumDate_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<platform::Date> date) {
    maximumDate_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMinuteInterval(int minutes) {
    // The platform takes only divisors of 60.
    if (minutes >= 1 && minutes <= 30 && 60 % minutes == 0) minuteInterval_ = minutes;
}

void DatePicker::pickDate(platform::Date date) {
    if (!isEnabled()) return;
    platform::Date next = clamped(date);
    if (next == date_) return;
    date_ = next;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void DatePicker::draw(GraphicsContext& context, const Rect&) {
    Rect b = bounds();
    context.setFillColor(tintColor().withAlpha(0.08));
    context.fillRect({b.x(), b.midY() - 17, b.width(), 34});
}

void DatePicker::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", date_.secondsSince1970);
    items.push_back(std::string("date = ") + buffer);
}

}  // namespace platform::ui
