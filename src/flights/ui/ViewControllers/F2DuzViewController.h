/*
 * Declares the search form, which receives the answers of three helpers: the airport picker, the
 * calendar and the modal control that carries the calendar. Their callbacks change the shared
 * query, and the private methods then redraw the buttons and labels from it. Screens should be
 * made through create, because the switches are connected there and not in the constructor. The
 * controls taken from the layout stay null until viewDidLoad has run.
 */
#pragma once

#include <memory>
#include <string>

#include "src/flights/ui/ViewControllers/F2AirportPickerViewControllerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/ModalControl/F2ModalControlDelegate.h"
#include "src/theme/F2CalendarView/F2CalendarViewDelegate.h"

namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class Button;
class Label;
class Switch;
class View;
}  // namespace platform::ui
class F2CalendarView;
class F2FlightSearchQuery;

// The flight search: origin and destination (through the airport picker), the day (through a
// calendar that starts today), non-stop only and trains; Search opens the result list with a
// copy of the query. Main thread only.
class F2DuzViewController : public F2ViewController,
                            public F2CalendarViewDelegate,
                            public F2ModalControlDelegate,
                            public F2AirportPickerViewControllerDelegate {
public:
    static constexpr const char* kLayoutName = "F2DuzViewController";
    // Chosen in loadView when the phone is a tall one.
    static constexpr const char* kTallLayoutName = "F2DuzViewControllerPhoneTall";

    // An empty query searching from the start of today.
    static std::shared_ptr<F2DuzViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    // The query itself, not a copy.
    static std::shared_ptr<F2DuzViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                       std::shared_ptr<F2FlightSearchQuery> query);
    // Public so that make_shared can reach it. A screen built directly has switches that do not
    // update the query.
    F2DuzViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2FlightSearchQuery> query);
    ~F2DuzViewController() override;

    // The live object that the form edits, so a change made through it is a change to the form's
    // state, though the controls show it only after a redraw.
    const std::shared_ptr<F2FlightSearchQuery>& query() const { return m_query; }
    const std::shared_ptr<platform::ui::Button>& fromButton() const { return m_fromButton; }
    const std::shared_ptr<platform::ui::Button>& toButton() const { return m_toButton; }
    const std::shared_ptr<platform::ui::Label>& fromLabel() const { return m_fromLabel; }
    const std::shared_ptr<platform::ui::Label>& fromLabelLine2() const { return m_fromLabelLine2; }
    const std::shared_ptr<platform::ui::Label>& toLabel() const { return m_toLabel; }
    const std::shared_ptr<platform::ui::Label>& toLabelLine2() const { return m_toLabelLine2; }
    const std::shared_ptr<platform::ui::Button>& swapToFromButton() const { return m_swapToFromButton; }
    const std::shared_ptr<platform::ui::Label>& scheduledFromDateLabel() const { return m_scheduledFromDateLabel; }
    const std::shared_ptr<platform::ui::Switch>& nonStopOnlySwitch() const { return m_nonStopOnlySwitch; }
    const std::shared_ptr<platform::ui::Switch>& showTrainsSwitch() const { return m_showTrainsSwitch; }
    // Null until viewDidLoad has made the calendar.
    const std::shared_ptr<F2CalendarView>& calendarView() const { return m_calendarView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The actions of the layout's controls.
    void setFromAirport();
    void setToAirport();
    void setScheduledFrom();
    void switchDestination();
    void search();
    void updateNonStopOnlyValue();
    void updateShowTrainsValue();

    // Draws both ends and the swap button, but not the date or the switches. It has no effect
    // before the view is loaded.
    void updateDisplayForQuery(const F2FlightSearchQuery& query);

    // Both picker callbacks write to the end named by m_settingFromAirport, so they rely on
    // setFromAirport or setToAirport having opened the picker.
    void selectedAirportName(const std::string& name, const std::string& code) override;
    void selectedAirportSearchString(const std::string& text) override;
    void calendarViewDidSelectDate(F2CalendarView& view, platform::Date date) override;
    // These two shift the form up and back down around the calendar, and must arrive as a pair for
    // it to return to its place.
    void modalControlWillAppear(F2ModalControl& control, bool animated) override;
    void modalControlWillDismiss(F2ModalControl& control, bool animated) override;

private:
    // For an end with a code: the code is the button's title, with location and airport name on
    // the two lines.
    void updateButton(platform::ui::Button& button, platform::ui::Label& line1, platform::ui::Label& line2, const std::string& code,
                      const std::string& location, const std::string& name);
    // For an end with typed text only, which takes a taller first line and leaves the second
    // empty.
    void updateButton(platform::ui::Button& button, platform::ui::Label& line1, platform::ui::Label& line2, const std::string& text);
    void resetButton(platform::ui::Button& button, platform::ui::Label& line1, platform::ui::Label& line2, const std::string& placeHolder);
    void updateSwapButton();
    void showDate();
    void openPicker();
    // A negative amount moves the form up. The shift is added to the current position, so repeated
    // calls add up.
    void shiftView(double by);

    // True while the picker is choosing the origin, false for the destination. It keeps its last
    // value after the picker has answered.
    bool m_settingFromAirport = false;
    std::shared_ptr<F2CalendarView> m_calendarView;
    // Shared with whoever passed it to create. It is read without a null test, so it must not be
    // null.
    std::shared_ptr<F2FlightSearchQuery> m_query;
    std::shared_ptr<platform::text::DateFormatter> m_dateFormat;
    // Both switches exist from construction, before any view does, and are added to their rows in
    // viewDidLoad.
    std::shared_ptr<platform::ui::Switch> m_nonStopOnlySwitch;
    std::shared_ptr<platform::ui::Switch> m_showTrainsSwitch;
    std::shared_ptr<platform::ui::Button> m_fromButton;
    std::shared_ptr<platform::ui::Button> m_toButton;
    // Rows that host the switches; a missing row leaves its switch out of the view.
    std::shared_ptr<platform::ui::View> m_showTrainsCellView;
    std::shared_ptr<platform::ui::View> m_nonStopOnlyCellView;
    std::shared_ptr<platform::ui::Label> m_fromLabel;
    std::shared_ptr<platform::ui::Label> m_toLabel;
    std::shared_ptr<platform::ui::Button> m_searchButton;
    std::shared_ptr<platform::ui::Label> m_includeTrainsLabel;
    std::shared_ptr<platform::ui::Label> m_nonStopOnlyLabel;
    std::shared_ptr<platform::ui::Label> m_scheduledFromLabel;
    std::shared_ptr<platform::ui::Label> m_fromLabelLine2;
    std::shared_ptr<platform::ui::Label> m_toLabelLine2;
    std::shared_ptr<platform::ui::Button> m_swapToFromButton;
    std::shared_ptr<platform::ui::Label> m_scheduledFromDateLabel;
    std::shared_ptr<platform::ui::Button> m_scheduledFromButton;
};
