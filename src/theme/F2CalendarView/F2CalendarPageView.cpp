/*
 * Builds the day grid of one month, lays it out and turns taps on it into selections or month
 * changes. Building happens once, in create, and reads the calendar view's time zone and limits at
 * that moment; a page never changes month, it is replaced. A tap goes to the calendar view, which
 * stores the selection and calls back into selectDate to mark the cell.
 */
#include "src/theme/F2CalendarView/F2CalendarPageView.h"

#include <cmath>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/theme/F2CalendarView/F2CalendarPageCell.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"

using platform::text::Calendar;

std::shared_ptr<F2CalendarPageView> F2CalendarPageView::create(const platform::ui::Rect& frame, int year, int month,
                                                               const std::shared_ptr<F2CalendarView>& calendarView) {
    // The build step calls shared_from_this, which needs an owning shared_ptr, so it cannot run in
    // the constructor.
    auto page = std::make_shared<F2CalendarPageView>(frame);
    page->build(year, month, calendarView);
    return page;
}

F2CalendarPageView::F2CalendarPageView(const platform::ui::Rect& frame) : View(frame) {}

void F2CalendarPageView::build(int year, int month, const std::shared_ptr<F2CalendarView>& calendarView) {
    m_calendarView = calendarView;
    const auto& zone = calendarView->timeZone();
    platform::text::DateComponents first;
    first.year = year;
    first.month = month;
    first.day = 1;
    platform::Date firstDay = Calendar::date(first, zone);
    // Reading the date back supplies the weekday, counted from 1 for Sunday; the next line then
    // resets the day and the time fields.
    m_month = Calendar::components(firstDay, zone);
    m_month = {m_month.year, m_month.month, 1, 0, 0, 0, 0, m_month.weekday};
    const int rows = Calendar::weeksOfMonth(m_month.year, m_month.month, zone);
    // Steps back to the Sunday that opens the first row: a month starting on Wednesday has weekday
    // 4, and 1 - 4 moves three days back.
    platform::Date start = Calendar::adding(firstDay, Calendar::Unit::Day, 1 - m_month.weekday, zone);
    auto dayNumbers = platform::text::DateFormatter::create();
    dayNumbers->setDateFormat("d");
    dayNumbers->setTimeZone(zone);
    auto minimum = calendarView->minimumDate();
    auto maximum = calendarView->maximumDate();
    std::weak_ptr<F2CalendarPageView> weakPage = std::static_pointer_cast<F2CalendarPageView>(shared_from_this());
    for (int r = 0; r < rows; ++r) {
        auto row = platform::ui::View::create({0, 0, bounds().width(), 45});
        addSubview(row);
        m_rows.push_back(row);
        for (int column = 0; column < 7; ++column) {
            auto cell = F2CalendarPageCell::create({0, 0, 45, 45});
            cell->setPage(std::static_pointer_cast<F2CalendarPageView>(shared_from_this()));
            platform::Date date = Calendar::adding(start, Calendar::Unit::Day, 7 * r + column, zone);
            cell->setDate(date);
            cell->titleLabel()->setText(dayNumbers->string(date));
            auto parts = Calendar::components(date, zone);
            cell->setActive(parts.month == m_month.month && parts.year == m_month.year);
            // A cell's date is the start of its day, and the maximum is exclusive. With a maximum
            // of midnight on the 10th, the 9th is the last valid day; with noon on the 10th, the
            // 10th is still valid.
            bool tooEarly = minimum && date.secondsSince1970 < minimum->secondsSince1970;
            bool tooLate = maximum && !(date.secondsSince1970 < maximum->secondsSince1970);
            cell->setValid(!tooEarly && !tooLate);
            std::weak_ptr<F2CalendarPageCell> weakCell = cell;
            cell->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weakPage, weakCell](platform::ui::GestureRecognizer&) {
                // The locked pointers keep page and cell alive through the tap, during which
                // setMonth may replace this page.
                auto page = weakPage.lock();
                auto tapped = weakCell.lock();
                if (page && tapped) page->tap(*tapped);
            }));
            row->addSubview(cell);
            m_cells.push_back(cell);
        }
    }
}

// Matches exact instants, so the date must be a start of day, as setSelectedDate stores it. An
// empty date clears every cell.
void F2CalendarPageView::selectDate(std::optional<platform::Date> date) {
    for (const auto& cell : m_cells) cell->setSelected(date && cell->date().secondsSince1970 == date->secondsSince1970);
}

void F2CalendarPageView::tap(F2CalendarPageCell& cell) {
    auto calendar = calendarView();
    if (!calendar || !cell.isValid()) return;
    if (cell.isActive()) {
        calendar->setSelectedDate(cell.date());
        return;
    }
    // A valid day of a neighbouring month only brings up that month; selecting it takes a second
    // tap there.
    auto parts = Calendar::components(cell.date(), calendar->timeZone());
    calendar->setMonth(parts.year, parts.month, true);
}

platform::ui::Font F2CalendarPageView::cellFont() const {
    if (m_rows.empty()) return platform::ui::Font::systemFont(17);
    // Takes the first row as the measure, so layoutSubviews asks for the font only after framing
    // the rows. A height of 29 gives size 15, and 30 gives 16.
    double h = m_rows.front()->frame().height();
    return platform::ui::Font::systemFont(h < 25 ? 13 : h < 30 ? 15 : h < 40 ? 16 : 17);
}

void F2CalendarPageView::layoutSubviews() {
    View::layoutSubviews();
    double width = bounds().width(), height = bounds().height();
    double c = std::floor(width / 7);
    // Always divides by six, so rows keep their height from month to month and a shorter month
    // leaves space at the bottom. Leftover whole points go to the first rows: a height of 275
    // gives five rows of 46 and one of 45.
    double h = std::floor(height / 6);
    int spareRows = static_cast<int>(height - 6 * h);
    double y = 0;
    std::size_t index = 0;
    for (const auto& row : m_rows) {
        double rowHeight = h + (spareRows > 0 ? 1 : 0);
        if (spareRows > 0) --spareRows;
        row->setFrame({0, y, width, rowHeight});
        y += rowHeight;
        int spareColumns = static_cast<int>(width - 7 * c);
        double x = 0;
        for (int column = 0; column < 7 && index < m_cells.size(); ++column, ++index) {
            double cellWidth = c + (spareColumns > 0 ? 1 : 0);
            if (spareColumns > 0) --spareColumns;
            m_cells[index]->setFrame({x, 0, cellWidth, rowHeight});
            x += cellWidth;
        }
    }
    platform::ui::Font font = cellFont();
    for (const auto& cell : m_cells) cell->titleLabel()->setFont(font);
}
