#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Responder;

// The on-screen keyboard, as far as screens can see it: the text inputs call `show` when they
// become first responder and `hide` when they resign, and the keyboard posts the platform's
// notifications on the default centre (object: none) with the frames, the duration and the curve.
//
//  show, keyboard down: WillChangeFrame, WillShow at once; DidShow, DidChangeFrame when the
//      animation ends (kAnimationDuration of the platform clock in the timed animation mode, the
//      next turn of the main run loop in the immediate mode).
//  show, keyboard up (another field took over): WillShow now and DidShow later, same frame.
//  hide, keyboard up: WillChangeFrame, WillHide at once; DidHide, DidChangeFrame later.
//  A hide or show before the earlier one's "did" notifications came cancels those.
//  The interface turned, keyboard up: WillChangeFrame, WillShow at once with the turned frame
//      (the frame before the turn as the begin frame); DidShow, DidChangeFrame later.
//
// User info: kFrameBeginUserInfoKey and kFrameEndUserInfoKey (rectangles in screen coordinates,
// as dictionaries {x, y, width, height}; read them with rectFromValue), the duration in seconds
// and the curve (7, the keyboard's own curve, which animation options treat as linear). The
// keyboard is as wide as the screen and stands on its bottom edge: 216 points high on a phone in
// portrait, 162 in landscape; 264 and 352 on a pad.
//
// A hardware keyboard (a dock, or one paired over the air) stands in for the on-screen one: while
// it is attached a text input that becomes first responder takes the keystrokes but no keyboard
// comes up and nothing is posted. Attaching one while the on-screen keyboard is up hides it (the
// hide notifications); detaching it while a responder has the focus brings the on-screen keyboard
// up for it (the show notifications). Either change then posts kHardwareKeyboardDidChangeNotification.
//
// The on-screen Shift key's state is kept here too: engaged or not, as the person left it (a
// text input reads it to tell a shifted key from a plain one). Main thread only.
class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "KeyboardDidHideNotification";
    static constexpr const char* kWillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
    static constexpr const char* kDidChangeFrameNotification = "KeyboardDidChangeFrameNotification";
    static constexpr const char* kFrameBeginUserInfoKey = "KeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndUserInfoKey = "KeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationUserInfoKey = "KeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kAnimationCurveUserInfoKey = "KeyboardAnimationCurveUserInfoKey";
    static constexpr const char* kHardwareKeyboardDidChangeNotification = "KeyboardHardwareKeyboardDidChangeNotification";
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int kAnimationCurve = 7;

    Keyboard() = delete;

    static void show(const std::shared_ptr<Responder>& responder);
    // Hides the keyboard (of any responder).
    static void hide();
    // Hides it only when `responder` is the one it shows for.
    static void hide(const Responder* responder);
    // The interface has turned and its windows have their turned size (ApplicationWindows): a
    // keyboard that is up comes up again in the turned frame, as the device's does.
    static void interfaceDidTurn();
    static bool isVisible();
    static std::shared_ptr<Responder> responder();
    // The keyboard's frame in screen coordinates when up; below the screen's bottom edge when down.
    static Rect frame();
    static Size size();

    static void setHardwareKeyboardAttached(bool attached);
    static bool isHardwareKeyboardAttached();
    static void setShiftEngaged(bool engaged);
    static bool isShiftEngaged();

    static Value valueWithRect(const Rect& rect);
    static Rect rectFromValue(const Value& value);

    static void resetForTesting();
};

}  // namespace platform::ui
