#pragma once

#include <memory>

class F2Command;
class F2ViewController;

// The owner of a phone autocomplete search screen (the launcher): told when the user cancelled the
// search and handed the command of a picked or typed result. `screen` is the sender, so an owner
// of several screens tells them apart. Main thread.
class F2AutoCompleteViewControllerDelegate {
public:
    virtual ~F2AutoCompleteViewControllerDelegate() = default;
    virtual void autoCompleteViewControllerUserCancelledSearch(F2ViewController& screen) = 0;
    virtual void autoCompleteViewController(F2ViewController& screen, const std::shared_ptr<F2Command>& command) = 0;
};
