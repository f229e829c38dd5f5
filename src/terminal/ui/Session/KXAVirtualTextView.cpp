#include "src/terminal/ui/Session/KXAVirtualTextView.h"

std::shared_ptr<KXAVirtualTextView> KXAVirtualTextView::create(const platform::ui::Rect& frame) {
    return std::make_shared<KXAVirtualTextView>(frame);
}

bool KXAVirtualTextView::moveCaret(platform::ui::CaretMove move, bool extend) {
    if (!isEditing() || !m_caretMoved) return false;
    m_caretMoved(move, extend);
    return true;
}
