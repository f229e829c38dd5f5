#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace platform::remotedesktop {

class HelpFailedViewControllerDelegate {
public:
    virtual ~HelpFailedViewControllerDelegate() = default;
    // The person asked to try the help host again.
    virtual void checkHostDelegate() = 0;
};

// What the help shows while its host cannot be reached or gave nothing: a sentence and "Retry".
class HelpFailedViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kMessage = "Help is not available right now. Check your network connection and try again.";
    static std::shared_ptr<HelpFailedViewController> create();

    void setDelegate(std::weak_ptr<HelpFailedViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    void loadView() override;
    const std::shared_ptr<platform::ui::Button>& retryButton() const { return retry_; }

private:
    std::weak_ptr<HelpFailedViewControllerDelegate> delegate_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::Button> retry_;
};

}  // namespace platform::remotedesktop
