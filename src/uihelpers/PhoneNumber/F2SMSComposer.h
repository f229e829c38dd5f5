#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ViewController;
}

// Makes the text-message screen for a list of recipients. The messaging feature installs one with
// F2PhoneNumberHandler::setSMSComposer.
class F2SMSComposer {
public:
    virtual ~F2SMSComposer() = default;
    virtual std::shared_ptr<platform::ui::ViewController> smsViewController(
        const std::vector<std::string>& recipients) = 0;
};
