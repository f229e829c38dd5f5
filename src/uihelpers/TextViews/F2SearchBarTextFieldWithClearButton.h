#pragma once

#include <memory>
#include <string>

#include "src/theme/F2SearchBar/F2SearchBarTextField.h"

namespace platform::ui {
class Button;
}
class F2SearchBarTextFieldWithClearButtonDelegate;

// The search bar's text field with a button that clears the input; the button shows only while
// there is text. Main thread.
class F2SearchBarTextFieldWithClearButton : public F2SearchBarTextField {
public:
    static std::shared_ptr<F2SearchBarTextFieldWithClearButton> create(const platform::ui::Rect& frame = {});
    explicit F2SearchBarTextFieldWithClearButton(const platform::ui::Rect& frame = {});

    std::shared_ptr<F2SearchBarTextFieldWithClearButtonDelegate> clearDelegate() const { return m_clearDelegate.lock(); }
    void setClearDelegate(std::weak_ptr<F2SearchBarTextFieldWithClearButtonDelegate> delegate) {
        m_clearDelegate = std::move(delegate);
    }
    const std::shared_ptr<platform::ui::Button>& inputClearButton() const { return m_inputClearButton; }

    // Sets the text and shows or hides the clear button for it.
    void setText(std::string text);
    void showInputClearButton();
    void hideInputClearButton();
    void updateClearButtonVisibility();
    void textDidChanged();
    void inputClearButtonPressed();

private:
    void setUp();

    std::weak_ptr<F2SearchBarTextFieldWithClearButtonDelegate> m_clearDelegate;
    std::shared_ptr<platform::ui::Button> m_inputClearButton;
};
