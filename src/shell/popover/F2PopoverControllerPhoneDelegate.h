#pragma once

class F2PopoverControllerPhone;

// Told after every dismissal of a phone popover, whoever started it.
class F2PopoverControllerPhoneDelegate {
public:
    virtual ~F2PopoverControllerPhoneDelegate() = default;
    virtual void popoverControllerDidDismiss(F2PopoverControllerPhone& popover) = 0;
};
