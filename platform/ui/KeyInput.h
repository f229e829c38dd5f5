#pragma once

#include <string>

namespace platform::ui {

// The keys that move the caret: the arrows, and the line's start and end.
enum class CaretMove { Left, Right, Up, Down, LineStart, LineEnd };

// What the keyboard types into: the first responder, when it takes text (text fields, text
// views). The harness finds it with a dynamic_cast of the window's first responder.
class KeyInput {
public:
    virtual ~KeyInput() = default;
    // Each answers whether the text changed (the delegate may refuse; nothing changes unless the
    // input is being edited).
    virtual bool insertText(const std::string& text) = 0;
    virtual bool deleteBackward() = 0;
    // The return key: a text field's return (shouldReturn, end-on-exit), a text view's line break.
    virtual bool pressReturn() = 0;
    virtual bool hasText() const = 0;
    // An arrow key (with shift: `extend` the selection from where it was anchored); false when
    // the input does not move its caret by keys.
    virtual bool moveCaret(CaretMove move, bool extend) {
        (void)move;
        (void)extend;
        return false;
    }
};

}  // namespace platform::ui
