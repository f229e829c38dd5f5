#pragma once

namespace platform::ui {

// Marks the moment a text input becomes first responder: the input that resigns because of it
// leaves the keyboard up for the newcomer instead of hiding it (on the device the keyboard stays
// when focus moves from one field to the next). Main thread only.
class TextInputHandOver {
public:
    TextInputHandOver();
    ~TextInputHandOver();
    TextInputHandOver(const TextInputHandOver&) = delete;
    TextInputHandOver& operator=(const TextInputHandOver&) = delete;

    // Whether a text input is taking over now.
    static bool active();

private:
    bool previous_;
};

}  // namespace platform::ui
