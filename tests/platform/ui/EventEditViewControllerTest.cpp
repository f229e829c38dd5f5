// The system's event editor shows the event it was given: title, location, all day, times in
// the event's zone, the zone, availability and notes.

#include <gtest/gtest.h>

#include "platform/text/TimeZone.h"
#include "platform/ui/EventEditViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

// Walks depth first, a label before its subviews, and closes each text with a bar. The result
// therefore depends on subview order, and a label with empty text would still add a bar.
void collect(const platform::ui::View& view, std::string& out) {
    if (const auto* label = dynamic_cast<const platform::ui::Label*>(&view)) out += label->text() + "|";
    for (const auto& child : view.subviews()) collect(*child, out);
}

platform::CalendarEvent event(std::string title, platform::Date start, platform::Date end) {
    platform::CalendarEvent e;
    e.title = std::move(title);
    e.startDate = start;
    e.endDate = end;
    return e;
}

// Each call builds its own editor, so nothing from one event can show up in the next event's
// texts.
std::string textsOf(const platform::CalendarEvent& event) {
    auto editor = platform::ui::EventEditViewController::create();
    editor->setEvent(event);
    std::string texts;
    collect(*editor->view(), texts);
    return texts;
}

TEST(EventEditViewControllerTest, ShowsTheEventsFields) {
    // New York is five hours behind London in February, so a start wrongly shown in local time
    // would read 17:00 instead of 22:00.
    platform::text::TimeZone::setLocal(*platform::text::TimeZone::named("America/New_York"));
    const platform::Date start{1391464800};  // 2014-02-03T22:00:00Z
    auto timed = event("Q4 2013 Earnings Call", start, start.addingTimeInterval(3600));
    timed.timeZone = "Europe/London";
    timed.location = "1 Market Street, San Francisco";
    timed.notes = "Call-In +1 800 555 0103";
    timed.availability = platform::EventAvailability::Tentative;
    EXPECT_EQ(textsOf(timed),
              "Q4 2013 Earnings Call|1 Market Street, San Francisco|All-day Off|Starts Feb 3, 2014 22:00\nEnds Feb 3, 2014 23:00|"
              "Time Zone Europe/London|Show As Tentative|Call-In +1 800 555 0103|");

    // Midnight UTC on Feb 3 is still Feb 2 in New York, so the expected date also proves the
    // event's zone is used. With location and notes unset, the location row reads "Location" and
    // no notes text appears; an all-day event shows no zone row either.
    auto allDay = event("Dividend", platform::Date{1391385600}, platform::Date{1391385600});
    allDay.allDay = true;
    allDay.timeZone = "UTC";
    EXPECT_EQ(textsOf(allDay), "Dividend|Location|All-day On|Starts Feb 3, 2014\nEnds Feb 3, 2014|Show As Busy|");
    // The local zone outlives this test, so it is cleared here. The checks above are EXPECTs, so a
    // mismatch still reaches this line.
    platform::text::TimeZone::setLocal(std::nullopt);
}

}  // namespace
