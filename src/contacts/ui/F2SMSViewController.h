#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MessageComposeViewController.h"
#include "src/uihelpers/PhoneNumber/F2SMSComposer.h"

// The text-message composer that closes itself: whatever the result, its presenter dismisses it.
class F2SMSViewController : public platform::ui::MessageComposeViewController,
                            public platform::ui::MessageComposeViewControllerDelegate {
public:
    static std::shared_ptr<F2SMSViewController> create();

    void messageComposeViewControllerDidFinish(platform::ui::MessageComposeViewController& controller,
                                               platform::ui::MessageComposeResult result) override;
};

// What the phone-number handler uses to make the text-message screen.
class F2SMSViewControllerComposer : public F2SMSComposer {
public:
    std::shared_ptr<platform::ui::ViewController> smsViewController(const std::vector<std::string>& recipients) override;
};
