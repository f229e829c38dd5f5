/*
 * Declares a toast that shares ownership of its view and remembers the button action it must
 * detach on destruction.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/theme/Toast/F2ToastNotification.h"

class F2BasicToastView;

// The generic toast: a text and a close button that dismisses it.
class F2BasicToastNotification : public F2ToastNotification {
public:
    static std::shared_ptr<F2BasicToastNotification> create();
    ~F2BasicToastNotification() override;

    std::shared_ptr<platform::ui::View> toastView() override;
    void setText(const std::string& text);
    void closeButtonPressed() { dismiss(); }
    // Null when the layout could not be loaded.
    const std::shared_ptr<F2BasicToastView>& basicToastView() const { return m_basicToastView; }

private:
    std::shared_ptr<F2BasicToastView> m_basicToastView;
    // Zero means no action was attached, and the destructor then removes nothing.
    uint64_t m_closeActionId = 0;
};
