/*
 * Draws a date scale in two rows, with the finer unit above and the coarser one below.
 * DateTimeAxis converts the series to calendar fields once, picks a labeller on the first render
 * from the width per bar, day or year, and keeps it until SetArea sees another width. Each render
 * passes the labeller the visible index range, and the labeller walks it looking for calendar
 * changes. A label is written only when its interval ends, as its width is known only then, so the
 * last interval is closed against the view's right edge after the loop. The labeller also stores
 * the grid ticks, which therefore exist only after a render.
 */
#include "src/chart/axes/DateTimeAxis.h"

#include <cmath>

#include "src/chart/formatters/DateTimeFormatter.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

using Util::DateTime;
using Util::PaddedDateTimeFormatter;

namespace {

// Font measures and the two text baselines: top for the upper row, bottom for the lower one. With
// a total height of 12 and a leading of 2, a view from 0 to 26 puts them at 12 and 24.
struct Rows {
    float total, leading, descent, capital, top, bottom;
    Rows(FontMetrics& f, const Rectangle& v)
        : total(f.GetTotalHeight()),
          leading(f.GetLeading()),
          descent(f.GetDescent()),
          capital(f.GetCapitalHeight()),
          top(v.top + f.GetTotalHeight()),
          bottom(v.bottom - f.GetLeading()) {}
};

// Draws the formatted text centred in (from, to) when the interval is wider than the text
// plus `clearance`.
void IntervalLabel(Renderer& r, FontMetrics& f, const std::string& text, float from, float to, float y,
                   float clearance = 0) {
    // An empty text is a normal case: QuarterAndYearLabeller passes one when it has no short year
    // formatter.
    if (text.empty()) return;
    const float w = f.GetAdvance(text);
    // From 100 to 160 a text 40 wide starts at 110; a text of 60 or more is left out, as the
    // comparison is strict.
    if (to - from > w + clearance) r.DrawString(text, from + (to - from - w) / 2, y);
}

}  // namespace

// Measures the widest month name with its padding, as the labels are drawn. The font must not be
// null; ChooseLabeller checks it before calling.
float GetLongestLongMonthLabelLength(const std::shared_ptr<FontMetrics>& font) {
    return font->GetAdvance(std::string(" September "));
}
float GetLongestMediumMonthLabelLength(const std::shared_ptr<FontMetrics>& font) {
    return font->GetAdvance(std::string(" Sept "));
}

// Writes times above and days below. Needs at least one date and a valid first index, which
// DateTimeAxis::Render ensures. The bar at first only supplies the starting day, so no mark is
// drawn for it.
void MinuteAndDayLabeller::Label(Renderer& r, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
                                 const std::vector<DateTime>& dates, const Rectangle& view, const Rectangle& area) {
    FontMetrics& f = *font;
    const Rows rows(f, view);
    const float twoSpaces = f.GetAdvance(std::string("  "));
    DateTime prev = dates[static_cast<std::size_t>(first)];
    float prevDay = view.left, prevTime = view.left;
    for (int i = first + 1; i <= last; ++i) {
        const DateTime& cur = dates[static_cast<std::size_t>(i)];
        // Day boundaries lie on the left edge of a bar's slot, whereas times are marked at its
        // centre.
        const float x = area.left + static_cast<float>(i) * step;
        if (cur.fields.tm_mday != prev.fields.tm_mday) {
            r.DrawLine(x, view.top, x, view.top + rows.leading);
            // The separator is drawn in two pieces to leave the row of times free.
            r.DrawLine(x, view.top + rows.total + rows.leading + 1, x, rows.bottom);
            // Names the day that has just ended, so it has to run before prev takes the new bar.
            IntervalLabel(r, f, day_->Format(prev), prevDay, x, rows.bottom, twoSpaces);
            prev = cur;
            prevDay = x;
        }
        if (ShouldLabel(cur)) {
            const float xt = area.left + static_cast<float>(i) * step + step / 2;
            // Midnight gets no time text, because the day boundary already marks it.
            if (!(cur.fields.tm_hour == 0 && cur.fields.tm_min == 0)) {
                r.DrawLine(xt, view.top + 1, xt, view.top + rows.leading / 2);
                const std::string text = time_->Format(cur);
                const float w = f.GetAdvance(text);
                // Measures from the previous mark, whether or not that mark got its text, since
                // prevTime moves on each time. With marks 30 apart and a text 35 wide, only the
                // times that ShouldAlwaysLabel insists on are written.
                if (xt - prevTime > w || ShouldAlwaysLabel(cur)) r.DrawString(text, xt - w / 2, rows.top);
            }
            prev = cur;
            prevTime = xt;
        }
    }
    // The last day has no following boundary, so the view's right edge closes it; here no extra
    // clearance is asked.
    IntervalLabel(r, f, day_->Format(prev), prevDay, view.right, rows.bottom);
}

// Writes days above and months below, both at slot edges. It leaves the tick lists alone, so this
// density offers no grid lines.
void DayAndMonthLabeller::Label(Renderer& r, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
                                const std::vector<DateTime>& dates, const Rectangle& view, const Rectangle& area) {
    FontMetrics& f = *font;
    const Rows rows(f, view);
    DateTime prev = dates[static_cast<std::size_t>(first)];
    float prevMonth = view.left, prevDay = view.left;
    for (int i = first + 1; i <= last; ++i) {
        const DateTime& cur = dates[static_cast<std::size_t>(i)];
        const float x = area.left + static_cast<float>(i) * step;
        // Has to come before the day test, which replaces prev: the month label needs the old
        // month.
        if (cur.fields.tm_mon != prev.fields.tm_mon) {
            r.DrawLine(x, view.top + rows.total + rows.leading + 1, x, rows.bottom);
            IntervalLabel(r, f, month_->Format(prev), prevMonth, x, rows.bottom);
            prevMonth = x;
        }
        if (cur.fields.tm_mday != prev.fields.tm_mday) {
            r.DrawLine(x, view.top + 1, x, view.top + rows.leading);
            IntervalLabel(r, f, day_->Format(prev), prevDay, x, view.top + 1 + rows.total);
            prevDay = x;
            prev = cur;
        }
    }
    IntervalLabel(r, f, month_->Format(prev), prevMonth, view.right, rows.bottom);
    IntervalLabel(r, f, day_->Format(prev), prevDay, view.right, rows.top);
}

// Writes months above and years below, and records year changes as coarse ticks and month changes
// as fine ones.
void MonthAndYearLabeller::Label(Renderer& r, const std::shared_ptr<FontMetrics>& font, int first, int last, float step,
                                 const std::vector<DateTime>& dates, const Rectangle& view, const Rectangle& area) {
    FontMetrics& f = *font;
    const Rows rows(f, view);
    // Ticks belong to the range being drawn; without clearing they would pile up with each render.
    coarseTicks.clear();
    fineTicks.clear();
    const float tickBottom = view.bottom - rows.leading + rows.descent;
    DateTime prev = dates[static_cast<std::size_t>(first)];
    float prevYear = view.left, prevMonth = view.left;
    for (int i = first + 1; i <= last; ++i) {
        const DateTime& cur = dates[static_cast<std::size_t>(i)];
        const float x = area.left + static_cast<float>(i) * step;
        // The year is tested first because the month branch advances prev. Going from a December
        // bar to a January one, this labels the old year, then the month branch labels December
        // and moves prev on.
        if (cur.fields.tm_year != prev.fields.tm_year) {
            r.DrawLine(x, tickBottom, x, tickBottom - rows.capital);
            IntervalLabel(r, f, year_->Format(prev), prevYear, x, rows.bottom);
            prevYear = x;
            coarseTicks.push_back(x);
        }
        if (cur.fields.tm_mon != prev.fields.tm_mon) {
            r.DrawLine(x, view.top, x, view.top + rows.leading);
            IntervalLabel(r, f, month_->Format(prev), prevMonth, x, rows.top);
            prevMonth = x;
            fineTicks.push_back(x);
            prev = cur;
        }
    }
    IntervalLabel(r, f, year_->Format(prev), prevYear, view.right, rows.bottom);
    IntervalLabel(r, f, month_->Format(prev), prevMonth, view.right, rows.top);
}

// Serves the widest spans: years below and quarter marks above. A quarter text that comes out
// empty still gets its mark.
void QuarterAndYearLabeller::Label(Renderer& r, const std::shared_ptr<FontMetrics>& font, int first, int last,
                                   float step, const std::vector<DateTime>& dates, const Rectangle& view,
                                   const Rectangle& area) {
    FontMetrics& f = *font;
    const Rows rows(f, view);
    coarseTicks.clear();
    fineTicks.clear();
    const float tickBottom = view.bottom - rows.leading + rows.descent;
    DateTime prev = dates[static_cast<std::size_t>(first)];
    float prevYear = view.left, prevQuarter = view.left;
    for (int i = first + 1; i <= last; ++i) {
        const DateTime& cur = dates[static_cast<std::size_t>(i)];
        const float x = area.left + static_cast<float>(i) * step;
        if (cur.fields.tm_year != prev.fields.tm_year) {
            r.DrawLine(x, view.top, x, view.top + rows.leading);
            r.DrawLine(x, tickBottom, x, tickBottom - rows.capital);
            const std::string year = year_->Format(prev);
            const std::string shortYear = shortYear_ ? shortYear_->Format(prev) : std::string();
            // Falls back to the short year when the full one is too wide: in an interval of 30, a
            // full text of 40 gives way to a short one of 22. IntervalLabel checks again, so if
            // neither fits nothing is written.
            if (x - prevYear > f.GetAdvance(year))
                IntervalLabel(r, f, year, prevYear, x, rows.bottom);
            else
                IntervalLabel(r, f, shortYear, prevYear, x, rows.bottom);
            prevYear = x;
            coarseTicks.push_back(x);
        }
        if (cur.fields.tm_mon != prev.fields.tm_mon) {
            const int m = prev.fields.tm_mon;
            // tm_mon counts from 0, so these are March, June and September, the months that close
            // a quarter. December is left to the year branch, which draws that boundary and
            // records it as a coarse tick.
            if (m == 2 || m == 5 || m == 8) {
                const std::string text = quarter_->Format(prev);
                // A mark without text is drawn at half length.
                r.DrawLine(x, view.top, x, view.top + (text.empty() ? rows.leading / 2 : rows.leading));
                IntervalLabel(r, f, text, prevQuarter, x, rows.top);
                prevQuarter = x;
                fineTicks.push_back(x);
            }
            prev = cur;
        }
    }
    IntervalLabel(r, f, year_->Format(prev), prevYear, view.right, rows.bottom);
}

// Converts the times once, so index i in dates_ is bar i. A null series is treated as an empty
// one.
DateTimeAxis::DateTimeAxis(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour,
                           std::shared_ptr<Util::Timeseries> times)
    : Axis(orientation, std::move(font), colour), times_(std::move(times)) {
    const int n = times_ ? times_->GetLength() : 0;
    dates_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) dates_.emplace_back(times_->GetValue(i));
    intraday_ = times_ && IsIntradaySeries(*times_);
    // For a daily series the counters stay at -1, which CanShow rejects.
    if (intraday_) CalculateIntradayValues();
}

// Counts the intervals between marks: the counters start at -1, so the first mark brings them to
// 0. Times 9:30, 9:45, 10:00 and 10:15 give 3 quarter-hour, 1 half-hour and 1 hour interval. Hours
// are counted by change of hour, so a series that skips minute 0 still counts them.
void DateTimeAxis::CalculateIntradayValues() {
    int previousHour = -1;
    for (const auto& d : dates_) {
        const int minute = d.fields.tm_min;
        if (minute % 5 == 0) ++fiveMinutes_;
        if (minute % 15 == 0) ++fifteenMinutes_;
        if (minute % 30 == 0) ++halfHours_;
        if (d.fields.tm_hour != previousHour) ++hours_;
        previousHour = d.fields.tm_hour;
    }
}

float DateTimeAxis::GetPreferredHeight() {
    if (!font_) return 0;
    // Room for the two text rows, the leading below them and one more unit.
    return font_->GetLeading() + 2 * font_->GetTotalHeight() + 1;
}

void DateTimeAxis::SetArea(const Rectangle& r) {
    // The choice rests on the area's width alone (the view's while there is no area). A pan moves
    // the area without resizing it, so it keeps the labeller; a layout or zoom that changes the
    // width has the next render choose again.
    if (area_ == Rectangle::EMPTY || r == Rectangle::EMPTY || r.Width() != area_.Width()) labeller_.reset();
    // Stored after the test above, which needs the old width.
    area_ = r;
}

// Width of one bar's slot, not rounded: 300 over 60 bars is 5. Needs a non-empty series to be
// meaningful.
float DateTimeAxis::GetStep() const { return area_.Width() / static_cast<float>(dates_.size()); }

// Divides the distance from the area's left edge to the view's by the slot width and cuts off the
// fraction: 150 at a step of 8 gives bar 18. A zero step makes the quotient infinite or NaN, and
// bar 0 is taken. An empty series also returns 0, which is no valid index, so callers check for
// that first.
int DateTimeAxis::FindFirstVisiblePoint() const {
    const int n = static_cast<int>(dates_.size());
    const float q = static_cast<float>(static_cast<int>(view_.left - area_.left)) / GetStep();
    int i = std::isfinite(q) ? static_cast<int>(q) : 0;
    if (i >= n) i = n - 1;
    if (i < 0) i = 0;
    return i;
}

int DateTimeAxis::FindLastVisiblePoint() const {
    const int n = static_cast<int>(dates_.size());
    const float q = static_cast<float>(static_cast<int>(view_.right - area_.left)) / GetStep();
    // Here a quotient that is not finite selects the last bar, so together with the first index
    // the whole series is covered.
    int i = std::isfinite(q) ? static_cast<int>(q) : n - 1;
    if (i >= n) i = n - 1;
    if (i < 0) i = 0;
    return i;
}

float DateTimeAxis::AreaWidth() const {
    if (area_ == Rectangle(0, 0, 0, 0)) return InclusiveSize(view_.left, view_.right);
    return area_.Width();
}

// The marks' spacing is measured over the area the bars are spread across; without an area there
// is no room for time marks (only the daily rules fall back to the view's width).
bool DateTimeAxis::CanShow(int counter, const char* sample) const {
    if (!intraday_ || counter == -1 || !font_) return false;
    // 600 units over 12 intervals leave 50 for each, enough for a sample 35 wide. A single mark
    // has counter 0, and the division by zero yields infinity, which passes.
    return area_.Width() / static_cast<float>(counter) > font_->GetAdvance(std::string(sample));
}

bool DateTimeAxis::CanShowFiveMinutes() const { return CanShow(fiveMinutes_, "00:00"); }
bool DateTimeAxis::CanShowFifteenMinutes() const { return CanShow(fifteenMinutes_, "00:00"); }
bool DateTimeAxis::CanShowHalfHours() const { return CanShow(halfHours_, "00:00"); }
// The shorter sample accepts hours at a tighter spacing than the others; MinuteAndDayLabeller then
// leaves out the times that do not fit.
bool DateTimeAxis::CanShowHours() const { return CanShow(hours_, "00"); }

// Returns without a labeller for an empty series or a missing font, the same cases in which Render
// stops before using one.
void DateTimeAxis::ChooseLabeller() {
    using namespace Util;
    if (dates_.empty() || !font_) return;
    const double width = AreaWidth();
    const float two = font_->GetAdvance(std::string("  ")), day = font_->GetAdvance(std::string(" 33 ")),
                month = font_->GetAdvance(std::string(" M  ")), medium = GetLongestMediumMonthLabelLength(font_),
                longMonth = GetLongestLongMonthLabelLength(font_);
    // Covers the whole series in seconds, not just the visible part, to match the area's width.
    const long long span = static_cast<long long>(times_->GetValue(times_->GetLength() - 1)) -
                           static_cast<long long>(times_->GetValue(0));
    const double days = static_cast<double>(span) / 86400.0;
    // A year is counted as 365 days of 86400 seconds.
    const double years = static_cast<double>(span) / 31536000.0;
    // The padding spaces become part of the measured text, which keeps neighbouring labels apart.
    auto pad = [](FormatterPtr inner) { return PaddedDateTimeFormatter::Wrap(" ", " ", std::move(inner)); };
    const FormatterPtr T = pad(std::make_shared<TimeFormatter>());
    const FormatterPtr D = pad(std::make_shared<DayMonthAndYearFormatter>());
    // Goes from fine to coarse, then through the month forms by width per year. An intraday series
    // too dense for hours falls through to the daily rules. At width 600 with a day sample of 30,
    // spans under 20 days show days. With a month sample of 20 the limit is 240 per year, so more
    // than 2.5 years show quarters; between the two, short, medium or long month names are taken,
    // as the room allows. A span of 0 makes the width per day infinite and selects days.
    if (intraday_ && CanShowFiveMinutes()) labeller_ = std::make_shared<FiveMinuteAndDayLabeller>(T, D);
    else if (intraday_ && CanShowFifteenMinutes()) labeller_ = std::make_shared<FifteenMinuteAndDayLabeller>(T, D);
    else if (intraday_ && CanShowHalfHours()) labeller_ = std::make_shared<HalfHourAndDayLabeller>(T, D);
    else if (intraday_ && CanShowHours()) labeller_ = std::make_shared<HourAndDayLabeller>(T, D);
    else if (static_cast<float>(width / days) > day)
        labeller_ = std::make_shared<DayAndMonthLabeller>(pad(std::make_shared<DayOfMonthFormatter>()),
                                                          pad(std::make_shared<MonthAndYearFormatter>()));
    else if (static_cast<float>(width / years) < 12 * month)
        labeller_ = std::make_shared<QuarterAndYearLabeller>(std::make_shared<NullFormatter>(),
                                                             pad(std::make_shared<YearFormatter>()),
                                                             std::make_shared<ShortYearFormatter>());
    else if (static_cast<float>(width / years) < 12 * (two + medium))
        labeller_ = std::make_shared<MonthAndYearLabeller>(pad(std::make_shared<ShortMonthFormatter>()),
                                                           pad(std::make_shared<YearFormatter>()));
    else if (static_cast<float>(width / years) < 12 * (two + longMonth))
        labeller_ = std::make_shared<MonthAndYearLabeller>(pad(std::make_shared<MediumMonthFormatter>()),
                                                           pad(std::make_shared<YearFormatter>()));
    else
        labeller_ = std::make_shared<MonthAndYearLabeller>(pad(std::make_shared<LongMonthFormatter>()),
                                                           pad(std::make_shared<YearFormatter>()));
}

void DateTimeAxis::Render(Renderer& renderer) {
    if (dates_.empty() || !font_) return;
    // The choice is put off until drawing, when the area is known; SetArea drops it when the width
    // changes.
    if (!labeller_) ChooseLabeller();
    renderer.SetColour(colour_);
    labeller_->Label(renderer, font_, FindFirstVisiblePoint(), FindLastVisiblePoint(), GetStep(), dates_, view_, area_);
}

// Empty until the chosen labeller has drawn, and again after SetArea drops it, so the grid has to
// ask after this axis has rendered.
std::vector<float> DateTimeAxis::GetCoarseTicks() { return labeller_ ? labeller_->coarseTicks : std::vector<float>{}; }
std::vector<float> DateTimeAxis::GetFineTicks() { return labeller_ ? labeller_->fineTicks : std::vector<float>{}; }

}  // namespace Kestrolan::Mobile::UI
