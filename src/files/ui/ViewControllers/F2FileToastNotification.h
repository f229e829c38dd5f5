#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/theme/Toast/F2ToastNotification.h"

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui
class F2FileToastNotificationPhone;

// How an upload into the File app ended; a touch opens the File app. The phone's toast shows the
// title and the file's name, the pad's a one-line button with the title. Shown three seconds.
class F2FileToastNotification : public F2ToastNotification {
public:
    static std::shared_ptr<F2FileToastNotification> create(std::shared_ptr<F2Segue> segue);

    std::shared_ptr<platform::ui::View> toastView() override;
    float preferredDurationInSeconds() const override { return 3.0f; }
    std::optional<std::string> toastTitle() const override;
    std::shared_ptr<F2Segue> toastSegue() const override { return m_segue; }

    void setTitle(const std::string& title);
    // Phone only: the pad's toast has no body.
    void setBodyText(const std::string& text);
    void toastPressed();
    void closeButtonPressed() { dismiss(); }

    const std::shared_ptr<F2FileToastNotificationPhone>& phoneView() const { return m_phoneView; }
    const std::shared_ptr<platform::ui::Button>& padButton() const { return m_padButton; }

private:
    std::shared_ptr<F2FileToastNotificationPhone> m_phoneView;
    std::shared_ptr<platform::ui::Button> m_padButton;
    std::shared_ptr<F2Segue> m_segue;
};
