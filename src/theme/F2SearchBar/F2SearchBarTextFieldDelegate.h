#pragma once

class F2SearchBarTextField;

// Told when a search field changed its look.
class F2SearchBarTextFieldDelegate {
public:
    virtual ~F2SearchBarTextFieldDelegate() = default;
    virtual void textFieldDidChangeToStyle(F2SearchBarTextField& textField, unsigned style) = 0;
};
