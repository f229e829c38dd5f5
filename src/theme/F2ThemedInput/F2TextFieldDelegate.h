#pragma once

#include "platform/ui/TextFieldDelegate.h"

class F2TextField;

// The delegate of an `F2TextField`: the inner field's delegate, told also when the clear button
// emptied the field.
class F2TextFieldDelegate : public platform::ui::TextFieldDelegate {
public:
    virtual void textFieldDidClear(F2TextField& textField) { (void)textField; }
};
