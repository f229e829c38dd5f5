#pragma once

#include <memory>

#include "src/theme/F2ThemedInput/F2ThemeTextView.h"

// What the hidden text view tells while a token of the invitee field is marked.
class F2DummyTextViewProtocol {
public:
    virtual ~F2DummyTextViewProtocol() = default;
    virtual void didPressBackspace() = 0;
};

// Holds the keyboard while a token is marked, so the keyboard stays up: a backspace goes to its
// dummy delegate, typed text is not taken.
class F2DummyTextView : public F2ThemeTextView {
public:
    explicit F2DummyTextView(const platform::ui::Rect& frame = {}) : F2ThemeTextView(frame) {}
    void setDummyDelegate(std::weak_ptr<F2DummyTextViewProtocol> delegate) { dummyDelegate_ = std::move(delegate); }
    bool deleteBackward() override;
    bool insertText(const std::string& text) override {
        (void)text;
        return false;
    }

private:
    std::weak_ptr<F2DummyTextViewProtocol> dummyDelegate_;
};
