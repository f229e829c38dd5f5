/*
 * Shows a calendar event as a column of text lines and tells a delegate how the person left. The
 * labels are built from the event in viewDidLoad, so the event has to be set before the view
 * loads; a later setEvent changes what is saved but not what is shown. Both buttons end in finish,
 * which reports to the delegate.
 */
#include "platform/ui/EventEditViewController.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<EventEditViewController> EventEditViewController::create() {
    auto controller = std::make_shared<EventEditViewController>();
    controller->setTitle("New Event");
    // The button actions hold the controller weakly, so the buttons do not keep it alive; a tap
    // after it is gone does nothing.
    std::weak_ptr<EventEditViewController> weak = controller;
    controller->navigationItem()->setLeftBarButtonItem(BarButtonItem::create("Cancel", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->cancel();
    }));
    controller->navigationItem()->setRightBarButtonItem(BarButtonItem::create("Save", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->save();
    }));
    return controller;
}

namespace {

const char* availabilityText(EventAvailability availability) {
    switch (availability) {
    case EventAvailability::Free: return "Free";
    case EventAvailability::Tentative: return "Tentative";
    case EventAvailability::Unavailable: return "Unavailable";
    case EventAvailability::NotSupported: return "Not supported";
    case EventAvailability::Busy: break;
    }
    return "Busy";
}

}  // namespace

void EventEditViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white(0.94));
    const double width = view()->bounds().size.width - 32;
    double top = 20;
    // Adds one label and moves the cursor past it with a gap of 8. A one-line label at 20 is 24
    // high and ends at 44; the next starts at 52.
    auto addLine = [&](const std::string& text, int lines) {
        auto label = Label::create(Rect{16, top, width, 20.0 * lines + 4});
        label->setNumberOfLines(lines);
        label->setText(text);
        label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        view()->addSubview(label);
        top += 20.0 * lines + 12;
    };
    addLine(event_.title.empty() ? "Title" : event_.title, 1);
    addLine(event_.location && !event_.location->empty() ? *event_.location : "Location", 1);
    // The times as the event's zone reads them (floating times in the device's zone).
    const auto zone = event_.timeZone ? platform::text::TimeZone::named(*event_.timeZone) : std::nullopt;
    const auto formatter = platform::text::DateFormatter::create();
    formatter->setTimeZone(zone ? *zone : platform::text::TimeZone::local());
    formatter->setDateFormat(event_.allDay ? "MMM d, yyyy" : "MMM d, yyyy HH:mm");
    addLine(std::string("All-day ") + (event_.allDay ? "On" : "Off"), 1);
    addLine("Starts " + formatter->string(event_.startDate) + "\nEnds " + formatter->string(event_.endDate), 2);
    // All-day events show dates without clock times, so the zone line is left out for them.
    if (!event_.allDay) addLine("Time Zone " + (zone ? zone->name() : std::string("Floating")), 1);
    addLine(std::string("Show As ") + availabilityText(event_.availability), 1);
    if (event_.notes && !event_.notes->empty()) addLine(*event_.notes, 4);
}

void EventEditViewController::save() {
    // The event goes to the store before the delegate is told, so a delegate that rereads the
    // store in its callback does so after the save.
    if (store_) store_->saveEvent(event_);
    finish(EventEditViewAction::Saved);
}

void EventEditViewController::cancel() { finish(EventEditViewAction::Canceled); }

// Does nothing once the delegate is gone; the controller does not close itself.
void EventEditViewController::finish(EventEditViewAction action) {
    if (auto delegate = delegate_.lock()) delegate->eventEditViewControllerDidCompleteWithAction(*this, action);
}

}  // namespace platform::ui
