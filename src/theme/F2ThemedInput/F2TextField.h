#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2ThemeTextField;
class F2TextFieldDelegate;

// A padded text field in a rounded dark container, with a clear button while enabled.
class F2TextField : public platform::ui::View {
public:
    static std::shared_ptr<F2TextField> create(const platform::ui::Rect& frame = {});
    explicit F2TextField(const platform::ui::Rect& frame = {});

    const std::shared_ptr<F2ThemeTextField>& textField() const { return m_textField; }
    // Plain setters: the new field or container takes the old one's place in the layout, but is
    // not added to the view (the caller places it), and the old one stays where it is.
    void setTextField(std::shared_ptr<F2ThemeTextField> textField) { m_textField = std::move(textField); }
    const std::shared_ptr<platform::ui::View>& containerView() const { return m_containerView; }
    void setContainerView(std::shared_ptr<platform::ui::View> containerView) { m_containerView = std::move(containerView); }
    int padding() const { return m_padding; }
    void setPadding(int padding);

    // Enabled: the clear button is shown; disabled: it is removed.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Kept weakly, and made the inner field's delegate too.
    void setDelegate(const std::shared_ptr<F2TextFieldDelegate>& delegate);
    std::shared_ptr<F2TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    bool resignFirstResponder() override;

    void addClearButtonForTextField();
    void removeClearButtonForTextField();
    // Empties the field, makes it first responder, then tells the delegate.
    void inputClearButtonPressed();

    void layoutSubviews() override;

private:
    void setUp();

    std::shared_ptr<F2ThemeTextField> m_textField;
    std::shared_ptr<platform::ui::View> m_containerView;
    std::weak_ptr<F2TextFieldDelegate> m_delegate;
    int m_padding = 10;
    bool m_setUp = false;
};
