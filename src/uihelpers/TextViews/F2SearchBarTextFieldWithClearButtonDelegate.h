#pragma once

// Told when the user cleared the field with its clear button.
class F2SearchBarTextFieldWithClearButtonDelegate {
public:
    virtual ~F2SearchBarTextFieldWithClearButtonDelegate() = default;
    virtual void didClearInputText() = 0;
};
