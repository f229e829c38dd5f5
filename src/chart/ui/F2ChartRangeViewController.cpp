/*
 * Runs a screen with Period, From and To rows and one calendar shared by the two dates. The field
 * m_current says which row is being edited, so it decides where a picked day goes and which row is
 * highlighted when the screen appears. A pick flows from the calendar into m_settings, where the
 * other date is moved if the two are out of order, the period is fitted to the new span, and the
 * cells are rewritten last. Hiding the calendar also clears m_current, so code that hides it and
 * then edits something must set m_current afterwards. Cells and calendar are created in
 * viewDidLoad before updateContent puts them in the table.
 */
#include "src/chart/ui/F2ChartRangeViewController.h"

#include <cmath>
#include <cstdlib>

#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2ChartRangeDelegate.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewCellDisclosure.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"

namespace ui = platform::ui;
using platform::Date;

namespace {

constexpr double kDay = 86400;

// Rounds down to midnight UTC. For example 90000 s gives floor(90000 / 86400) * 86400 = 86400.
// Because of floor rather than truncation, a moment before 1970 also goes back to the start of its
// own day.
Date startOfUtcDay(Date date) { return Date{std::floor(date.secondsSince1970 / kDay) * kDay}; }

// The detail text starts empty; showDates fills it once the settings can be formatted.
std::shared_ptr<F2TableViewCell> valueCell(const std::string& title) {
    auto cell = F2TableViewCell::cellWithTitle(title, std::string());
    return cell;
}

}  // namespace

std::shared_ptr<F2ChartRangeViewController> F2ChartRangeViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                               const std::shared_ptr<F2ChartSettings>& settings) {
    return std::make_shared<F2ChartRangeViewController>(userContext, settings);
}

// Works on a copy, so leaving the screen without applying changes nothing in the caller's
// settings. Null settings are accepted and replaced by a fresh object, which must happen before
// the range is read below.
F2ChartRangeViewController::F2ChartRangeViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                       const std::shared_ptr<F2ChartSettings>& settings)
    : F2TableViewController(userContext, nullptr, 1), m_settings(settings ? settings->copy() : nullptr) {
    setTitle("Chart Range");
    m_formatter = platform::text::DateFormatter::create();
    // The formatter must use the same zone as the calendar. In a local zone a UTC midnight could
    // print as the day before.
    m_formatter->setTimeZone(platform::text::TimeZone::utc());
    m_formatter->setDateFormat("d LLLL yyyy");
    if (!m_settings) m_settings = F2ChartSettings::create(std::string());
    // A missing end of the range becomes the current moment, so both dates hold a value from here
    // on and the cells have something to show.
    if (!m_settings->customRangeFrom) m_settings->customRangeFrom = Date::now();
    if (!m_settings->customRangeTo) m_settings->customRangeTo = Date::now();
}

bool F2ChartRangeViewController::isPhone() const { return platform::Device::current().idiom() == platform::Device::Idiom::Phone; }

bool F2ChartRangeViewController::landscape() const { return ui::isLandscape(ui::Screen::main().interfaceOrientation()); }

bool F2ChartRangeViewController::phoneLandscape() const { return isPhone() && landscape(); }

Date F2ChartRangeViewController::startDate() const { return m_settings->customRangeFrom.value_or(Date{}); }
Date F2ChartRangeViewController::endDate() const { return m_settings->customRangeTo.value_or(Date{}); }

std::string F2ChartRangeViewController::formattedDate(Date date) const { return m_formatter->string(date); }

// Builds the table from the cells and calendar made in viewDidLoad, which must therefore exist
// already. The order of sections and rows is fixed by the index paths in selectCurrentRow; change
// both together.
void F2ChartRangeViewController::updateContent() {
    auto table = F2Table::tableWithTitle(std::string("Chart Range"));
    table->supportedInterfaceOrientations =
        isPhone() ? platform::InterfaceOrientationMask::AllButUpsideDown : platform::InterfaceOrientationMask::All;
    // The controller holds the rows and the rows hold these handlers, so a strong pointer here
    // would form a cycle and keep the screen alive.
    std::weak_ptr<F2ChartRangeViewController> weak = sharedAs<F2ChartRangeViewController>();

    m_periodRow = F2TableRow::rowWithTitle(std::string("Period"), m_periodCell);
    m_periodRow->didSelect = [weak](F2TableRow&) {
        auto self = weak.lock();
        if (!self) return;
        auto navigation = self->navigationController();
        if (!navigation) return;
        // The order matters: hiding resets m_current to None, so Period is set after it. On return
        // viewWillAppear then highlights the Period row and leaves the calendar hidden.
        self->hideCalendarAnimated(true);
        self->m_current = Current::Period;
        // Built anew on each tap, because the periods on offer depend on the dates chosen so far.
        auto periods = self->createPeriodTable();
        periods->setParentRow(self->m_periodRow);
        navigation->pushViewController(F2TableViewController::create(self->userContext(), periods), true);
    };
    table->addSection(F2TableSection::sectionWithTitle(std::nullopt))->addRow(m_periodRow);

    auto dates = table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
    m_fromRow = dates->addRow(F2TableRow::rowWithTitle(std::string("From"), m_fromCell));
    m_fromRow->didSelect = [weak](F2TableRow&) {
        if (auto self = weak.lock()) self->selectFrom();
    };
    m_toRow = dates->addRow(F2TableRow::rowWithTitle(std::string("To"), m_toCell));
    m_toRow->didSelect = [weak](F2TableRow&) {
        if (auto self = weak.lock()) self->selectTo();
    };
    // Off the phone the calendar is the table's footer and stays in place. On the phone it is left
    // out here and presentCalendarAnimated adds it over the table.
    if (!isPhone()) {
        dates->footerHeight = 22;
        // The orientation passed is ignored off the phone, where the frame depends on the width
        // alone.
        m_calendarView->setFrame(calendarFrameForOrientation(ui::InterfaceOrientation::Portrait));
        table->footerView = m_calendarView;
    }
    setDataTable(table);
}

void F2ChartRangeViewController::viewDidLoad() {
    m_fromCell = valueCell("From");
    m_toCell = valueCell("To");
    m_periodCell = F2TableViewCellDisclosure::cellWithTitle("Period", std::string());
    m_calendarView = F2CalendarView::create({0, 0, 320, kCalendarHeight}, platform::text::TimeZone::utc());
    // The latest day on offer is today in UTC: midnight plus 86400 - 60 = 86340 s, which is 23:59.
    // The whole of today stays within the limit whatever the present hour.
    m_calendarView->setMaximumDate(startOfUtcDay(Date::now()).addingTimeInterval(kDay - 60));
    m_calendarView->setDelegate(std::static_pointer_cast<F2CalendarViewDelegate>(sharedAs<F2ChartRangeViewController>()));
    F2TableViewController::viewDidLoad();
    std::weak_ptr<F2ChartRangeViewController> weak = sharedAs<F2ChartRangeViewController>();
    if (isPhone()) {
        navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->didTapCancel();
        }));
    }
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapApply();
    }));
    // Needs the cells and the calendar created above, and comes before the size is measured below.
    updateContent();
    if (!isPhone()) {
        tableView()->setScrollEnabled(false);
        // The rows and the calendar came after the base measured an empty table: a popover shows
        // them all.
        const auto footer = tableView()->tableFooterView();
        setPreferredContentSize({preferredContentSize().width, footer ? footer->frame().maxY() : tableView()->contentSize().height});
    }
    showDates();
    showPeriod();
    // Editing starts on From, except on a phone in landscape, where the calendar would cover much
    // of the table. viewWillAppear acts on this choice.
    m_current = phoneLandscape() ? Current::None : Current::From;
}

void F2ChartRangeViewController::showDates() {
    m_fromCell->detailTextLabel()->setText(formattedDate(startDate()));
    m_toCell->detailTextLabel()->setText(formattedDate(endDate()));
    m_fromCell->setNeedsLayout();
    m_toCell->setNeedsLayout();
}

void F2ChartRangeViewController::showPeriod() {
    m_periodCell->detailTextLabel()->setText(F2ChartSettings::periodStringFromPeriod(m_settings->customPeriod));
    m_periodCell->setNeedsLayout();
}

// Turns m_current into a table position, given as row and then section: From is row 0 of section
// 1, To is row 1 of section 1, Period is row 0 of section 0. None selects nothing.
void F2ChartRangeViewController::selectCurrentRow(bool animated) {
    std::optional<ui::IndexPath> path;
    switch (m_current) {
    case Current::From: path = ui::IndexPath::forRow(0, 1); break;
    case Current::To: path = ui::IndexPath::forRow(1, 1); break;
    case Current::Period: path = ui::IndexPath::forRow(0, 0); break;
    case Current::None: break;
    }
    if (path && tableView()) tableView()->selectRow(path, animated, ui::TableViewScrollPosition::Middle);
}

// Runs on first showing and again on return from the period list. None puts the calendar away,
// Period only highlights its row, and a date row brings the calendar up on its own date without
// animation.
void F2ChartRangeViewController::viewWillAppear(bool animated) {
    F2TableViewController::viewWillAppear(animated);
    if (m_current == Current::None) {
        hideCalendarAnimated(false);
        return;
    }
    selectCurrentRow(false);
    if (m_current == Current::Period) return;
    m_calendarView->setSelectedDate(m_current == Current::From ? startDate() : endDate());
    m_calendarView->displaySelectedMonthAnimated(false);
    presentCalendarAnimated(false);
}

void F2ChartRangeViewController::selectFrom() {
    // In landscape on either device a second pick of the current cell puts the calendar away.
    if (landscape() && m_current == Current::From && m_calendarPresented) {
        hideCalendarAnimated(true);
        return;
    }
    // Set before selectCurrentRow, which reads it to find the row to highlight.
    m_current = Current::From;
    selectCurrentRow(true);
    m_calendarView->setSelectedDate(startDate());
    m_calendarView->displaySelectedMonthAnimated(true);
    presentCalendarAnimated(true);
}

void F2ChartRangeViewController::selectTo() {
    // The same toggle as in selectFrom: in landscape, tapping To while its calendar is up hides
    // it. In portrait the calendar stays and is moved back to the end date.
    if (landscape() && m_current == Current::To && m_calendarPresented) {
        hideCalendarAnimated(true);
        return;
    }
    m_current = Current::To;
    selectCurrentRow(true);
    m_calendarView->setSelectedDate(endDate());
    m_calendarView->displaySelectedMonthAnimated(true);
    presentCalendarAnimated(true);
}

// Takes the date as the first moment of its day. A start is stored as it is; an end is stored
// 86399 s later, at 23:59:59, so the last day counts in full.
void F2ChartRangeViewController::calendarViewDidSelectDate(F2CalendarView&, Date date) {
    // With Period or no row being edited there is no date to write, so the pick is dropped.
    if (m_current != Current::From && m_current != Current::To) return;
    const Date endOfDay = date.addingTimeInterval(kEndOfDay);
    if (m_current == Current::From) {
        m_settings->customRangeFrom = date;
        // An out-of-order pick wins and drags the other date to the same day. With a range of 1 to
        // 5 May, choosing 10 May as the start moves the end to 10 May 23:59:59. Choosing one day
        // for both is valid, since midnight is before 23:59:59.
        if (!(startDate().secondsSince1970 < endDate().secondsSince1970)) m_settings->customRangeTo = endOfDay;
    } else {
        m_settings->customRangeTo = endOfDay;
        // The mirror case: an end before the start pulls the start back to midnight of the picked
        // day.
        if (!(startDate().secondsSince1970 < endDate().secondsSince1970)) m_settings->customRangeFrom = date;
    }
    showDates();
    // Must follow both date writes, because the valid periods are computed from the final span,
    // and must precede showPeriod, which prints the result.
    adjustPeriodToSpan();
    showPeriod();
}

// Leaves the period alone when it is still valid for the new span, so changing a date does not
// disturb a choice that still fits. An empty list of valid periods also leaves it as it was.
void F2ChartRangeViewController::adjustPeriodToSpan() {
    const auto valid = F2ChartSettings::validPeriodsFromDate(startDate(), endDate());
    const int current = m_settings->customPeriod;
    for (int p : valid) {
        if (p == current) return;
    }
    const long long currentLength = F2ChartSettings::lengthForPeriod(current);
    int choice = current;
    long long best = F2ChartSettings::lengthForPeriod(8);
    for (int p : valid) {
        const long long length = F2ChartSettings::lengthForPeriod(p);
        // Distance is measured between bar lengths, not period numbers. The comparison is strict,
        // so of two periods equally far from the current one the earlier in the list is kept.
        if (std::llabs(length - currentLength) < std::llabs(best - currentLength)) {
            choice = p;
            best = length;
        }
    }
    m_settings->customPeriod = choice;
}

std::shared_ptr<F2TableRow> F2ChartRangeViewController::rowForPeriod(int period) {
    const std::string text = F2ChartSettings::periodStringFromPeriod(period);
    auto cell = F2TableViewCell::create();
    cell->textLabel()->setText(text);
    cell->setAccessoryType(period == m_settings->customPeriod ? ui::TableViewCellAccessoryType::Checkmark
                                                              : ui::TableViewCellAccessoryType::None);
    auto row = F2TableRow::rowWithTitle(text, cell);
    std::weak_ptr<F2ChartRangeViewController> weak = sharedAs<F2ChartRangeViewController>();
    row->didSelect = [weak, period, text](F2TableRow& tapped) {
        auto self = weak.lock();
        if (!self) return;
        // Clears the other rows first; the tapped row gets its own mark a few steps below.
        tapped.uncheckOtherRowsInSameSection();
        self->m_periodCell->detailTextLabel()->setText(text);
        self->m_periodCell->setNeedsLayout();
        // Writes to the same edited copy as the dates, so the choice takes effect for the caller
        // only on apply.
        self->m_settings->customPeriod = period;
        tapped.cell()->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
        if (auto navigation = self->navigationController()) navigation->popViewController(true);
    };
    return row;
}

// Adds the row if the period suits the current span and otherwise adds nothing.
void F2ChartRangeViewController::addRowToSection(F2TableSection& section, int period) {
    for (int p : F2ChartSettings::validPeriodsFromDate(startDate(), endDate())) {
        if (p == period) {
            section.addRow(rowForPeriod(period));
            return;
        }
    }
}

std::shared_ptr<F2Table> F2ChartRangeViewController::createPeriodTable() {
    auto table = F2Table::tableWithTitle(std::string("Period"));
    if (dataTable()) table->supportedInterfaceOrientations = dataTable()->supportedInterfaceOrientations;
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
    // Walks the periods by number, so rows appear in that order whatever the order of the valid
    // list.
    for (int period = 0; period <= 13; ++period) addRowToSection(*section, period);
    return table;
}

// Gives the calendar's resting place. On a phone it is anchored to the bottom edge: a 320 by 480
// view gives y = 480 - 280 = 200 at full width, and a 480 by 320 landscape view gives x = 44, y =
// 320 - 220 = 100 and width 480 - 88 = 392.
ui::Rect F2ChartRangeViewController::calendarFrameForOrientation(ui::InterfaceOrientation orientation) {
    const ui::Rect bounds = isViewLoaded() ? view()->bounds() : ui::Rect{0, 0, 320, 0};
    if (!isPhone()) return {0, 0, bounds.width() > 0 ? bounds.width() : 320, kCalendarHeight};
    if (ui::isLandscape(orientation)) {
        return {kCalendarInsetLandscape, bounds.maxY() - kCalendarHeightLandscape, bounds.width() - 2 * kCalendarInsetLandscape,
                kCalendarHeightLandscape};
    }
    return {0, bounds.maxY() - kCalendarHeightPortrait, bounds.width(), kCalendarHeightPortrait};
}

void F2ChartRangeViewController::setTableInsets(double bottom) {
    auto table = tableView();
    if (!table) return;
    ui::EdgeInsets insets = table->contentInset();
    insets.bottom = bottom;
    // Zero clears the insets on all four sides; another value replaces the bottom one and keeps
    // the rest.
    if (bottom == 0) insets = {};
    table->setContentInset(insets);
    table->setScrollIndicatorInsets(insets);
}

// Off the phone this just wakes the dimmed footer calendar. On the phone it slides the calendar up
// and makes room for it under the rows.
void F2ChartRangeViewController::presentCalendarAnimated(bool animated) {
    m_calendarPresented = true;
    if (!isPhone()) {
        m_calendarView->setUserInteractionEnabled(true);
        m_calendarView->setAlpha(1);
        return;
    }
    auto root = view();
    const ui::Rect target = calendarFrameForOrientation(ui::Screen::main().interfaceOrientation());
    // When the calendar is already on the view it keeps its current frame, so a call during a
    // slide out turns it round. Otherwise it starts just below the bottom edge.
    if (m_calendarView->superview().get() != root.get()) {
        m_calendarView->setFrame({target.x(), root->bounds().maxY(), target.width(), target.height()});
        m_calendarView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
        root->addSubview(m_calendarView);
    }
    auto calendar = m_calendarView;
    auto move = [calendar, target] { calendar->setFrame(target); };
    if (animated) {
        ui::View::animate(kCalendarAnimationDuration, 0, ui::ViewAnimationOptions::CurveEaseOut, move);
    } else {
        move();
    }
    // The inset is set before scrolling so that the selected row can be centred in the part the
    // calendar leaves free.
    setTableInsets(target.height());
    if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->scrollToRow(*selected, ui::TableViewScrollPosition::Middle, animated);
}

// Also drops the row selection and resets m_current to None. Off the phone the calendar stays
// visible at half opacity and takes no touches.
void F2ChartRangeViewController::hideCalendarAnimated(bool animated) {
    if (auto selected = tableView() ? tableView()->indexPathForSelectedRow() : std::nullopt) tableView()->deselectRow(*selected, animated);
    m_current = Current::None;
    m_calendarPresented = false;
    if (!isPhone()) {
        m_calendarView->setUserInteractionEnabled(false);
        m_calendarView->setAlpha(0.5);
        return;
    }
    setTableInsets(0);
    // A calendar that is not on the view has nothing to slide out.
    if (!m_calendarView->superview()) return;
    auto calendar = m_calendarView;
    const double bottom = view()->bounds().maxY();
    auto move = [calendar, bottom] {
        ui::Rect f = calendar->frame();
        calendar->setFrame({f.x(), bottom, f.width(), f.height()});
    };
    std::weak_ptr<F2ChartRangeViewController> weak = sharedAs<F2ChartRangeViewController>();
    auto done = [weak](bool) {
        auto self = weak.lock();
        // A calendar presented again meanwhile stays.
        if (self && !self->m_calendarPresented) self->m_calendarView->removeFromSuperview();
    };
    if (animated) {
        ui::View::animate(kCalendarAnimationDuration, 0, ui::ViewAnimationOptions::CurveEaseOut, move, done);
    } else {
        // Without animation the same two steps run at once, so the calendar ends up removed either
        // way.
        move();
        done(true);
    }
}

void F2ChartRangeViewController::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    F2TableViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    if (!isPhone()) return;
    ui::Screen::main().setStatusBarHidden(ui::isLandscape(orientation));
    if (!m_calendarPresented) return;
    // Uses the orientation being turned to, taken from the argument, rather than the one the
    // screen reports.
    const ui::Rect target = calendarFrameForOrientation(orientation);
    m_calendarView->setFrame(target);
    setTableInsets(target.height());
    if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->scrollToRow(*selected, ui::TableViewScrollPosition::Middle, false);
}

void F2ChartRangeViewController::willBeginDragging(ui::ScrollView& scrollView) {
    F2TableViewController::willBeginDragging(scrollView);
    // Scrolling on a phone in landscape is taken as wanting the rows, so the calendar gives up its
    // space.
    if (phoneLandscape() && m_calendarPresented) hideCalendarAnimated(true);
}

void F2ChartRangeViewController::didTapApply() {
    // Rotation to landscape may have hidden the status bar for the whole app, so it is shown again
    // before the delegate takes over.
    ui::Screen::main().setStatusBarHidden(false);
    if (auto d = m_delegate.lock()) d->chartRangeControllerDidApply(*this);
}

void F2ChartRangeViewController::didTapCancel() {
    ui::Screen::main().setStatusBarHidden(false);
    if (auto d = m_delegate.lock()) d->chartRangeControllerDidCancel(*this);
}
