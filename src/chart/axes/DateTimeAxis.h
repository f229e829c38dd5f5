/*
 * Declares the date axis and the family of labellers it selects from, one for each density from
 * five minutes up to quarters. The axis owns the dates and the choice; a labeller holds its
 * formatters and the ticks of its last drawing, and gets the font, the dates and the geometry with
 * each call. The intraday labellers share one Label method and differ only in which minutes they
 * mark.
 */
#pragma once

#include <vector>

#include "src/chart/axes/Axis.h"
#include "src/chart/formatters/DateTime.h"

namespace Kestrolan::Mobile::Util {
class DateTimeFormatter;
}

namespace Kestrolan::Mobile::UI {

// Draws the ticks and two label rows of a date axis for one density. The labellers are kept
// together here.
class DateTimeAxisLabeller {
public:
    virtual ~DateTimeAxisLabeller() = default;
    // Expects a font, at least one date and indexes within dates; step is the slot width of one
    // bar, and bar i starts at area.left + i * step.
    virtual void Label(Renderer& renderer, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
                       const std::vector<Util::DateTime>& dates, const Rectangle& view, const Rectangle& area) = 0;
    // Horizontal drawing coordinates, unlike ValueAxis, whose ticks are distances from the area's
    // bottom. The month and quarter labellers refill both lists in each Label call; the minute and
    // day labellers leave them empty.
    std::vector<float> coarseTicks;
    std::vector<float> fineTicks;
};

using FormatterPtr = std::shared_ptr<Util::DateTimeFormatter>;

// Walks the bars once for times and days together; subclasses supply the two minute tests that set
// the density.
class MinuteAndDayLabeller : public DateTimeAxisLabeller {
public:
    MinuteAndDayLabeller(FormatterPtr time, FormatterPtr day) : time_(std::move(time)), day_(std::move(day)) {}
    void Label(Renderer& renderer, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
               const std::vector<Util::DateTime>& dates, const Rectangle& view, const Rectangle& area) override;
    // Whether the bar gets a time mark. Its text may still be dropped for lack of room.
    virtual bool ShouldLabel(const Util::DateTime& d) = 0;
    // Whether a marked time is written even when it is too close to the mark before it.
    virtual bool ShouldAlwaysLabel(const Util::DateTime&) { return false; }

protected:
    FormatterPtr time_;
    FormatterPtr day_;
};

// Marks full hours, and writes each time only where it fits.
class HourAndDayLabeller : public MinuteAndDayLabeller {
public:
    using MinuteAndDayLabeller::MinuteAndDayLabeller;
    bool ShouldLabel(const Util::DateTime& d) override { return d.fields.tm_min % 60 == 0; }
};
// Each finer labeller insists on the marks of the next coarser one: here 10:00 is always written,
// 10:30 only when there is room.
class HalfHourAndDayLabeller : public HourAndDayLabeller {
public:
    using HourAndDayLabeller::HourAndDayLabeller;
    bool ShouldLabel(const Util::DateTime& d) override { return d.fields.tm_min % 30 == 0; }
    bool ShouldAlwaysLabel(const Util::DateTime& d) override { return d.fields.tm_min % 60 == 0; }
};
// Insists on :00 and :30, while :15 and :45 give way.
class FifteenMinuteAndDayLabeller : public HalfHourAndDayLabeller {
public:
    using HalfHourAndDayLabeller::HalfHourAndDayLabeller;
    bool ShouldLabel(const Util::DateTime& d) override { return d.fields.tm_min % 15 == 0; }
    bool ShouldAlwaysLabel(const Util::DateTime& d) override { return d.fields.tm_min % 30 == 0; }
};
// Insists on the quarter hours; 10:05 and 10:10 are written only when they fit.
class FiveMinuteAndDayLabeller : public FifteenMinuteAndDayLabeller {
public:
    using FifteenMinuteAndDayLabeller::FifteenMinuteAndDayLabeller;
    bool ShouldLabel(const Util::DateTime& d) override { return d.fields.tm_min % 5 == 0; }
    bool ShouldAlwaysLabel(const Util::DateTime& d) override { return d.fields.tm_min % 15 == 0; }
};

// For spans in which each day has room for its number.
class DayAndMonthLabeller : public DateTimeAxisLabeller {
public:
    DayAndMonthLabeller(FormatterPtr day, FormatterPtr month) : day_(std::move(day)), month_(std::move(month)) {}
    void Label(Renderer& renderer, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
               const std::vector<Util::DateTime>& dates, const Rectangle& view, const Rectangle& area) override;

private:
    FormatterPtr day_;
    FormatterPtr month_;
};

// Used with short, medium or long month names; the month formatter passed in makes the difference.
class MonthAndYearLabeller : public DateTimeAxisLabeller {
public:
    MonthAndYearLabeller(FormatterPtr month, FormatterPtr year) : month_(std::move(month)), year_(std::move(year)) {}
    void Label(Renderer& renderer, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
               const std::vector<Util::DateTime>& dates, const Rectangle& view, const Rectangle& area) override;
    const FormatterPtr& GetMonthFormatter() const { return month_; }

private:
    FormatterPtr month_;
    FormatterPtr year_;
};

// For spans too long for month names.
class QuarterAndYearLabeller : public DateTimeAxisLabeller {
public:
    QuarterAndYearLabeller(FormatterPtr quarter, FormatterPtr year, FormatterPtr shortYear)
        : quarter_(std::move(quarter)), year_(std::move(year)), shortYear_(std::move(shortYear)) {}
    void Label(Renderer& renderer, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
               const std::vector<Util::DateTime>& dates, const Rectangle& view, const Rectangle& area) override;

private:
    FormatterPtr quarter_;
    FormatterPtr year_;
    // May be null; a year too narrow for its full text then stays unlabelled.
    FormatterPtr shortYear_;
};

float GetLongestLongMonthLabelLength(const std::shared_ptr<FontMetrics>& font);
float GetLongestMediumMonthLabelLength(const std::shared_ptr<FontMetrics>& font);

// The time scale under the plots: labels bar positions at calendar boundaries with a labeller
// chosen for the density at the first render after construction or a change of the area's width. An empty
// series draws nothing.
class DateTimeAxis : public Axis {
public:
    DateTimeAxis(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour,
                 std::shared_ptr<Util::Timeseries> times);
    void Render(Renderer& renderer) override;
    void SetArea(const Rectangle& r) override;
    // The axis asks only for height, whatever its orientation.
    float GetPreferredWidth() override { return 0; }
    float GetPreferredHeight() override;
    std::vector<float> GetCoarseTicks() override;
    std::vector<float> GetFineTicks() override;

    float GetStep() const;
    int FindFirstVisiblePoint() const;
    int FindLastVisiblePoint() const;
    bool CanShowFiveMinutes() const;
    bool CanShowFifteenMinutes() const;
    bool CanShowHalfHours() const;
    bool CanShowHours() const;
    const std::shared_ptr<Util::Timeseries>& GetTimes() const { return times_; }
    const std::shared_ptr<DateTimeAxisLabeller>& GetLabeller() const { return labeller_; }
    // Chooses the labeller for the current area (what the first render does).
    void ChooseLabeller();

private:
    void CalculateIntradayValues();
    bool CanShow(int counter, const char* sample) const;
    float AreaWidth() const;

    // Still read when choosing a labeller, for the time span from first to last.
    std::shared_ptr<Util::Timeseries> times_;
    // Filled in the constructor and not refreshed, so a series that changes later needs a new
    // axis.
    std::vector<Util::DateTime> dates_;
    // Null means that the next render chooses one.
    std::shared_ptr<DateTimeAxisLabeller> labeller_;
    bool intraday_ = false;
    // Number of intervals between marks of each kind; -1 means that there is no such mark or that
    // the series is not intraday.
    int fiveMinutes_ = -1, fifteenMinutes_ = -1, halfHours_ = -1, hours_ = -1;
};

}  // namespace Kestrolan::Mobile::UI
