/*
 * Cleans a phone number, works out which ways of contacting it are possible, and offers those in a
 * dialog. The public call variants end in callPhoneNumberBase, which tests the device for calls
 * and text messages and the user context for office calls. Screens chosen in the dialog are
 * presented later from the main queue, so their blocks carry copies of what they need. A segue
 * offers the office call screen without the dialog and shares its presenting code.
 */
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

#include <functional>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Url.h"
#include "platform/app/TextMessaging.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/uihelpers/PhoneNumber/F2RingCallApp.h"
#include "src/uihelpers/PhoneNumber/F2SMSComposer.h"

namespace {

// One composer for the whole process, null until one is installed. Returning a reference lets the
// setter assign through it.
std::shared_ptr<F2SMSComposer>& smsComposerSlot() {
    static std::shared_ptr<F2SMSComposer> composer;
    return composer;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The international form: one or more "+", a digit, then one or more digits or "-".
bool isInternationalForm(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == '+') ++i;
    // Rejects text without a leading "+", text made only of "+", and a "+" followed by something
    // other than a digit.
    if (i == 0 || i >= text.size() || !isDigit(text[i])) return false;
    ++i;
    // A single digit is not enough: "+4" fails here, while "+41" passes.
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]) && text[i] != '-') return false;
    }
    return true;
}

// The in-house form: an "8" followed by exactly six digits.
bool isInHouseForm(std::string_view text) {
    // Seven characters in all: the "8" and the six digits tested below.
    if (text.size() != 7 || text[0] != '8') return false;
    for (char c : text.substr(1)) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// Null without a user context, and also when its People app is missing or does not implement
// F2RingCallApp; callers treat these cases alike.
std::shared_ptr<F2RingCallApp> ringCallApp(const std::shared_ptr<F2UserContext>& userContext) {
    if (!userContext) return nullptr;
    return std::dynamic_pointer_cast<F2RingCallApp>(userContext->appWithName(kF2AppNamePeople));
}

bool privilegedForRingCall(const std::shared_ptr<F2UserContext>& userContext) {
    auto app = ringCallApp(userContext);
    return app && app->isPrivilegedForRingCall();
}

// Text messages need a phone, a caller that asked for them and a device able to send text now.
bool smsPossible(bool withSMS) {
    return platform::Device::current().idiom() == platform::Device::Idiom::Phone && withSMS &&
           platform::TextMessaging::canSendText();
}

bool callPossible(const std::optional<platform::Url>& url) {
    return url && platform::Application::shared().canOpenUrl(*url);
}

std::shared_ptr<platform::ui::ViewController> keyRootViewController() {
    auto window = platform::ui::Window::keyWindow();
    return window ? window->rootViewController() : nullptr;
}

// Runs `present` with the key window's root screen once the choice dialog has left: while its
// button's block runs, the dialog's own window is still the key one.
void presentFromKeyWindow(std::function<void(const std::shared_ptr<platform::ui::ViewController>&)> present) {
    // Queued on the main queue, so the key window is looked up when the block runs and not when
    // the button is tapped. Without a root screen at that time nothing is presented.
    platform::dispatch::Queue::main()->async([present = std::move(present)] {
        if (auto presenter = keyRootViewController()) present(presenter);
    });
}

void presentRingCall(const std::shared_ptr<platform::ui::ViewController>& presenter,
                     const std::shared_ptr<F2UserContext>& userContext, const std::string& number) {
    auto app = ringCallApp(userContext);
    // Both can be missing by now: the segue may have no source, and the dialog's user context may
    // have gone since it was shown. Nothing opens then.
    if (!presenter || !app) return;
    auto screen = app->ringCallViewController(userContext, number, F2PhoneNumberHandler::kRingAppName);
    if (!screen) return;
    auto navigation = F2ModalNavigationController::create(screen);
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    presenter->presentViewController(navigation, true);
}

}  // namespace

std::shared_ptr<F2AlertView> F2PhoneNumberHandler::callPhoneNumber(const std::string& number) {
    return callPhoneNumber(number, false);
}

std::shared_ptr<F2AlertView> F2PhoneNumberHandler::callPhoneNumber(const std::string& number, bool withSMS) {
    return callPhoneNumber(number, withSMS, nullptr);
}

std::shared_ptr<F2AlertView> F2PhoneNumberHandler::callPhoneNumber(const std::string& number, bool withSMS,
                                                                   const std::shared_ptr<F2UserContext>& viaKestrolan) {
    return callPhoneNumberBase(number, withSMS, viaKestrolan, false);
}

std::shared_ptr<F2AlertView> F2PhoneNumberHandler::callPhoneNumberMsg(const std::string& number, bool withSMS,
                                                                      const std::shared_ptr<F2UserContext>& viaKestrolan) {
    return callPhoneNumberBase(number, withSMS, viaKestrolan, true);
}

std::shared_ptr<F2AlertView> F2PhoneNumberHandler::callPhoneNumberBase(const std::string& number, bool withSMS,
                                                                       const std::shared_ptr<F2UserContext>& viaKestrolan,
                                                                       bool fromMsg) {
    const std::string cleaned = cleanPhoneString(number);
    const auto url = cleanPhoneURL(number);
    const bool canSMS = smsPossible(withSMS);
    const bool canCall = callPossible(url);
    bool canRing = false;
    if (privilegedForRingCall(viaKestrolan)) {
        // The in-house form counts only for numbers from a message: "8-123-456" gets the office
        // button through callPhoneNumberMsg but not through callPhoneNumber.
        canRing = phoneNumberCompatableWithRing(cleaned) || (fromMsg && phoneNumberCompatibleWithRingFromMsg(cleaned));
    }

    if (!canSMS && !canCall && !canRing) {
        // This alert is not returned, so a null result tells the caller that no choice was
        // offered.
        F2AlertView::showTitle("Can't call", "Sorry but your device does not allow phone calls", "OK", [] {});
        return nullptr;
    }

    auto alert = F2AlertView::create("Contact", cleaned);
    if (canCall) {
        // canCall implies that the URL exists, so the copy held by the block can be dereferenced.
        alert->addButtonWithTitle("Call", [url] { KestrolanUIApplication::sharedApplication().openURL(*url); });
    }
    if (canSMS) {
        alert->addButtonWithTitle("SMS", [cleaned] {
            presentFromKeyWindow([cleaned](const std::shared_ptr<platform::ui::ViewController>& presenter) {
                // Looked up when the screen is due, so a composer installed or removed while the
                // dialog is open takes effect.
                auto composer = smsComposer();
                if (!composer) return;
                if (auto screen = composer->smsViewController({cleaned})) presenter->presentViewController(screen, true);
            });
        });
    }
    if (canRing) {
        // Held weakly so that an open dialog does not keep the user context alive. If the context
        // is gone by the time of the tap, lock() gives null and presentRingCall opens nothing.
        std::weak_ptr<F2UserContext> weakContext = viaKestrolan;
        alert->addButtonWithTitle("Via Kestrolan", [weakContext, cleaned] {
            presentFromKeyWindow([weakContext, cleaned](const std::shared_ptr<platform::ui::ViewController>& presenter) {
                presentRingCall(presenter, weakContext.lock(), cleaned);
            });
        });
    }
    alert->addButtonWithTitle("Cancel", [] {});
    alert->show();
    return alert;
}

// The block holds its own copy of the number, since the segue is performed after this method has
// returned.
std::shared_ptr<F2Segue> F2PhoneNumberHandler::segueForPhoneNumber(const std::string& number) {
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(false);
    segue->setRequiresAppStack(false);
    segue->setPerform([number](F2Segue& performed) {
        // A stack that has been set up already shows the People app itself.
        if (performed.appStack() && performed.appStack()->state() != 0) return;
        presentRingCall(performed.source(), performed.userContext(), number);
    });
    return segue;
}

bool F2PhoneNumberHandler::canHandlePhoneNumber(const std::string& number) {
    return callPossible(cleanPhoneURL(number));
}

// True if either way works, so a device that cannot call still qualifies when it can send text and
// `withSMS` is set.
bool F2PhoneNumberHandler::canHandlePhoneNumber(const std::string& number, bool withSMS) {
    return canHandlePhoneNumber(number) || smsPossible(withSMS);
}

bool F2PhoneNumberHandler::canHandlePhoneNumber(const std::string& number, bool withSMS,
                                                const std::shared_ptr<F2UserContext>& userContext) {
    // The device's own means are tried first; the user context is consulted only when they fail,
    // and it may be null.
    if (canHandlePhoneNumber(number, withSMS)) return true;
    return privilegedForRingCall(userContext) && phoneNumberCompatableWithRing(cleanPhoneString(number));
}

std::string F2PhoneNumberHandler::cleanPhoneString(const std::string& number) {
    const std::string_view allowed = kAllowedCharacters;
    std::string cleaned;
    cleaned.reserve(number.size());
    for (char c : number) {
        // Spaces become "-" before the filter, so they survive as separators, while other
        // characters outside the allowed set vanish: "+41 79.123" gives "+41-79123".
        if (c == ' ') c = '-';
        if (allowed.find(c) != std::string_view::npos) cleaned.push_back(c);
    }
    return cleaned;
}

std::optional<platform::Url> F2PhoneNumberHandler::cleanPhoneURL(const std::string& number) {
    return platform::Url::parse("tel:" + cleanPhoneString(number));
}

bool F2PhoneNumberHandler::phoneNumberCompatableWithRing(const std::string& cleaned) {
    std::string international = cleaned;
    // "00" is the dialled form of "+": "0041-79" is tested as "+41-79" and passes, while "044-123"
    // has no such prefix and fails. Only this local copy is changed; the caller's number keeps its
    // "00".
    if (international.starts_with("00")) international.replace(0, 2, "+");
    return isInternationalForm(international);
}

// Strips the punctuation a cleaned number may hold between digits, so "(8)123-456" is tested as
// "8123456". A "+", "*" or "#" stays in and makes the test fail.
bool F2PhoneNumberHandler::phoneNumberCompatibleWithRingFromMsg(const std::string& cleaned) {
    std::string digits;
    for (char c : cleaned) {
        if (c != '-' && c != ')' && c != '(') digits.push_back(c);
    }
    return isInHouseForm(digits);
}

// Replaces the earlier composer; null removes it.
void F2PhoneNumberHandler::setSMSComposer(std::shared_ptr<F2SMSComposer> composer) {
    smsComposerSlot() = std::move(composer);
}

std::shared_ptr<F2SMSComposer> F2PhoneNumberHandler::smsComposer() { return smsComposerSlot(); }
