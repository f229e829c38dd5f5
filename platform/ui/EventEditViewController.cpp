#include "platform/ui/EventEditViewController.h"

#include "platform/text/DateFormatter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<EventEditViewController> EventEditViewController::create() {
    auto controller = std::make_shared<EventEditViewController>();
    controller->setTitle("New Event");
    std::weak_ptr<EventEditViewController> weak = controller;
    controller->navigationItem()->setLeftBarButtonItem(BarButtonItem::create("Cancel", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->cancel();
    }));
    controller->navigationItem()->setRightBarButtonItem(BarButtonItem::create("Save", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->save();
    }));
    return controller;
}

void EventEditViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white(0.94));
    auto title = Label::create(Rect{16, 20, view()->bounds().size.width - 32, 24});
    title->setText(event_.title.empty() ? "Title" : event_.title);
    title->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    view()->addSubview(title);
    const auto formatter = platform::text::DateFormatter::create();
    formatter->setDateFormat("MMM d, yyyy HH:mm");
    auto times = Label::create(Rect{16, 52, view()->bounds().size.width - 32, 40});
    times->setNumberOfLines(2);
    times->setText("Starts " + formatter->string(event_.startDate) + "\nEnds " + formatter->string(event_.endDate));
    times->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    view()->addSubview(times);
}

void EventEditViewController::save() {
    if (store_) store_->saveEvent(event_);
    finish(EventEditViewAction::Saved);
}

void EventEditViewController::cancel() { finish(EventEditViewAction::Canceled); }

void EventEditViewController::finish(EventEditViewAction action) {
    if (auto delegate = delegate_.lock()) delegate->eventEditViewControllerDidCompleteWithAction(*this, action);
}

}  // namespace platform::ui
