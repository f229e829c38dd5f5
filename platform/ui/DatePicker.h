#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Control.h"

namespace platform::ui {

// The platform's picker modes (their numbers).
enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// A date chosen on wheels (320 × 216 points). The date stays between the minimum and the
// maximum when they are set. A user's choice (`pickDate`, what turning the wheels does) sends
// ValueChanged; `setDate` sends nothing.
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
    void setCountDownDuration(double seconds) { countDownDuration_ = seconds; }
    // Time zone and locale identifiers ("" : the device's).
    const std::string& timeZone() const { return timeZone_; }
    void setTimeZone(std::string zone) { timeZone_ = std::move(zone); }
    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale) { locale_ = std::move(locale); }

    // A user's choice on the wheels: clamped, set, ValueChanged sent when the date changed.
    void pickDate(platform::Date date);

    Size sizeThatFits(Size size) const override { (void)size; return kSize; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    void describeProperties(std::vector<std::string>& items) const override;

private:
    platform::Date clamped(platform::Date date) const;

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
