/*
 * Composes a themed text field inside a rounded container and keeps its clear button, delegate and
 * layout in step. `create` builds the object and then runs `setUp`, which makes the subviews.
 * Enabling or disabling adds or removes the clear button; a press on it empties the field and
 * reports to the weakly held delegate. The field and container can be replaced or null, so methods
 * that use them after set-up check first.
 */
#include "src/theme/F2ThemedInput/F2TextField.h"

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "src/theme/F2ThemedInput/F2TextFieldDelegate.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2TextField> F2TextField::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2TextField>(frame);
    // Cannot move into the constructor: the clear button's handler needs `shared_from_this`, which
    // works only once a `shared_ptr` owns the object.
    view->setUp();
    return view;
}

F2TextField::F2TextField(const platform::ui::Rect& frame) : View(frame) {}

void F2TextField::setUp() {
    if (m_setUp) return;
    m_setUp = true;
    m_textField = F2ThemeTextField::create();
    m_textField->setTextColor(UIColorF2Theme::F2white());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) m_textField->setFont(*font);
    m_textField->setBackgroundColor(platform::ui::Color::clear());
    // Comes after `m_textField` is assigned, as it returns without effect when there is no field.
    addClearButtonForTextField();
    m_containerView = platform::ui::View::create();
    m_containerView->setBackgroundColor(UIColorF2Theme::F2gray1());
    m_containerView->layer()->setCornerRadius(5);
    m_containerView->addSubview(m_textField);
    addSubview(m_containerView);
}

void F2TextField::setPadding(int padding) {
    m_padding = padding;
    setNeedsLayout();
}

void F2TextField::layoutSubviews() {
    View::layoutSubviews();
    platform::ui::Size size = bounds().size;
    // Either may have been replaced by nothing through its setter.
    if (m_textField) {
        // In the container's coordinates: with padding 10 and a 200 by 44 view, the field gets
        // {10, 10, 180, 24}.
        m_textField->setFrame({double(m_padding), double(m_padding), size.width - 2.0 * m_padding, size.height - 2.0 * m_padding});
    }
    if (m_containerView) {
        // Takes the view's size but keeps its own origin.
        platform::ui::Rect container = m_containerView->frame();
        container.size = size;
        m_containerView->setFrame(container);
    }
}

void F2TextField::setEnabled(bool enabled) {
    if (enabled) {
        addClearButtonForTextField();
    } else {
        removeClearButtonForTextField();
    }
    if (m_textField) m_textField->setEnabled(enabled);
}

bool F2TextField::isEnabled() const { return m_textField && m_textField->isEnabled(); }

// A field put in later through `setTextField` does not receive this delegate until `setDelegate`
// is called again.
void F2TextField::setDelegate(const std::shared_ptr<F2TextFieldDelegate>& delegate) {
    m_delegate = delegate;
    if (m_textField) m_textField->setDelegate(delegate);
}

// Forwarded because the inner field, not this view, is what becomes first responder.
bool F2TextField::resignFirstResponder() { return m_textField && m_textField->resignFirstResponder(); }

void F2TextField::addClearButtonForTextField() {
    if (!m_textField) return;
    // The field holds the button and the button its handler, so a strong capture would form a
    // cycle and keep this view alive for good.
    std::weak_ptr<F2TextField> weakSelf = std::static_pointer_cast<F2TextField>(shared_from_this());
    m_textField->setRightView(UIButtonLoginCustomizations::createInputClearButtonWithTarget([weakSelf] {
        if (auto self = weakSelf.lock()) self->inputClearButtonPressed();
    }));
    m_textField->setRightViewMode(platform::ui::TextFieldViewMode::Always);
}

void F2TextField::removeClearButtonForTextField() {
    if (m_textField) m_textField->setRightView(nullptr);
}

void F2TextField::inputClearButtonPressed() {
    if (m_textField) {
        m_textField->setText("");
        m_textField->becomeFirstResponder();
    }
    // Told last, so the delegate finds the text already empty; it is told even when there is no
    // inner field.
    if (auto delegate = m_delegate.lock()) delegate->textFieldDidClear(*this);
}
