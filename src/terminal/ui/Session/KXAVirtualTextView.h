#pragma once

#include <memory>

#include "platform/ui/TextView.h"

// The session's hidden input: one line of text that is never shown. Its delegate (the keyboard
// manager) turns every change of its text and every move of its caret into keys for the host, so
// the caret keys move its caret on its one line: left and right by one, up to the line's start,
// down to its end, with Shift selecting from the caret.
class KXAVirtualTextView : public platform::ui::TextView {
public:
    static std::shared_ptr<KXAVirtualTextView> create(const platform::ui::Rect& frame);
    explicit KXAVirtualTextView(const platform::ui::Rect& frame) : TextView(frame) {}

    bool moveCaret(platform::ui::CaretMove move, bool extend) override;
};
