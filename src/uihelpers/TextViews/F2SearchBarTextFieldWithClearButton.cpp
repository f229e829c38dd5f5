/*
 * Keeps a clear button in the field's right view in step with the text. Typing arrives through the
 * EditingChanged action and code through setText(); both end in updateClearButtonVisibility(),
 * which switches the right view's mode. A press of the button empties the field and then tells the
 * delegate.
 */
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButton.h"

#include "platform/ui/Button.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButtonDelegate.h"

std::shared_ptr<F2SearchBarTextFieldWithClearButton> F2SearchBarTextFieldWithClearButton::create(
    const platform::ui::Rect& frame) {
    auto field = std::make_shared<F2SearchBarTextFieldWithClearButton>(frame);
    // Has to follow construction: setUp() calls shared_from_this(), which works once a shared_ptr
    // owns the field. A field built by the constructor alone has no clear button.
    field->setUp();
    return field;
}

F2SearchBarTextFieldWithClearButton::F2SearchBarTextFieldWithClearButton(const platform::ui::Rect& frame)
    : F2SearchBarTextField(frame) {}

void F2SearchBarTextFieldWithClearButton::setUp() {
    std::weak_ptr<F2SearchBarTextFieldWithClearButton> weakSelf =
        std::static_pointer_cast<F2SearchBarTextFieldWithClearButton>(shared_from_this());
    // The field owns the button, so the handler captures the field weakly; a strong capture would
    // form a cycle that keeps both alive.
    m_inputClearButton = UIButtonLoginCustomizations::createInputClearButtonWithTarget([weakSelf] {
        if (auto self = weakSelf.lock()) self->inputClearButtonPressed();
    });
    setRightView(m_inputClearButton);
    setRightViewMode(platform::ui::TextFieldViewMode::Never);
    addAction(platform::ui::ControlEvents::EditingChanged, [weakSelf](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weakSelf.lock()) self->textDidChanged();
    });
}

void F2SearchBarTextFieldWithClearButton::setText(std::string text) {
    F2SearchBarTextField::setText(std::move(text));
    updateClearButtonVisibility();
}

void F2SearchBarTextFieldWithClearButton::showInputClearButton() {
    setRightViewMode(platform::ui::TextFieldViewMode::Always);
}

void F2SearchBarTextFieldWithClearButton::hideInputClearButton() {
    setRightViewMode(platform::ui::TextFieldViewMode::Never);
}

void F2SearchBarTextFieldWithClearButton::updateClearButtonVisibility() {
    if (text().empty()) {
        hideInputClearButton();
    } else {
        showInputClearButton();
    }
}

void F2SearchBarTextFieldWithClearButton::textDidChanged() { updateClearButtonVisibility(); }

void F2SearchBarTextFieldWithClearButton::inputClearButtonPressed() {
    // An empty text counts as a clear too: the owner hears of every press.
    F2SearchBarTextField::setText({});
    hideInputClearButton();
    // Told last, so the delegate finds the field already empty; emptying it through setText() or
    // by deleting the text does not reach the delegate.
    if (auto delegate = m_clearDelegate.lock()) delegate->didClearInputText();
}
