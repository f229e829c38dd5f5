/*
 * Shows one month page at a time below a title and a row of day names, and keeps the selection and
 * the limits. Arrows, swipes and taps on neighbouring days all end in setMonth, which discards the
 * old page and builds another. The shown page is the only record of the current month, so every
 * relative move starts from it. The first page is made during layout, not in build. Cells read the
 * limits when their page is built, so limits set later reach them with the next page.
 */
#include "src/theme/F2CalendarView/F2CalendarView.h"

#include <cmath>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transition.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2CalendarView/F2CalendarPageView.h"
#include "src/theme/F2CalendarView/F2CalendarViewDelegate.h"

using platform::text::Calendar;
using platform::ui::Color;

std::shared_ptr<F2CalendarView> F2CalendarView::create(const platform::ui::Rect& frame, const platform::text::TimeZone& timeZone) {
    // A subclass's maker has to keep this order too: build calls shared_from_this, which works
    // only once a shared_ptr owns the view.
    auto view = std::make_shared<F2CalendarView>(frame, timeZone);
    view->build();
    return view;
}

F2CalendarView::F2CalendarView(const platform::ui::Rect& frame, const platform::text::TimeZone& timeZone)
    : View(frame), m_timeZone(timeZone) {}

// Run once per view, since each run adds another set of labels and recognizers. It leaves
// m_pageView null.
void F2CalendarView::build() {
    // The recognizers belong to this view and its labels, so a strong capture in their handlers
    // would form a cycle and the view would never be freed.
    std::weak_ptr<F2CalendarView> weakSelf = std::static_pointer_cast<F2CalendarView>(shared_from_this());
    m_titleLabel = platform::ui::Label::create(platform::ui::Rect{0, 0, bounds().width(), 40});
    m_titleLabel->setFont(platform::ui::Font::systemFont(20));
    m_titleLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    m_titleLabel->setTextColor(Color::white(0.7));
    m_titleLabel->setShadowColor(Color::white(0.4));
    m_titleLabel->setBackgroundColor(Color::clear());
    addSubview(m_titleLabel);
    // The copies start from the title label, so its styling has to come before this loop. The
    // order matches the page's columns, which begin on Sunday.
    for (const char* name : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
        auto label = UILabelF2Utils::copy(*m_titleLabel);
        label->setFont(platform::ui::Font::systemFont(15));
        label->setText(name);
        addSubview(label);
        m_dayLabels.push_back(label);
    }
    auto arrow = [&](const char* text, bool back) {
        auto label = UILabelF2Utils::copy(*m_titleLabel);
        // The width of 40 set here lasts, because layoutSubviews reads it back and changes only
        // position and height.
        label->setFrame({back ? 0.0 : bounds().width() - 40, 0, 40, 40});
        label->setText(text);
        label->setUserInteractionEnabled(true);
        label->setAccessibilityLabel(back ? "Previous month" : "Next month");
        if (!back) label->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin | platform::ui::AutoresizingMask::FlexibleBottomMargin);
        // The tap does not test the limits itself; layoutSubviews hides an arrow when its month is
        // out of range.
        label->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weakSelf, back](platform::ui::GestureRecognizer&) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (back) {
                self->previousMonthAnimated(true);
            } else {
                self->nextMonthAnimated(true);
            }
        }));
        addSubview(label);
        return label;
    };
    m_backLabel = arrow("<", true);
    m_forwardLabel = arrow(">", false);
    setBackgroundColor(Color::white(0.2));
    using platform::ui::SwipeDirection;
    // Each direction gets its own recognizer, so the handler knows which way it went. Horizontal
    // swipes move by a year and vertical ones by a month, and the limits are tested here because a
    // swipe has no arrow to hide.
    for (SwipeDirection direction : {SwipeDirection::Right, SwipeDirection::Left, SwipeDirection::Up, SwipeDirection::Down}) {
        auto swipe = platform::ui::SwipeGestureRecognizer::create([weakSelf, direction](platform::ui::GestureRecognizer& recognizer) {
            auto self = weakSelf.lock();
            if (!self || recognizer.state() != platform::ui::GestureState::Ended) return;
            if (direction == SwipeDirection::Right && self->isPreviousYearValid()) self->previousYearAnimated(true);
            if (direction == SwipeDirection::Left && self->isNextYearValid()) self->nextYearAnimated(true);
            if (direction == SwipeDirection::Up && self->isNextMonthValid()) self->nextMonthAnimated(true);
            if (direction == SwipeDirection::Down && self->isPreviousMonthValid()) self->previousMonthAnimated(true);
        });
        swipe->setDirection(direction);
        addGestureRecognizer(swipe);
    }
}

void F2CalendarView::setSelectedDate(platform::Date date) {
    // Choosing another time on the selected day changes nothing and tells the delegate nothing.
    if (m_selectedDate && Calendar::isSameDay(*m_selectedDate, date, m_timeZone)) return;
    // Holds the view alive in case a delegate call releases its last outside owner.
    auto self = std::static_pointer_cast<F2CalendarView>(shared_from_this());
    // Runs before the store, so selectedDate() still returns the previous day here. The delegate
    // is locked afresh for the second call, as this one may replace it.
    if (auto delegate = m_delegate.lock()) delegate->calendarViewWillSelectDate(*this, date);
    // Page cells hold starts of days and compare exactly: 15:30 on the 10th must become the start
    // of the 10th to mark its cell.
    m_selectedDate = Calendar::startOfDay(date, m_timeZone);
    if (m_pageView) m_pageView->selectDate(m_selectedDate);
    if (auto delegate = m_delegate.lock()) delegate->calendarViewDidSelectDate(*this, *m_selectedDate);
}

void F2CalendarView::setMonth(int year, int month, bool animated) {
    (void)animated;  // the new page always fades in, whether the caller asked for animation or not
    platform::text::DateComponents first;
    first.year = year;
    first.month = month;
    first.day = 1;
    platform::Date firstDay = Calendar::date(first, m_timeZone);
    auto title = platform::text::DateFormatter::create();
    title->setDateFormat("MMMM yyyy");
    title->setTimeZone(m_timeZone);
    m_titleLabel->setText(title->string(firstDay));
    if (m_pageView) m_pageView->removeFromSuperview();
    // Needs the day labels from build. This frame is provisional; the layout requested at the end
    // sets the final one.
    double y = m_dayLabels.front()->frame().maxY();
    m_pageView = F2CalendarPageView::create({0, y, bounds().width(), bounds().height() - y}, year, month,
                                            std::static_pointer_cast<F2CalendarView>(shared_from_this()));
    // New cells start unselected, so the stored selection has to be applied to each new page.
    m_pageView->selectDate(m_selectedDate);
    addSubview(m_pageView);
    auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
    fade->setDuration(kMonthFadeDuration);
    fade->setTimingFunction(platform::ui::TimingFunction::easeInEaseOut());
    // Added to this view's own layer, so the title changes within the same fade as the page.
    layer()->addAnimation(fade, "fade");
    // Layout also decides again which arrows are hidden, now for the new month.
    setNeedsLayout();
}

void F2CalendarView::showMonthOf(platform::Date date, bool animated) {
    auto parts = Calendar::components(date, m_timeZone);
    setMonth(parts.year, parts.month, animated);
}

void F2CalendarView::displaySelectedMonthAnimated(bool animated) {
    // Does nothing while no day is selected.
    if (m_selectedDate) showMonthOf(*m_selectedDate, animated);
}

platform::Date F2CalendarView::dateByAddingComponentsToCurrent(const DateComponentsOffset& offset) const {
    platform::text::DateComponents first;
    // The page's month is the starting point: with March 2024 shown, an offset of -1 month gives 1
    // February 2024.
    if (m_pageView) first = m_pageView->month();
    first.day = 1;
    first.hour = first.minute = first.second = first.nanosecond = 0;
    platform::Date date = Calendar::date(first, m_timeZone);
    // From the first of a month, whole years and months never meet a shorter month's end.
    if (offset.years) date = Calendar::adding(date, Calendar::Unit::Year, offset.years, m_timeZone);
    if (offset.months) date = Calendar::adding(date, Calendar::Unit::Month, offset.months, m_timeZone);
    if (offset.days) date = Calendar::adding(date, Calendar::Unit::Day, offset.days, m_timeZone);
    return date;
}

platform::text::DateComponents F2CalendarView::monthByAddingComponentsToCurrent(const DateComponentsOffset& offset) const {
    const auto moved = Calendar::components(dateByAddingComponentsToCurrent(offset), m_timeZone);
    platform::text::DateComponents month;
    month.year = moved.year;
    month.month = moved.month;
    return month;
}

void F2CalendarView::nextMonthAnimated(bool animated) {
    // Going through a real date carries the year: December 2023 plus one month gives month 1 of
    // 2024.
    const auto month = monthByAddingComponentsToCurrent({.months = 1});
    setMonth(month.year, month.month, animated);
}
void F2CalendarView::previousMonthAnimated(bool animated) {
    const auto month = monthByAddingComponentsToCurrent({.months = -1});
    setMonth(month.year, month.month, animated);
}
void F2CalendarView::nextYearAnimated(bool animated) {
    const auto month = monthByAddingComponentsToCurrent({.years = 1});
    setMonth(month.year, month.month, animated);
}
void F2CalendarView::previousYearAnimated(bool animated) {
    const auto month = monthByAddingComponentsToCurrent({.years = -1});
    setMonth(month.year, month.month, animated);
}

bool F2CalendarView::forwardValid(int months) const {
    if (!m_maximumDate) return true;
    // This is the first of the target month. With a maximum of 10 March, moving from February
    // gives 1 March and passes, while moving from March gives 1 April and fails.
    platform::Date shifted = dateByAddingComponentsToCurrent({.months = months});
    if (shifted.secondsSince1970 <= m_maximumDate->secondsSince1970) return true;
    auto a = Calendar::components(shifted, m_timeZone), b = Calendar::components(*m_maximumDate, m_timeZone);
    return a.year == b.year && a.month == b.month;
}

bool F2CalendarView::backwardValid(int months) const {
    if (!m_minimumDate) return true;
    platform::Date shifted = dateByAddingComponentsToCurrent({.months = -months});
    if (shifted.secondsSince1970 >= m_minimumDate->secondsSince1970) return true;
    // The first of the month can precede the minimum although later days are allowed. With a
    // minimum of 10 March, moving back from April gives 1 March, which is earlier but in the same
    // month, so it passes.
    auto a = Calendar::components(shifted, m_timeZone), b = Calendar::components(*m_minimumDate, m_timeZone);
    return a.year == b.year && a.month == b.month;
}

bool F2CalendarView::isNextMonthValid() const { return forwardValid(1); }
bool F2CalendarView::isPreviousMonthValid() const { return backwardValid(1); }
// A year counts as twelve months and lands on the same month: with a maximum in March 2025, April
// 2024 has no valid next year, though January 2025 is in range.
bool F2CalendarView::isNextYearValid() const { return forwardValid(12); }
bool F2CalendarView::isPreviousYearValid() const { return backwardValid(12); }

void F2CalendarView::layoutSubviews() {
    View::layoutSubviews();
    double width = bounds().width(), height = bounds().height();
    // Without a selection the current month shows, in the view's own time zone.
    if (!m_pageView) showMonthOf(m_selectedDate.value_or(platform::Date::now()), false);
    // The height sets the text sizes: 249 gives a title of 16, 250 gives 18 and 300 gives 20, with
    // day names three points smaller.
    double a = height < 250 ? 16 : height < 300 ? 18 : 20;
    // Only the typeface comes from the page; withSize replaces the size that depends on its row
    // height.
    platform::ui::Font titleFont = m_pageView->cellFont().withSize(a);
    m_titleLabel->setFont(titleFont);
    double titleHeight = titleFont.lineHeight() + 6;
    m_titleLabel->setFrame({0, 0, width, titleHeight});
    for (const auto& arrow : {m_backLabel, m_forwardLabel}) {
        arrow->setFont(titleFont);
        platform::ui::Rect frame = arrow->frame();
        arrow->setFrame({arrow == m_backLabel ? 0.0 : width - frame.width(), 0, frame.width(), titleHeight});
    }
    // Checked at every layout, so changed limits show in the arrows at the next one.
    m_backLabel->setHidden(!isPreviousMonthValid());
    m_forwardLabel->setHidden(!isNextMonthValid());
    // Must split the width as the page's layoutSubviews does, with spare points going to the first
    // columns, or the names drift from the days below.
    double c = std::floor(width / 7);
    int spare = static_cast<int>(width - 7 * c);
    double x = 0;
    platform::ui::Font dayFont = platform::ui::Font::systemFont(a - 3);
    for (const auto& label : m_dayLabels) {
        double labelWidth = c + (spare > 0 ? 1 : 0);
        if (spare > 0) --spare;
        label->setFont(dayFont);
        label->setFrame({x, titleHeight, labelWidth, dayFont.lineHeight() + 2});
        x += labelWidth;
    }
    // Read after the labels are framed, so the page takes exactly the height left under them.
    double top = m_dayLabels.front()->frame().maxY();
    m_pageView->setFrame({0, top, width, height - top});
}
