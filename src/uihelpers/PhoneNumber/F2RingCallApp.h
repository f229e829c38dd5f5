#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// What the People app offers for calls placed through the office phone system. The People app
// derives from this beside F2App; the phone-number handler finds it as the app named
// kF2AppNamePeople of the user context.
class F2RingCallApp {
public:
    virtual ~F2RingCallApp() = default;
    virtual bool isPrivilegedForRingCall() const = 0;
    // The call screen that dials `number` for the application named `appName`.
    virtual std::shared_ptr<platform::ui::ViewController> ringCallViewController(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& number, const std::string& appName) = 0;
};
