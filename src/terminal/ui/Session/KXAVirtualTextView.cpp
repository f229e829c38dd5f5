/*
 * Moves the caret or grows the selection while the view is being edited, treating the whole text
 * as a single line; false means only that no editing was under way.
 */
#include "src/terminal/ui/Session/KXAVirtualTextView.h"

#include "platform/text/Utf16.h"

namespace ui = platform::ui;

std::shared_ptr<KXAVirtualTextView> KXAVirtualTextView::create(const ui::Rect& frame) { return std::make_shared<KXAVirtualTextView>(frame); }

bool KXAVirtualTextView::moveCaret(ui::CaretMove move, bool extend) {
    if (!isEditing()) return false;
    const std::size_t length = platform::text::utf16Length(text());
    const auto selection = selectedRange();
    const std::size_t caret = selection.location;
    platform::text::Range next = selection;
    switch (move) {
        case ui::CaretMove::Left:
            // At the text's start the selection stays as it is, and the move still counts as
            // handled.
            if (caret == 0) return true;
            // Extending keeps the far end fixed: {3, 2} becomes {2, 3}; a plain move collapses it
            // to {2, 0}.
            next = extend ? platform::text::Range{caret - 1, selection.length + 1} : platform::text::Range{caret - 1, 0};
            break;
        case ui::CaretMove::Right: {
            const std::size_t end = caret + selection.length;
            if (end >= length) return true;
            next = extend ? platform::text::Range{caret, selection.length + 1} : platform::text::Range{end + 1, 0};
            break;
        }
        case ui::CaretMove::Up:
        case ui::CaretMove::LineStart: next = extend ? platform::text::Range{0, caret + selection.length} : platform::text::Range{0, 0}; break;
        case ui::CaretMove::Down:
        // With length 10, {3, 2} extends to {3, 7}, or collapses to {10, 0}.
        case ui::CaretMove::LineEnd: next = extend ? platform::text::Range{caret, length - caret} : platform::text::Range{length, 0}; break;
    }
    setSelectedRange(next);
    return true;
}
