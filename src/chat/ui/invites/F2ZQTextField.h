#pragma once

#include <memory>

#include "platform/ui/TextFieldDelegate.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"

class F2ZQTextField;

// The invitee field's typing area tells its delegate after a copy, so the copy can be cleaned.
class F2ZQTextFieldDelegate : public platform::ui::TextFieldDelegate {
public:
    virtual void textFieldDidCopy(F2ZQTextField& textField) = 0;
};

// Where the invitee being named is typed. A copy first copies as any text field does, then tells
// the delegate (when it is an F2ZQTextFieldDelegate).
class F2ZQTextField : public F2ThemeTextField {
public:
    explicit F2ZQTextField(const platform::ui::Rect& frame = {}) : F2ThemeTextField(frame) {}
    void performEditAction(platform::ui::EditAction action) override;
};
