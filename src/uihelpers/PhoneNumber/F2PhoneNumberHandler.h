#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Url;
}
class F2AlertView;
class F2Segue;
class F2SMSComposer;
class F2UserContext;

// Turns a phone number the user tapped into an action: a call through the device, a text
// message, or a call through the office phone system (offered only with a user context whose
// People app is privileged for it). Class methods only; main thread.
class F2PhoneNumberHandler {
public:
    // The characters a cleaned number keeps.
    static constexpr const char* kAllowedCharacters = "0123456789-()+*#";
    // The application name the office-phone call screen is given.
    static constexpr const char* kRingAppName = "VEVOVU";

    F2PhoneNumberHandler() = delete;

    // The choice dialog shown, or null when the device offers no way to call (then the
    // "Can't call" alert is shown instead).
    static std::shared_ptr<F2AlertView> callPhoneNumber(const std::string& number);
    static std::shared_ptr<F2AlertView> callPhoneNumber(const std::string& number, bool withSMS);
    static std::shared_ptr<F2AlertView> callPhoneNumber(const std::string& number, bool withSMS,
                                                        const std::shared_ptr<F2UserContext>& viaKestrolan);
    // For a number taken from a mail message: the in-house pattern also qualifies for the office phone.
    static std::shared_ptr<F2AlertView> callPhoneNumberMsg(const std::string& number, bool withSMS,
                                                           const std::shared_ptr<F2UserContext>& viaKestrolan);
    static std::shared_ptr<F2AlertView> callPhoneNumberBase(const std::string& number, bool withSMS,
                                                            const std::shared_ptr<F2UserContext>& viaKestrolan,
                                                            bool fromMsg);

    // Opens the office-phone call screen for `number`, unchanged, from the segue's source.
    static std::shared_ptr<F2Segue> segueForPhoneNumber(const std::string& number);

    static bool canHandlePhoneNumber(const std::string& number);
    static bool canHandlePhoneNumber(const std::string& number, bool withSMS);
    static bool canHandlePhoneNumber(const std::string& number, bool withSMS,
                                     const std::shared_ptr<F2UserContext>& userContext);

    static std::string cleanPhoneString(const std::string& number);
    // "tel:" and the cleaned number, or none when that is not a URL.
    static std::optional<platform::Url> cleanPhoneURL(const std::string& number);
    static bool phoneNumberCompatableWithRing(const std::string& cleaned);
    static bool phoneNumberCompatibleWithRingFromMsg(const std::string& cleaned);

    // The maker of text-message screens (none: "SMS" opens nothing).
    static void setSMSComposer(std::shared_ptr<F2SMSComposer> composer);
    static std::shared_ptr<F2SMSComposer> smsComposer();
};
