/*
 * Builds the subject line and passes a won focus on to the header, which is held weakly, so the
 * field works on without one.
 */
#include "src/mail/ui/compose/F2SubjectTextField.h"

#include "src/mail/ui/F2ExpandableViewDelegate.h"

std::shared_ptr<F2SubjectTextField> F2SubjectTextField::initWithFrame(const platform::ui::Rect& frame,
                                                                      std::weak_ptr<F2ExpandableViewDelegate> messageHeaderView) {
    return std::make_shared<F2SubjectTextField>(frame, std::move(messageHeaderView));
}

bool F2SubjectTextField::becomeFirstResponder() {
    const bool became = F2ThemeTextField::becomeFirstResponder();
    // A refused focus is returned without telling the header.
    if (became) {
        if (const auto header = m_messageHeaderView.lock()) header->viewBecameFirstResponder(*this);
    }
    return became;
}
