#pragma once

#include <memory>
#include <string>

namespace Kestrolan::Mobile::Util {

struct DateTime;

// A strftime pattern run under the chart time locale (ChartTimeLocale). The pattern classes
// are kept together here.
class DateTimeFormatter {
public:
    explicit DateTimeFormatter(std::string pattern = {}) : pattern_(std::move(pattern)) {}
    virtual ~DateTimeFormatter() = default;
    virtual std::string Format(const DateTime& d) const;

protected:
    std::string pattern_;
};

class TimeFormatter : public DateTimeFormatter {
public:
    TimeFormatter() : DateTimeFormatter("%H:%M") {}
};
class DayOfMonthFormatter : public DateTimeFormatter {
public:
    DayOfMonthFormatter() : DateTimeFormatter("%d") {}
};
class DayMonthAndYearFormatter : public DateTimeFormatter {
public:
    DayMonthAndYearFormatter() : DateTimeFormatter("%x") {}
};
class MonthAndYearFormatter : public DateTimeFormatter {
public:
    MonthAndYearFormatter() : DateTimeFormatter("%B %Y") {}
};
class LongMonthFormatter : public DateTimeFormatter {
public:
    LongMonthFormatter() : DateTimeFormatter("%B") {}
};
class MediumMonthFormatter : public DateTimeFormatter {
public:
    MediumMonthFormatter() : DateTimeFormatter("%b") {}
};
// The first byte of the locale's abbreviated month name (the whole first character when
// it is not ASCII).
class ShortMonthFormatter : public MediumMonthFormatter {
public:
    std::string Format(const DateTime& d) const override;
};
class YearFormatter : public DateTimeFormatter {
public:
    YearFormatter() : DateTimeFormatter("%Y") {}
};
class ShortYearFormatter : public DateTimeFormatter {
public:
    ShortYearFormatter() : DateTimeFormatter("'%y") {}
};
// The quarter row's text: always empty. The one const Format is all any caller uses; a second,
// non-const form or a stored empty string would add nothing.
class NullFormatter : public DateTimeFormatter {
public:
    std::string Format(const DateTime&) const override { return {}; }
};
class PaddedDateTimeFormatter : public DateTimeFormatter {
public:
    PaddedDateTimeFormatter(std::string prefix, std::string suffix, std::shared_ptr<DateTimeFormatter> inner);
    std::string Format(const DateTime& d) const override;
    static std::shared_ptr<DateTimeFormatter> Wrap(const std::string& prefix, const std::string& suffix,
                                                   std::shared_ptr<DateTimeFormatter> inner);
    static std::shared_ptr<DateTimeFormatter> Wrap(const std::string& prefix, const std::string& suffix,
                                                   DateTimeFormatter* inner);

private:
    std::string prefix_;
    std::string suffix_;
    std::shared_ptr<DateTimeFormatter> inner_;
};

}  // namespace Kestrolan::Mobile::Util
