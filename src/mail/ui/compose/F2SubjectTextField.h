/*
 * Adds one thing to the themed text field: an override of becomeFirstResponder that reports to a
 * header given at construction and fixed from then on.
 */
#pragma once

#include <memory>

#include "src/theme/F2ThemedInput/F2ThemeTextField.h"

class F2ExpandableViewDelegate;

// The compose header's subject line: tells the header when it takes the focus.
class F2SubjectTextField : public F2ThemeTextField {
public:
    static std::shared_ptr<F2SubjectTextField> initWithFrame(const platform::ui::Rect& frame,
                                                             std::weak_ptr<F2ExpandableViewDelegate> messageHeaderView);
    F2SubjectTextField(const platform::ui::Rect& frame, std::weak_ptr<F2ExpandableViewDelegate> messageHeaderView)
        : F2ThemeTextField(frame), m_messageHeaderView(std::move(messageHeaderView)) {}
    bool becomeFirstResponder() override;

private:
    // Weak, so the field does not keep the header alive.
    std::weak_ptr<F2ExpandableViewDelegate> m_messageHeaderView;
};
