/*
 * Shows a date or a count-down duration as a row of wheels and turns drags into new values.
 * columns lays out the wheels for the mode and locale, valueAt computes what stands a number of
 * rows from the band, and titleOf writes it; draw and turn both rely on valueAt, so what is shown
 * is what gets picked. A touch selects a column in beginTracking, shifts it while moving, and
 * changes the value only in endTracking, through turn. Date modes finish in pickDate, while the
 * count-down mode stores its seconds directly. Formatters and locale patterns are cached in
 * mutable maps that const methods fill without locking.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<DatePicker> DatePicker::create(const Rect& frame) { return std::make_shared<DatePicker>(frame); }

// A frame with neither width nor height keeps its origin and takes the standard size; one positive
// dimension is enough to keep the frame as given.
DatePicker::DatePicker(const Rect& frame)
    : Control(frame.size.width > 0 || frame.size.height > 0 ? frame : Rect{frame.origin, kSize}), date_(platform::Date::now()) {
    setBackgroundColor(Color::whiteColor());
}

DatePicker::~DatePicker() = default;

namespace {

using platform::text::Calendar;
using platform::text::DateComponents;

platform::text::TimeZone zoneFor(const std::string& identifier) {
    if (identifier.empty()) return platform::text::TimeZone::local();
    // An identifier the library does not know falls back to the local zone without an error.
    return platform::text::TimeZone::named(identifier).value_or(platform::text::TimeZone::local());
}

platform::text::Locale localeFor(const std::string& identifier) {
    return identifier.empty() ? platform::text::Locale::current() : platform::text::Locale(identifier);
}

// The number of days of the month that holds `date` in `zone`.
int daysInMonth(platform::Date date, const platform::text::TimeZone& zone) {
    DateComponents first = Calendar::components(date, zone);
    first.day = 1;
    // Measuring from noon to noon and rounding absorbs a clock change: a 31-day month that loses
    // an hour gives about 30.96 days, which rounds to 31.
    first.hour = 12;
    first.minute = first.second = first.nanosecond = 0;
    const platform::Date start = Calendar::date(first, zone);
    const platform::Date next = Calendar::adding(start, Calendar::Unit::Month, 1, zone);
    return static_cast<int>(std::lround((next.secondsSince1970 - start.secondsSince1970) / 86400.0));
}

// Where the first of `symbols` stands in a pattern (past the end when absent).
std::size_t positionOf(const std::string& pattern, const char* symbols) {
    // The result serves as a sort key in columns, so an absent symbol puts its wheel last.
    const std::size_t at = pattern.find_first_of(symbols);
    return at == std::string::npos ? pattern.size() : at;
}

}  // namespace

void DatePicker::setCountDownDuration(double seconds) {
    // The ceiling is one second short of a day, which keeps the hours within the 0 to 23 that the
    // hour wheel offers.
    countDownDuration_ = std::clamp(seconds, 0.0, 86399.0);
    setNeedsDisplay();
}

void DatePicker::setTimeZone(std::string zone) {
    timeZone_ = std::move(zone);
    setNeedsDisplay();
}

void DatePicker::setLocale(std::string locale) {
    locale_ = std::move(locale);
    setNeedsDisplay();
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    setNeedsDisplay();
}

platform::Date DatePicker::clamped(platform::Date date) const {
    if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
    // The maximum is applied last, so it wins if the two bounds are ever crossed.
    if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
    return date;
}

void DatePicker::setDate(platform::Date date, bool) {
    date_ = clamped(date);
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(std::optional<platform::Date> date) {
    minimumDate_ = date;
    // A date outside the new bound is moved onto it at once, without ValueChanged.
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<platform::Date> date) {
    maximumDate_ = date;
    date_ = clamped(date_);
}

// Other values are ignored and the old interval stays: 45 is refused because it exceeds 30, and 25
// because 60 % 25 is 10. The lower limit is tested first, so the remainder is never taken by zero.
void DatePicker::setMinuteInterval(int minutes) {
    // The platform takes only divisors of 60.
    if (minutes >= 1 && minutes <= 30 && 60 % minutes == 0) minuteInterval_ = minutes;
}

void DatePicker::pickDate(platform::Date date) {
    if (!isEnabled()) return;
    platform::Date next = clamped(date);
    // The comparison comes after clamping, so turning further past a bound the date already sits
    // on sends nothing. The date is stored before the event goes out, so actions read the new one.
    if (next == date_) return;
    date_ = next;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

std::string DatePicker::format(const std::string& pattern, platform::Date date) const {
    const auto zone = zoneFor(timeZone_);
    const auto locale = localeFor(locale_);
    // Zone and locale are part of the key, so changing either needs no clearing of the cache: the
    // next call finds or makes another formatter.
    auto& formatter = formatters_[pattern + '|' + zone.name() + '|' + locale.identifier()];
    if (!formatter) {
        formatter = platform::text::DateFormatter::create();
        formatter->setDateFormat(pattern);
        formatter->setTimeZone(zone);
        formatter->setLocale(locale);
    }
    return formatter->string(date);
}

const std::string& DatePicker::localePattern(const std::string& symbols) const {
    const auto locale = localeFor(locale_);
    const std::string key = symbols + '|' + locale.identifier();
    const auto found = patterns_.find(key);
    // Callers may hold this reference across further calls, because inserting into a std::map does
    // not move its entries and none is erased here. The time wheels in columns depend on that.
    if (found != patterns_.end()) return found->second;
    return patterns_[key] = platform::text::DateFormatter::dateFormatFromTemplate(symbols, locale);
}

// In a template, "j" stands for the locale's preferred hour form; an "a" in the resulting pattern
// means it shows a day period.
bool DatePicker::twelveHours() const { return localePattern("j").find('a') != std::string::npos; }

std::vector<DatePicker::Column> DatePicker::columns() const {
    struct Share {
        Wheel wheel;
        double weight;
        std::size_t order;
    };
    std::vector<Share> shares;
    const auto timeShares = [&] {
        // The locale's order of hour, minute and day period ("h:mm a", "a h:mm", "HH:mm").
        const std::string& pattern = localePattern("jmm");
        shares.push_back({Wheel::Hour, 1, positionOf(pattern, "hHkK")});
        shares.push_back({Wheel::Minute, 1, positionOf(pattern, "m")});
        if (twelveHours()) shares.push_back({Wheel::AmPm, 1, positionOf(pattern, "abB")});
    };
    switch (mode_) {
        case DatePickerMode::Date: {
            const std::string& pattern = localePattern("yMMMMd");
            shares = {{Wheel::Month, 4.5, positionOf(pattern, "ML")},
                      {Wheel::Day, 2, positionOf(pattern, "d")},
                      {Wheel::Year, 3, positionOf(pattern, "y")}};
            break;
        }
        case DatePickerMode::Time: timeShares(); break;
        case DatePickerMode::DateAndTime:
            timeShares();
            // Moving the time wheels up by one leaves position 0 to the day wheel, even where the
            // locale's pattern starts with the hour.
            for (auto& share : shares) share.order += 1;
            shares.push_back({Wheel::DayOfWeek, 2.6, 0});
            break;
        case DatePickerMode::CountDownTimer:
            shares = {{Wheel::CountHours, 1, 0}, {Wheel::CountMinutes, 1, 1}};
            break;
    }
    std::stable_sort(shares.begin(), shares.end(), [](const Share& a, const Share& b) { return a.order < b.order; });
    double total = 0;
    for (const auto& share : shares) total += share.weight;
    const Rect b = bounds();
    const double margin = 10;
    double x = b.x() + margin;
    std::vector<Column> result;
    for (const auto& share : shares) {
        // Wheels share the width between the margins by weight. At 320 points in Date mode, 300
        // are split by 4.5, 2 and 3 out of 9.5, so the month gets about 142, the day 63 and the
        // year 95.
        const double width = (b.width() - 2 * margin) * share.weight / total;
        result.push_back({share.wheel, {x, b.y(), width, b.height()}});
        x += width;
    }
    return result;
}

std::optional<double> DatePicker::valueAt(Wheel wheel, long offset) const {
    const auto zone = zoneFor(timeZone_);
    const int rows = static_cast<int>(offset);
    const auto add = [&](Calendar::Unit unit, int amount) {
        return Calendar::adding(date_, unit, amount, zone).secondsSince1970;
    };
    switch (wheel) {
        case Wheel::Month: {
            // The month wheel goes round the twelve months of the year shown; the year wheel
            // alone changes the year. The day stays, or the month's last day where it has fewer.
            const int month = Calendar::components(date_, zone).month;
            // The second remainder is needed because % keeps the sign in C++. From January, one
            // row back gives -1, then 11, then month 12; from December, one row on gives month 1,
            // a step of -11 months.
            const int target = ((month - 1 + rows) % 12 + 12) % 12 + 1;
            return add(Calendar::Unit::Month, target - month);
        }
        case Wheel::Day: {
            // The day wheel goes round the days of the month shown (31 is followed by 1 of the
            // same month), so a turn never moves the month or the year.
            const int day = Calendar::components(date_, zone).day;
            const int days = daysInMonth(date_, zone);
            const int target = ((day - 1 + rows) % days + days) % days + 1;
            return add(Calendar::Unit::Day, target - day);
        }
        case Wheel::DayOfWeek: return add(Calendar::Unit::Day, rows);
        case Wheel::Year: return add(Calendar::Unit::Year, rows);
        // Hours and minutes carry over rather than wrap: one row past 23:00 is midnight of the
        // next day, so these wheels have no last row.
        case Wheel::Hour: return add(Calendar::Unit::Hour, rows);
        case Wheel::Minute: {
            // The wheel shows only multiples of the interval: the band holds the one at or before.
            const int minute = Calendar::components(date_, zone).minute;
            // With an interval of 15 at 10:37, row 0 is -7 minutes (10:30) and row 1 is +8
            // (10:45).
            return add(Calendar::Unit::Minute, rows * minuteInterval_ - minute % minuteInterval_);
        }
        case Wheel::AmPm: {
            const bool morning = Calendar::components(date_, zone).hour < 12;
            if (offset == 0) return date_.secondsSince1970;
            // The wheel has just two rows, morning above afternoon. At 9:00, row 1 is 21:00, and
            // row -1 or 2 is past the end.
            if (offset == (morning ? 1 : -1)) return add(Calendar::Unit::Hour, morning ? 12 : -12);
            return std::nullopt;
        }
        case Wheel::CountHours: {
            const long hours = static_cast<long>(countDownDuration_) / 3600 + offset;
            if (hours < 0 || hours > 23) return std::nullopt;
            // Whole minutes are kept and odd seconds dropped: from 5430 seconds, one row on gives
            // 2 hours 30 minutes, or 9000.
            return static_cast<double>(hours * 3600 + static_cast<long>(countDownDuration_) % 3600 / 60 * 60);
        }
        case Wheel::CountMinutes: {
            const long minutes = static_cast<long>(countDownDuration_) % 3600 / 60;
            const long next = minutes - minutes % minuteInterval_ + offset * minuteInterval_;
            // Unlike the clock's minute wheel, this one ends without touching the hours: at 45
            // with an interval of 15, the next row would be 60 and does not exist.
            if (next < 0 || next > 59) return std::nullopt;
            return static_cast<double>(static_cast<long>(countDownDuration_) / 3600 * 3600 + next * 60);
        }
    }
    return std::nullopt;
}

std::string DatePicker::titleOf(Wheel wheel, double value) const {
    const platform::Date date{value};
    switch (wheel) {
        case Wheel::Month: return format("MMMM", date);
        case Wheel::Day: return format("d", date);
        case Wheel::Year: return format("y", date);
        case Wheel::DayOfWeek: {
            if (Calendar::isSameDay(date, platform::Date::now(), zoneFor(timeZone_))) return "Today";
            std::string pattern = localePattern("EEEMMMd");
            // An English pattern such as "EEE, MMM d" thus reads "Tue Dec 29".
            std::erase(pattern, ',');
            return format(pattern, date);
        }
        case Wheel::Hour: return format(twelveHours() ? "h" : "HH", date);
        case Wheel::Minute: return format("mm", date);
        case Wheel::AmPm: return format("a", date);
        case Wheel::CountHours: {
            const long hours = static_cast<long>(value) / 3600;
            return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
        }
        case Wheel::CountMinutes: return std::to_string(static_cast<long>(value) % 3600 / 60) + " min";
    }
    return {};
}

void DatePicker::draw(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    context.setFillColor(tintColor().withAlpha(0.08));
    context.fillRect(PickerWheel::band(b));
    const auto wheels = columns();
    const bool counting = mode_ == DatePickerMode::CountDownTimer;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const Wheel wheel = wheels[i].wheel;
        const double shift = static_cast<long>(i) == trackedColumn_ ? wheelTracking_.shift() : 0;
        PickerWheel::drawColumn(context, wheels[i].frame, shift, 20, [&](long offset) -> std::optional<PickerWheel::Row> {
            const std::optional<double> value = valueAt(wheel, offset);
            if (!value) return std::nullopt;
            const platform::Date date{*value};
            // Rows beyond a bound are still drawn, only paler; choosing one lands on the bound,
            // because pickDate clamps.
            const bool outside = !counting && ((minimumDate_ && date < *minimumDate_) || (maximumDate_ && date > *maximumDate_));
            const Color color = outside ? Color::white(0.82) : offset == 0 ? Color::black() : Color::white(0.55);
            return PickerWheel::Row{titleOf(wheel, *value), color};
        });
    }
}

void DatePicker::turn(Wheel wheel, long rows) {
    // A turn past a wheel's end stops at its last row.
    std::optional<double> value;
    // Tries ever shorter turns until one exists. With the hours at 22, a turn of 4 fails at 26, 25
    // and 24 and settles on 23; at 23 already, nothing is found and nothing changes.
    for (long r = rows; r != 0 && !value; r += r > 0 ? -1 : 1) value = valueAt(wheel, r);
    if (!value) return;
    if (mode_ != DatePickerMode::CountDownTimer) {
        pickDate(platform::Date{*value});
        return;
    }
    // No clamping is needed here, since the count-down wheels return at most 23 hours 59 minutes.
    if (!isEnabled() || *value == countDownDuration_) return;
    countDownDuration_ = *value;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void DatePicker::touchesBegan(const TouchSet& touches, const Event* event) {
    Control::touchesBegan(touches, event);
    // The base call has to come first: it starts tracking, and beginTracking sets the column
    // tested here.
    if (trackedColumn_ >= 0 && !touches.empty()) PickerWheel::claim(touches.front());
}

bool DatePicker::beginTracking(const Touch& touch, const Event*) {
    const Point point = touch.locationIn(this);
    const auto wheels = columns();
    trackedColumn_ = -1;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // The right edge is excluded, so a point on a border belongs to one wheel only. A touch in
        // the side margins hits none, and tracking is refused.
        if (point.x >= wheels[i].frame.x() && point.x < wheels[i].frame.maxX()) trackedColumn_ = static_cast<long>(i);
    }
    if (trackedColumn_ < 0) return false;
    wheelTracking_.begin(point);
    return true;
}

bool DatePicker::continueTracking(const Touch& touch, const Event*) {
    wheelTracking_.move(touch.locationIn(this));
    setNeedsDisplay();
    return true;
}

void DatePicker::endTracking(const Touch* touch, const Event*) {
    const long column = trackedColumn_;
    // Cleared before turn runs, so actions sent from there find no wheel still being dragged.
    trackedColumn_ = -1;
    if (!touch || column < 0) {
        wheelTracking_.cancel();
        return;
    }
    const long rows = wheelTracking_.end(touch->locationIn(this), bounds());
    setNeedsDisplay();
    const auto wheels = columns();
    // The columns are laid out anew, and a mode change during the drag may have left fewer of
    // them, hence the index check.
    if (rows != 0 && column < static_cast<long>(wheels.size())) turn(wheels[static_cast<std::size_t>(column)].wheel, rows);
}

void DatePicker::cancelTracking(const Event*) {
    // The date needs no restoring, because a drag does not alter it before its end.
    trackedColumn_ = -1;
    wheelTracking_.cancel();
    setNeedsDisplay();
}

void DatePicker::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", date_.secondsSince1970);
    items.push_back(std::string("date = ") + buffer);
}

}  // namespace platform::ui
