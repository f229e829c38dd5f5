#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerWheel.h"

namespace platform::text {
class DateFormatter;
}

namespace platform::ui {

// The platform's picker modes (their numbers).
enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// A date chosen on wheels (320 × 216 points). The date stays between the minimum and the
// maximum when they are set. A user's choice (`pickDate`, what turning the wheels does) sends
// ValueChanged; `setDate` sends nothing.
//
// The wheels follow the mode, time zone and locale: Date has month, day and year; Time hour,
// minute (by `minuteInterval`) and, where the locale counts twelve hours, AM/PM; DateAndTime a
// day ("Tue Dec 29", "Today") then the time; CountDownTimer hours and minutes. A vertical drag
// on a wheel turns it by whole rows, a tap on a neighbour brings it to the band; either picks
// the date so reached (a month turned from the 31st lands on the month's last day). In Date mode
// the day wheel goes round the days of its month and the month wheel round the months of its
// year: only the year wheel changes the year.
class DatePicker : public Control {
public:
    static constexpr Size kSize{320, 216};

    static std::shared_ptr<DatePicker> create(const Rect& frame = {});
    explicit DatePicker(const Rect& frame = {});
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    platform::Date date() const { return date_; }
    void setDate(platform::Date date, bool animated = false);
    const std::optional<platform::Date>& minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<platform::Date> date);
    const std::optional<platform::Date>& maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<platform::Date> date);
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int minutes);
    double countDownDuration() const { return countDownDuration_; }
    void setCountDownDuration(double seconds);
    // Time zone and locale identifiers ("" : the device's).
    const std::string& timeZone() const { return timeZone_; }
    void setTimeZone(std::string zone);
    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale);

    // A user's choice on the wheels: clamped, set, ValueChanged sent when the date changed.
    void pickDate(platform::Date date);

    Size sizeThatFits(Size size) const override { (void)size; return kSize; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    void describeProperties(std::vector<std::string>& items) const override;

    void touchesBegan(const TouchSet& touches, const Event* event) override;

protected:
    bool beginTracking(const Touch& touch, const Event* event) override;
    bool continueTracking(const Touch& touch, const Event* event) override;
    void endTracking(const Touch* touch, const Event* event) override;
    void cancelTracking(const Event* event) override;

private:
    enum class Wheel { Month, Day, Year, DayOfWeek, Hour, Minute, AmPm, CountHours, CountMinutes };
    struct Column {
        Wheel wheel;
        Rect frame;
    };

    platform::Date clamped(platform::Date date) const;
    std::vector<Column> columns() const;
    // The date (or count-down seconds) `offset` rows away on a wheel; nullopt past its end.
    std::optional<double> valueAt(Wheel wheel, long offset) const;
    std::string titleOf(Wheel wheel, double value) const;
    std::string format(const std::string& pattern, platform::Date date) const;
    // The locale's pattern for a template of date symbols.
    const std::string& localePattern(const std::string& symbols) const;
    bool twelveHours() const;
    void turn(Wheel wheel, long rows);

    PickerWheel wheelTracking_;
    long trackedColumn_ = -1;
    mutable std::map<std::string, std::shared_ptr<platform::text::DateFormatter>> formatters_;
    mutable std::map<std::string, std::string> patterns_;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    platform::Date date_;
    std::optional<platform::Date> minimumDate_;
    std::optional<platform::Date> maximumDate_;
    int minuteInterval_ = 1;
    double countDownDuration_ = 0;
    std::string timeZone_;
    std::string locale_;
};

}  // namespace platform::ui
