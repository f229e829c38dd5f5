#pragma once

#include <memory>

#include "platform/app/Device.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ThemeTextView;

// The service's privacy notice as plain text, its addresses tappable; "Done" closes it.
class F2PrivacyNoticeViewController : public F2ViewController {
public:
    static constexpr const char* kTitle = "Privacy Notice";
    // The notice's wording (begins with the title line and the revision date).
    static const char* const kNotice;

    static std::shared_ptr<F2PrivacyNoticeViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2PrivacyNoticeViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2PrivacyNoticeViewController() override;

    const std::shared_ptr<F2ThemeTextView>& textView() const { return textView_; }
    void onDoneClickUp();

    void loadView() override;
    void viewDidLoad() override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    std::shared_ptr<F2ThemeTextView> textView_;
};
