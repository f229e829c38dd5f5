/*
 * Declares the text view version of the compose body, one object that serves as the screen's body,
 * the text view's delegate and a keyboard listener. The last two roles need a shared pointer to
 * the object, so instances come from init. It shares ownership of the text view but refers to the
 * screen weakly.
 */
#pragma once

#include <memory>

#include "platform/ui/TextViewDelegate.h"
#include "src/mail/ui/compose/F2MessageComposeBody.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2TextView;

// The plain-text body editor: a themed text view that carries the compose header above its text,
// follows the keyboard and keeps the caret in view while the user types. Main thread.
class F2MessageComposeBodyTextViewAdapter : public F2MessageComposeBody,
                                            public platform::ui::TextViewDelegate,
                                            public KXKeyboardEventCallbacks,
                                            public std::enable_shared_from_this<F2MessageComposeBodyTextViewAdapter> {
public:
    // The layout for systems before 7 writes this distance as a plain 7 in the constructor and in
    // setHeaderView, so a change has to be made in those places too.
    static constexpr double kF2TextViewMargin = 7.0;

    static std::shared_ptr<F2MessageComposeBodyTextViewAdapter> init(const platform::ui::Rect& frame, float fontSize,
                                                                     std::weak_ptr<F2MessageComposeBodyDelegate> delegate);
    // Public because std::make_shared has to reach it; init is the way to a working object.
    F2MessageComposeBodyTextViewAdapter(const platform::ui::Rect& frame, float fontSize,
                                        std::weak_ptr<F2MessageComposeBodyDelegate> delegate);
    ~F2MessageComposeBodyTextViewAdapter() override;

    void setHeaderSize(platform::ui::Size size) override;
    void setSelectedRange(platform::text::Range range) override;
    std::shared_ptr<platform::ui::View> uiResponder() const override;
    void becomeFirstResponder() override;
    // A plain-text body has no use for the original's HTML form; the call does nothing here, and
    // the quote arrives through setText.
    void setHtmlMessageCompose(const platform::Value& original) override { (void)original; }
    std::shared_ptr<platform::ui::View> view() const override;
    std::optional<std::string> text() const override;
    void setText(const std::string& text) override;
    // Null once the delegate is gone, so callers test the result.
    std::shared_ptr<F2MessageComposeBodyDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MessageComposeBodyDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::ui::View> headerView() const override;
    void setHeaderView(const std::shared_ptr<platform::ui::View>& header) override;
    platform::text::Range selectedRange() const override;
    double height() const override;
    void setHeight(double height) override;
    double top() const override;

    const std::shared_ptr<F2TextView>& textView() const { return textView_; }

    void didBeginEditing(platform::ui::TextView& textView) override;
    void didChange(platform::ui::TextView& textView) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    // Weak because the compose screen owns the body and is its delegate; a strong pointer would
    // close a cycle.
    std::weak_ptr<F2MessageComposeBodyDelegate> delegate_;
    std::shared_ptr<F2TextView> textView_;
    // True once init has subscribed to the keyboard; read by the destructor.
    bool subscribed_ = false;
};
