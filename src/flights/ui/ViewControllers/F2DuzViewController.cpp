/*
 * Runs the flight search form around one query object that the controls read and write. Taps on an
 * end open the airport picker, whose answer lands in the end chosen by m_settingFromAirport; the
 * calendar slides in as a modal control and writes the departure date; the switches write the stop
 * limit and the trains flag. After a change of either end the form is redrawn from the query, so
 * the query and not the labels holds the state. Search checks that both ends are filled and passes
 * a copy of the query on to the result list.
 */
#include "src/flights/ui/ViewControllers/F2DuzViewController.h"

#include <cmath>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "src/flights/Model/F2FlightSearchQuery.h"
#include "src/flights/ui/App/F2DuzMetrics.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/ui/ViewControllers/F2AirportPickerViewController.h"
#include "src/flights/ui/ViewControllers/F2DuzResultListViewController.h"
#include "src/foundation/kxlib/NSDateF2Utils.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Does nothing when either the label or the font is missing, so a label keeps the font it had if
// the theme font cannot be had.
void setFont(Label* label, std::optional<Font> font) {
    if (label && font) label->setFont(*font);
}

// The frame is changed in a local value and has to be written back; origin and width stay as they
// were.
void setHeight(Label& label, double height) {
    Rect frame = label.frame();
    frame.size.height = height;
    label.setFrame(frame);
}

// The picked or typed text of an end, when it has one.
bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

// The date is cut to the start of the day because viewWillAppear compares it with the start of
// today. Both ends begin unset, so the form shows its placeholders.
std::shared_ptr<F2DuzViewController> F2DuzViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto query = std::make_shared<F2FlightSearchQuery>(std::nullopt, std::nullopt);
    query->departureDate = F2Utils::startOfDay(platform::Date::now());
    return create(userContext, std::move(query));
}

// The switch actions are attached here and not in the constructor, because a weak pointer to the
// screen can be had only once make_shared has returned. The capture is weak since the screen owns
// the switches and they hold the actions: a strong capture would make a cycle and the screen would
// never be freed.
std::shared_ptr<F2DuzViewController> F2DuzViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::shared_ptr<F2FlightSearchQuery> query) {
    auto screen = std::make_shared<F2DuzViewController>(userContext, std::move(query));
    std::weak_ptr<F2DuzViewController> weak = screen;
    screen->m_nonStopOnlySwitch->addAction(ControlEvents::ValueChanged, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->updateNonStopOnlyValue();
    });
    screen->m_showTrainsSwitch->addAction(ControlEvents::ValueChanged, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->updateShowTrainsValue();
    });
    return screen;
}

// The switches are made here rather than taken from the layout, so create can attach their actions
// before the view exists. The POSIX locale keeps the date text independent of the user's region
// settings: 5 March 2024 gives "Tue, Mar 05, 2024".
F2DuzViewController::F2DuzViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2FlightSearchQuery> query)
    : F2ViewController(userContext),
      m_query(std::move(query)),
      m_dateFormat(platform::text::DateFormatter::create()),
      m_nonStopOnlySwitch(F2Switch::f2Switch()),
      m_showTrainsSwitch(F2Switch::f2Switch()) {
    setTitle("Duz");
    m_dateFormat->setLocale(platform::text::Locale::posix());
    m_dateFormat->setDateFormat("EEE, MMM dd, y");
}

// The switches are handed out as shared pointers and may outlive the screen, so their actions are
// taken off here.
F2DuzViewController::~F2DuzViewController() {
    m_nonStopOnlySwitch->removeActions(ControlEvents::ValueChanged);
    m_showTrainsSwitch->removeActions(ControlEvents::ValueChanged);
}

// Both layouts are read by the same viewDidLoad, so an outlet renamed in one must be renamed in
// the other.
void F2DuzViewController::loadView() { loadFromLayout(F2DuzUI::isTallPhone() ? kTallLayoutName : kLayoutName, F2DuzUI::layoutBundle()); }

void F2DuzViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    std::weak_ptr<F2DuzViewController> weak = std::static_pointer_cast<F2DuzViewController>(shared_from_this());
    // An outlet may come back null; the code tests each of these pointers before use, and new code
    // should do the same.
    m_fromButton = outletAs<Button>("fromButton");
    m_toButton = outletAs<Button>("toButton");
    m_showTrainsCellView = outlet("showTrainsCellView");
    m_nonStopOnlyCellView = outlet("nonStopOnlyCellView");
    m_fromLabel = outletAs<Label>("fromLabel");
    m_toLabel = outletAs<Label>("toLabel");
    m_searchButton = outletAs<Button>("searchButton");
    m_includeTrainsLabel = outletAs<Label>("includeTrainsLabel");
    m_nonStopOnlyLabel = outletAs<Label>("nonStopOnlyLabel");
    m_scheduledFromLabel = outletAs<Label>("scheduledFromLabel");
    m_fromLabelLine2 = outletAs<Label>("fromLabelLine2");
    m_toLabelLine2 = outletAs<Label>("toLabelLine2");
    m_swapToFromButton = outletAs<Button>("swapToFromButton");
    m_scheduledFromDateLabel = outletAs<Label>("scheduledFromDateLabel");
    m_scheduledFromButton = outletAs<Button>("scheduledFromButton");

    // Binds a button to a member function. The weak pointer is locked at each tap, so a tap after
    // the screen is gone does nothing, and the lock keeps the screen alive while the action runs.
    const auto wire = [weak](const std::shared_ptr<Button>& button, void (F2DuzViewController::*action)()) {
        if (!button) return;
        button->addAction(ControlEvents::TouchUpInside, [weak, action](Control&, const Event*) {
            if (auto s = weak.lock()) (s.get()->*action)();
        });
    };
    wire(m_fromButton, &F2DuzViewController::setFromAirport);
    wire(m_toButton, &F2DuzViewController::setToAirport);
    wire(m_scheduledFromButton, &F2DuzViewController::setScheduledFrom);
    wire(m_swapToFromButton, &F2DuzViewController::switchDestination);
    wire(m_searchButton, &F2DuzViewController::search);

    // Each switch sits at the right of its row, centred on whole device pixels.
    const double scale = Screen::main().scale();
    // The offset is rounded in device pixels and then turned back into points. With a row 44 high,
    // a switch 31 high and scale 3, 6.5 points is 19.5 pixels, rounded to 20, so y is about 6.67.
    // For x, a row 320 wide and a switch 51 wide give 259, which leaves 10 points at the right;
    // the flexible left margin keeps that gap when the row changes width.
    for (const auto& [row, control] : {std::pair{m_nonStopOnlyCellView, m_nonStopOnlySwitch}, std::pair{m_showTrainsCellView, m_showTrainsSwitch}}) {
        if (!row) continue;
        Rect frame = control->frame();
        frame.origin.y = std::round((row->bounds().height() - frame.height()) * 0.5 * scale) / scale;
        frame.origin.x = row->bounds().width() - 10 - frame.width();
        control->setFrame(frame);
        control->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
        row->addSubview(control);
    }
    m_nonStopOnlySwitch->setAccessibilityLabel("Non-stop flights only");
    m_showTrainsSwitch->setAccessibilityLabel("Include trains");

    // The outlets must be bound before this point, since these calls write the query's values into
    // them. The non-stop switch shows on only for a limit of exactly 0, so a query that comes with
    // a limit of 1 shows as off and keeps its 1 until the switch is used.
    updateDisplayForQuery(*m_query);
    showDate();
    m_showTrainsSwitch->setOn(m_query->showTrains, false);
    m_nonStopOnlySwitch->setOn(m_query->maxStop == 0, false);

    for (const auto& label : {m_nonStopOnlyLabel, m_includeTrainsLabel, m_scheduledFromLabel}) setFont(label.get(), UIFontF2Theme::F2kestrolanUnicodeBBold(15));
    setFont(m_scheduledFromDateLabel.get(), UIFontF2Theme::F2kestrolanUnicodeI(13));
    if (m_searchButton) {
        setFont(m_searchButton->titleLabel().get(), UIFontF2Theme::F2avenirBlack(18));
        m_searchButton->setTitleColor(UIColorF2Theme::F2blue());
    }
    for (const auto& button : {m_fromButton, m_toButton})
        if (button) setFont(button->titleLabel().get(), UIFontF2Theme::F2avenirBlack(25));
    for (const auto& label : {m_fromLabel, m_toLabel}) setFont(label.get(), UIFontF2Theme::F2avenirHeavyStd(11));
    for (const auto& label : {m_fromLabelLine2, m_toLabelLine2}) setFont(label.get(), UIFontF2Theme::F2kestrolanUnicodeI(11));
    // One calendar is made here and used again each time the date is picked. The date and month to
    // show are set before each presentation, not here.
    m_calendarView = F2CalendarView::create();
    m_calendarView->setDelegate(std::weak_ptr<F2CalendarViewDelegate>(std::static_pointer_cast<F2DuzViewController>(shared_from_this())));
}

void F2DuzViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    const auto context = userContext();
    F2DuzMetrics::logDuzAppShow(context ? context->metrics().get() : nullptr);
    const platform::Date today = F2Utils::startOfDay(platform::Date::now());
    // A departure day that is unset or already past moves up to today. A form left open on 3 June
    // and shown again on 4 June then searches from 4 June, while a later day is kept.
    if (!m_query->departureDate || *m_query->departureDate < today) m_query->departureDate = today;
    if (m_calendarView) {
        // The selection has to be set before the month is displayed, because the month shown is
        // that of the selected date.
        m_calendarView->setSelectedDate(*m_query->departureDate);
        m_calendarView->displaySelectedMonthAnimated(false);
    }
    showDate();
    updateSwapButton();
}

// With no departure date the label keeps its earlier text.
void F2DuzViewController::showDate() {
    if (m_scheduledFromDateLabel && m_query->departureDate) m_scheduledFromDateLabel->setText(m_dateFormat->string(*m_query->departureDate));
}

void F2DuzViewController::updateDisplayForQuery(const F2FlightSearchQuery& query) {
    // The buttons and labels are bound in viewDidLoad, so before the view is loaded there is
    // nothing to draw; viewDidLoad itself calls this method later to catch up.
    if (!isViewLoaded()) return;
    const auto show = [this](const F2FlightSearchQuery::End& end, const std::optional<std::string>& location, const std::optional<std::string>& airport,
                             const std::shared_ptr<Button>& button, const std::shared_ptr<Label>& line1, const std::shared_ptr<Label>& line2,
                             const char* placeHolder) {
        if (!button || !line1 || !line2) return;
        // A code takes precedence over typed text, and the placeholder appears only when an end
        // has neither. A missing location or airport name is drawn as an empty line.
        if (end.code) updateButton(*button, *line1, *line2, *end.code, location.value_or(""), airport.value_or(""));
        else if (end.text) updateButton(*button, *line1, *line2, *end.text);
        else resetButton(*button, *line1, *line2, placeHolder);
    };
    show(query.fromEnd(), query.fromLocation(), query.fromAirport(), m_fromButton, m_fromLabel, m_fromLabelLine2, "FROM");
    show(query.toEnd(), query.toLocation(), query.toAirport(), m_toButton, m_toLabel, m_toLabelLine2, "TO");
    // The swap button reads m_query and not the argument; the calls in this class pass *m_query,
    // so the two agree.
    updateSwapButton();
}

// Line count and height are set again each time, because the same label may have been left with
// two lines by the typed-text overload.
void F2DuzViewController::updateButton(Button& button, Label& line1, Label& line2, const std::string& code, const std::string& location,
                                       const std::string& name) {
    button.setTitle(code);
    line1.setText(location);
    line1.setNumberOfLines(1);
    setHeight(line1, 18.5);
    line2.setText(name);
}

// Typed text has no airport code, so the title is "N/A" and the text gets two lines at 37, twice
// the single height of 18.5. The second label is cleared so that no earlier airport name stays
// behind.
void F2DuzViewController::updateButton(Button& button, Label& line1, Label& line2, const std::string& text) {
    button.setTitle(std::string("N/A"));
    line1.setText(text);
    line1.setNumberOfLines(2);
    setHeight(line1, 37);
    line2.setText(std::string());
}

void F2DuzViewController::resetButton(Button& button, Label& line1, Label& line2, const std::string& placeHolder) {
    button.setTitle(placeHolder);
    line1.setText("Select");
    line1.setNumberOfLines(1);
    setHeight(line1, 18.5);
    // The placeholder also chooses this hint: exactly "TO" gives "Destination", and other text
    // gives "Origin".
    line2.setText(placeHolder == "TO" ? "Destination" : "Origin");
}

void F2DuzViewController::updateSwapButton() {
    if (!m_swapToFromButton) return;
    const auto& from = m_query->fromEnd();
    const auto& to = m_query->toEnd();
    // One filled end is enough: with only an origin set, a swap moves it to the destination.
    m_swapToFromButton->setEnabled(from.text || from.code || to.text || to.code);
}

void F2DuzViewController::setFromAirport() {
    const auto context = userContext();
    F2DuzMetrics::logDuzFromAirportPickerShow(context ? context->metrics().get() : nullptr);
    // The picker's callbacks do not say which end they answer for, so the flag must be set before
    // the picker opens and stay unchanged until it answers.
    m_settingFromAirport = true;
    openPicker();
}

void F2DuzViewController::setToAirport() {
    const auto context = userContext();
    F2DuzMetrics::logDuzToAirportPickerShow(context ? context->metrics().get() : nullptr);
    m_settingFromAirport = false;
    openPicker();
}

void F2DuzViewController::openPicker() {
    // The picker is given a weak reference to this screen as its delegate, taken from
    // shared_from_this, so the screen must be owned by a shared_ptr when this runs.
    auto picker = F2AirportPickerViewController::create(
        userContext(), std::weak_ptr<F2AirportPickerViewControllerDelegate>(std::static_pointer_cast<F2DuzViewController>(shared_from_this())));
    presentViewController(picker, true);
}

// Called with a picked airport, which brings both a name and a code; the whole form is redrawn
// from the query afterwards.
void F2DuzViewController::selectedAirportName(const std::string& name, const std::string& code) {
    if (m_settingFromAirport) m_query->setFromName(name, code);
    else m_query->setToName(name, code);
    updateDisplayForQuery(*m_query);
}

// Called with free text in place of a picked airport, so there is no code to store.
void F2DuzViewController::selectedAirportSearchString(const std::string& text) {
    if (m_settingFromAirport) m_query->setFrom(text);
    else m_query->setTo(text);
    updateDisplayForQuery(*m_query);
}

void F2DuzViewController::switchDestination() {
    m_query->swapDirection();
    updateDisplayForQuery(*m_query);
}

void F2DuzViewController::setScheduledFrom() {
    // A calendar that has a window is already on display, so a second tap is ignored and does not
    // present it again.
    if (!m_calendarView || m_calendarView->window()) return;
    // The minimum is worked out again at each opening, since today may have changed after the view
    // was loaded.
    m_calendarView->setMinimumDate(F2Utils::startOfDay(platform::Date::now()));
    if (m_query->departureDate) m_calendarView->setSelectedDate(*m_query->departureDate);
    m_calendarView->displaySelectedMonthAnimated(false);
    F2ModalControl::presentControl(m_calendarView, true,
                                   std::weak_ptr<F2ModalControlDelegate>(std::static_pointer_cast<F2DuzViewController>(shared_from_this())));
}

// Moves the root view by an offset from where it stands, not to a fixed place. Calls must
// therefore come in pairs that cancel out: from y 0, -110 and then 110 end at 0 again. The block
// holds the root view itself, so it does not depend on the screen staying alive.
void F2DuzViewController::shiftView(double by) {
    const auto root = view();
    View::animate(F2ModalControl::kSlideDuration, 0, ViewAnimationOptions::CurveEaseOut, [root, by] {
        Rect frame = root->frame();
        frame.origin.y += by;
        root->setFrame(frame);
    });
}

void F2DuzViewController::modalControlWillAppear(F2ModalControl& control, bool) {
    // The delegate is told of a modal control by its own object, so one that holds a view other
    // than the calendar is ignored.
    if (control.controlView() != m_calendarView) return;
    shiftView(F2DuzUI::isTallPhone() ? -110 : -130);
}

void F2DuzViewController::modalControlWillDismiss(F2ModalControl& control, bool) {
    if (control.controlView() != m_calendarView) return;
    // The calendar's selection is read again as it closes; with no selection the departure date
    // stays as it was.
    if (const auto date = m_calendarView->selectedDate()) m_query->departureDate = *date;
    // These amounts must mirror those in modalControlWillAppear, or the form would end up
    // displaced after each use of the calendar.
    shiftView(F2DuzUI::isTallPhone() ? 110 : 130);
}

// The query and the label follow each selection while the calendar is still open, without waiting
// for it to close.
void F2DuzViewController::calendarViewDidSelectDate(F2CalendarView&, platform::Date date) {
    m_query->departureDate = date;
    showDate();
}

// Off writes a limit of 2, whatever limit the query had before the switch was used.
void F2DuzViewController::updateNonStopOnlyValue() { m_query->maxStop = m_nonStopOnlySwitch->isOn() ? 0 : 2; }

void F2DuzViewController::updateShowTrainsValue() { m_query->showTrains = m_showTrainsSwitch->isOn(); }

void F2DuzViewController::search() {
    const auto& from = m_query->fromEnd();
    const auto& to = m_query->toEnd();
    // Each end needs non-empty text or a non-empty code. An end holding an empty string counts as
    // missing, and the search stops at the alert with the query untouched.
    if (!(isSet(from.text) || isSet(from.code)) || !(isSet(to.text) || isSet(to.code))) {
        auto alert = F2AlertView::create("", "Please select both the origin and the destination");
        alert->addButtonWithTitle("OK", nullptr);
        alert->show();
        return;
    }
    // Cleared before the copy is made, so the result list starts without an airline choice carried
    // over in the query.
    m_query->airlines.reset();
    // The list gets its own copy, so later edits on this form do not change the query behind
    // results already opened.
    auto list = F2DuzResultListViewController::create(userContext(), m_query->copy());
    // The app stack is preferred and the navigation controller is the fallback; with neither,
    // nothing is pushed.
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>())) stack->pushViewController(list, true);
    else if (navigationController()) navigationController()->pushViewController(list, true);
}
