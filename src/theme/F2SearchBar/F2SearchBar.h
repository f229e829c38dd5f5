#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"
#include "src/theme/F2SearchBar/F2SearchBarTextFieldDelegate.h"

namespace platform::ui {
class Button;
class Color;
}
class F2SearchBarDelegate;
class F2SearchBarTextField;

enum F2SearchBarStyle : unsigned {
    F2SearchBarStyleBar = 0,    // a full-width dark strip with an inset container
    F2SearchBarStyleField = 1,  // transparent, the container fills it (for a bar or a header)
};

// The application's search bar: a rounded query field, a "Cancel" button that slides in from the
// right edge when the owner asks for it, and a clear button inside the field while it is edited
// and holds text. Reports to its F2SearchBarDelegate; setting the text in code reports nothing.
// Main thread only.
class F2SearchBar : public platform::ui::View,
                    public platform::ui::TextFieldDelegate,
                    public F2SearchBarTextFieldDelegate {
public:
    static std::shared_ptr<F2SearchBar> create(unsigned style, const platform::ui::Rect& frame);
    // 320 × 44 for the bar style, 320 × 26 for any other.
    static std::shared_ptr<F2SearchBar> create(unsigned style);
    // The field style.
    static std::shared_ptr<F2SearchBar> create(const platform::ui::Rect& frame);
    static std::shared_ptr<F2SearchBar> searchBar();
    static std::shared_ptr<F2SearchBar> searchField();

    F2SearchBar(unsigned style, const platform::ui::Rect& frame);
    ~F2SearchBar() override;

    unsigned style() const { return m_style; }
    std::shared_ptr<F2SearchBarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2SearchBarDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<platform::ui::View>& containerView() const { return m_containerView; }
    const std::shared_ptr<F2SearchBarTextField>& textField() const { return m_textField; }
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return m_cancelButton; }
    const std::shared_ptr<platform::ui::Button>& inputClearButton() const { return m_inputClearButton; }
    double cancelButtonAnimationDuration() const { return m_cancelButtonAnimationDuration; }
    void setCancelButtonAnimationDuration(double seconds) { m_cancelButtonAnimationDuration = seconds; }

    std::string text() const;
    void setText(const std::string& text);
    std::string placeholderText() const;
    void setPlaceholderText(const std::string& text);
    bool clearsOnBeginEditing() const;
    void setClearsOnBeginEditing(bool clears);
    void setReturnKeyType(platform::ui::ReturnKeyType type);
    platform::ui::TextAutocapitalizationType autocapitalizationType() const;
    void setAutocapitalizationType(platform::ui::TextAutocapitalizationType type);
    void textColour(const platform::ui::Color& colour);
    bool enablesReturnKeyAutomatically() const { return m_enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool enables);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool showCancelButton() const { return m_showCancel; }
    void setShowCancelButton(bool show, bool animated);
    void setShowCancelButton(bool show) { setShowCancelButton(show, false); }

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool canResignFirstResponder() const override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const;

    // A touch on the bar's own area goes to the field left of the cancel button, to the button
    // right of its left edge.
    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;
    void layoutSubviews() override;

    // Frames within the container.
    platform::ui::Rect frameForTextFieldWithCancelButtonVisible(bool visible) const;
    platform::ui::Rect frameForCancelButtonVisible(bool visible) const;

    void showInputClearButtonForTextField(const std::shared_ptr<F2SearchBarTextField>& field);
    void hideInputClearButton();
    void setupAccessibilityLabels();

    // The field's events.
    bool shouldBeginEditing(platform::ui::TextField& field) override;
    void didBeginEditing(platform::ui::TextField& field) override;
    bool shouldEndEditing(platform::ui::TextField& field) override;
    void didEndEditing(platform::ui::TextField& field) override;
    bool shouldChangeCharacters(platform::ui::TextField& field, platform::text::Range range,
                                const std::string& replacement) override;
    void textFieldDidChange();
    void textFieldSearchButtonPressed();
    void cancelButtonPressed();
    void inputClearButtonPressed();
    void textFieldDidChangeToStyle(F2SearchBarTextField& field, unsigned style) override;

private:
    void setup();
    double centred(double own) const;

    bool m_showCancel = false;
    unsigned m_style = F2SearchBarStyleBar;
    std::shared_ptr<platform::ui::View> m_containerView;
    bool m_enabled = false;
    bool m_enablesReturnKeyAutomatically = false;
    std::weak_ptr<F2SearchBarDelegate> m_delegate;
    std::shared_ptr<F2SearchBarTextField> m_textField;
    std::shared_ptr<platform::ui::Button> m_cancelButton;
    std::shared_ptr<platform::ui::Button> m_inputClearButton;
    double m_cancelButtonAnimationDuration = 0;
};
