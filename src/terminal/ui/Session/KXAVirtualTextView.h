#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TextField.h"

// The session's hidden input: typing goes to the host through the field's delegate, and the keys
// that would move its caret (the arrows, the line's start and end, with or without Shift) go to
// `caretMoved` instead, for the host's own caret. It never moves a caret of its own.
class KXAVirtualTextView : public platform::ui::TextField {
public:
    using CaretMoved = std::function<void(platform::ui::CaretMove move, bool extend)>;

    static std::shared_ptr<KXAVirtualTextView> create(const platform::ui::Rect& frame);
    explicit KXAVirtualTextView(const platform::ui::Rect& frame) : TextField(frame) {}

    void setCaretMoved(CaretMoved handler) { m_caretMoved = std::move(handler); }

    bool moveCaret(platform::ui::CaretMove move, bool extend) override;

private:
    CaretMoved m_caretMoved;
};
