#pragma once

#include <functional>
#include <memory>
#include <string>

class F2EVTSEventListParameters;
class F2Segue;
struct F2EVTSEvent;

// The ways into the events calendar, every one taking the provider of the user's events app: the
// app's own launch (the last viewed equity's list beside an empty details pane), an event list
// pushed on the current stack, the pad's list as master of the events app with an empty details
// pane, and one event's details (a centred sheet with "Done" on the pad when modal, else pushed
// or set as the detail). Main thread.
class F2EVTSSegue {
public:
    // Where a list's "Back" leads instead of its own rule (the screen that opened it).
    using BackSegueMaker = std::function<std::shared_ptr<F2Segue>()>;
    static constexpr int kSheetStyle = 1;  // 540 by 610, centred

    F2EVTSSegue() = delete;

    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2Segue> eventListWithParameters(const F2EVTSEventListParameters& parameters, const std::string& title,
                                                           BackSegueMaker back = {});
    static std::shared_ptr<F2Segue> masterDetailWithParameters(const F2EVTSEventListParameters& parameters, const std::string& title,
                                                              BackSegueMaker back = {});
    static std::shared_ptr<F2Segue> segueForEvent(std::shared_ptr<const F2EVTSEvent> event, bool modal);
};
