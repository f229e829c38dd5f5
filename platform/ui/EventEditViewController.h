#pragma once

#include <memory>

#include "platform/app/EventStore.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class EventEditViewController;
class Label;

enum class EventEditViewAction { Canceled = 0, Saved = 1, Deleted = 2 };

// Told when the person leaves the event editor.
class EventEditViewDelegate {
public:
    virtual ~EventEditViewDelegate() = default;
    virtual void eventEditViewControllerDidCompleteWithAction(EventEditViewController& controller, EventEditViewAction action) = 0;
};

// The system's event editor: the event's title and times with "Cancel" and "Save" (which adds the
// event to the store). The delegate closes it. Main thread only.
class EventEditViewController : public ViewController {
public:
    static std::shared_ptr<EventEditViewController> create();

    void setEventStore(std::shared_ptr<EventStore> store) { store_ = std::move(store); }
    const std::shared_ptr<EventStore>& eventStore() const { return store_; }
    void setEvent(CalendarEvent event) { event_ = std::move(event); }
    const CalendarEvent& event() const { return event_; }
    void setEditViewDelegate(std::weak_ptr<EventEditViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // What the two buttons do.
    void save();
    void cancel();

    void viewDidLoad() override;

private:
    void finish(EventEditViewAction action);

    std::shared_ptr<EventStore> store_;
    CalendarEvent event_;
    std::weak_ptr<EventEditViewDelegate> delegate_;
};

}  // namespace platform::ui
