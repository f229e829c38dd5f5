#pragma once

namespace platform::ui {

// The standard actions of the edit menu.
enum class EditAction { Cut, Copy, Paste, Select, SelectAll, Delete };
// "Cut", "Copy", "Paste", "Select", "Select All", "Delete".
const char* editActionTitle(EditAction action);

// A responder that takes part in the edit menu: the menu offers the standard actions the first
// responder of the key window can perform, and performs the chosen one on it. A responder class
// inherits this next to its view class.
class EditActionResponder {
public:
    virtual ~EditActionResponder() = default;
    virtual bool canPerformEditAction(EditAction action) const {
        (void)action;
        return false;
    }
    virtual void performEditAction(EditAction action) { (void)action; }
};

}  // namespace platform::ui
