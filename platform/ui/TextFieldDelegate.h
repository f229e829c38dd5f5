#pragma once

#include <string>

#include "platform/text/Range.h"

namespace platform::ui {

class TextField;

// What a text field asks and tells its delegate; every operation is optional, and an
// unanswered question counts as yes. Ranges are in UTF-16 units of the field's text.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool shouldBeginEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void didBeginEditing(TextField& textField) { (void)textField; }
    virtual bool shouldEndEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void didEndEditing(TextField& textField) { (void)textField; }
    // Before typed, deleted or pasted text replaces `range`; no: the text stays as it is.
    virtual bool shouldChangeCharacters(TextField& textField, text::Range range, const std::string& replacement) {
        (void)textField;
        (void)range;
        (void)replacement;
        return true;
    }
    // Before the clear button empties the field.
    virtual bool shouldClear(TextField& textField) {
        (void)textField;
        return true;
    }
    // The return key was pressed; yes lets the field end editing when it has an end-on-exit
    // action.
    virtual bool shouldReturn(TextField& textField) {
        (void)textField;
        return true;
    }
};

}  // namespace platform::ui
