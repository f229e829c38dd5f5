/*
 * Stores keyboard settings in one plain struct and holds two optional views, handing them out
 * through inline accessors. The setters only overwrite the stored value: they notify nobody and
 * redraw nothing, so a change has an effect only once other code reads it. Derived inputs can
 * reach the struct directly, but the views only through the accessors.
 */
#pragma once

#include <memory>
#include <utility>

#include "platform/ui/TextInputTraits.h"

namespace platform::ui {

class View;

// What a text input (text field, text view) carries for the keyboard: its keyboard settings
// (recorded) and the views shown instead of the keyboard and above it. A base of the inputs.
class TextInputSettings {
public:
    const TextInputTraits& textInputTraits() const { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }
    KeyboardAppearance keyboardAppearance() const { return traits_.keyboardAppearance; }
    void setKeyboardAppearance(KeyboardAppearance appearance) { traits_.keyboardAppearance = appearance; }
    TextAutocorrectionType autocorrectionType() const { return traits_.autocorrectionType; }
    void setAutocorrectionType(TextAutocorrectionType type) { traits_.autocorrectionType = type; }
    TextAutocapitalizationType autocapitalizationType() const { return traits_.autocapitalizationType; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { traits_.autocapitalizationType = type; }
    TextSpellCheckingType spellCheckingType() const { return traits_.spellCheckingType; }
    void setSpellCheckingType(TextSpellCheckingType type) { traits_.spellCheckingType = type; }
    bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool e) { traits_.enablesReturnKeyAutomatically = e; }
    // Has no setter beside it: secure entry also changes what an input shows, so the derived class
    // declares one, as TextField does with setSecureTextEntry.
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }

    const std::shared_ptr<View>& inputView() const { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

protected:
    TextInputSettings() = default;
    // Protected and non-virtual, so outside code cannot delete an input through a
    // TextInputSettings pointer.
    ~TextInputSettings() = default;

    TextInputTraits traits_;

private:
    // Both views start null. Setting null gives up the share held here, and the view lives on
    // while another owner keeps it.
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
};

}  // namespace platform::ui
