#pragma once

// The compose screen hears of the body being edited.
class F2MessageComposeBodyDelegate {
public:
    virtual ~F2MessageComposeBodyDelegate() = default;
    virtual void messageBodyDidChange() = 0;
    virtual void messageBodyDidBeginEditing() = 0;
};
