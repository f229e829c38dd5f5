/*
 * Keeps one shared keyboard state and turns show, hide and interface turns into notifications.
 * Each transition bumps the generation and updates the state, posts its "will" notifications
 * synchronously, then schedules the "did" ones on the main run loop tagged with that generation.
 * Frames are computed from the screen's current bounds and orientation when asked for; only the
 * last shown frame is stored, for the turn to start from.
 */
#include "platform/ui/Keyboard.h"

#include <cstdint>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

struct KeyboardState {
    bool visible = false;
    bool hardware = false;
    bool shift = false;
    // Weak, so the keyboard doesn't keep a text input alive; once the input is gone, lock() gives
    // null and the keyboard counts as having no responder.
    std::weak_ptr<Responder> responder;
    Rect shownFrame;  // the frame the last show posted
    // Bumped by every show and hide: a delayed "did" notification of an older one is dropped.
    std::uint64_t generation = 0;
};

KeyboardState& keyboardState() {
    static KeyboardState state;
    return state;
}

// On a portrait phone screen of 375 by 667 this is (0, 451, 375, 216), since 667 - 216 = 451. The
// hidden frame has the same size but starts at y = 667, just below the screen.
Rect keyboardShownFrame() {
    Rect screen = Screen::main().bounds();
    Size size = Keyboard::size();
    return Rect(0, screen.height() - size.height, screen.width(), size.height);
}

Rect keyboardHiddenFrame() {
    Rect screen = Screen::main().bounds();
    Size size = Keyboard::size();
    return Rect(0, screen.height(), screen.width(), size.height);
}

Value keyboardUserInfo(const Rect& begin, const Rect& end) {
    return Value::dictionary({{Keyboard::kFrameBeginUserInfoKey, Keyboard::valueWithRect(begin)},
                              {Keyboard::kFrameEndUserInfoKey, Keyboard::valueWithRect(end)},
                              {Keyboard::kAnimationDurationUserInfoKey, Keyboard::kAnimationDuration},
                              {Keyboard::kAnimationCurveUserInfoKey, Keyboard::kAnimationCurve}});
}

// Posts the "did" notifications when the keyboard's animation would end, unless a newer show or
// hide came first.
void keyboardPostLater(std::uint64_t generation, std::vector<const char*> names, Value userInfo) {
    double delay = Animation::mode() == Animation::Mode::Timed ? Keyboard::kAnimationDuration : 0;
    // The names are kept as bare pointers until the delay is over, which works because they point
    // to string constants that live as long as the program.
    RunLoop::main().performAfter(delay, [generation, names = std::move(names), userInfo = std::move(userInfo)] {
        // If a show is generation 1 and a hide follows before the delay ends, the counter is 2
        // when the show's callback runs, so it posts nothing.
        if (keyboardState().generation != generation) return;
        for (const char* name : names) NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
    });
}

}  // namespace

void Keyboard::show(const std::shared_ptr<Responder>& responder) {
    auto& state = keyboardState();
    // Bumped before the hardware check, so even a show that brings nothing up drops the "did"
    // notifications still pending from earlier transitions.
    std::uint64_t generation = ++state.generation;
    state.responder = responder;
    // The hardware keyboard types for the responder; nothing comes up.
    if (state.hardware) return;
    auto& center = NotificationCenter::defaultCenter();
    Rect end = keyboardShownFrame();
    state.shownFrame = end;
    // Already up for another input: begin and end are the same frame, and no frame-change
    // notifications are posted because nothing moves.
    if (state.visible) {
        Value info = keyboardUserInfo(end, end);
        center.post(kWillShowNotification, nullptr, info);
        keyboardPostLater(generation, {kDidShowNotification}, info);
        return;
    }
    // Set before posting, so an observer that asks isVisible() or frame() while handling the
    // notification gets the new state.
    state.visible = true;
    Value info = keyboardUserInfo(keyboardHiddenFrame(), end);
    center.post(kWillChangeFrameNotification, nullptr, info);
    center.post(kWillShowNotification, nullptr, info);
    keyboardPostLater(generation, {kDidShowNotification, kDidChangeFrameNotification}, info);
}

void Keyboard::hide() {
    auto& state = keyboardState();
    // Nothing to take down, so only the responder is forgotten. The generation stays as it is,
    // which lets a previous hide's pending "did" notifications still arrive.
    if (!state.visible) {
        state.responder.reset();
        return;
    }
    std::uint64_t generation = ++state.generation;
    state.visible = false;
    state.responder.reset();
    Value info = keyboardUserInfo(keyboardShownFrame(), keyboardHiddenFrame());
    auto& center = NotificationCenter::defaultCenter();
    center.post(kWillChangeFrameNotification, nullptr, info);
    center.post(kWillHideNotification, nullptr, info);
    keyboardPostLater(generation, {kDidHideNotification, kDidChangeFrameNotification}, info);
}

void Keyboard::hide(const Responder* responder) {
    auto current = keyboardState().responder.lock();
    // Only a different, living responder blocks the hide. When focus passes from A to B and B has
    // already called show, A's late hide must not take B's keyboard down. With no responder, or
    // one that has been destroyed, the hide goes ahead.
    if (current && current.get() != responder) return;
    hide();
}

void Keyboard::interfaceDidTurn() {
    auto& state = keyboardState();
    if (!state.visible || state.hardware) return;
    std::uint64_t generation = ++state.generation;
    // The stored frame is needed here because the screen already has its turned size. Turning a
    // 375 by 667 phone to landscape begins at (0, 451, 375, 216) and ends at (0, 213, 667, 162).
    const Rect begin = state.shownFrame;
    state.shownFrame = keyboardShownFrame();
    Value info = keyboardUserInfo(begin, state.shownFrame);
    auto& center = NotificationCenter::defaultCenter();
    center.post(kWillChangeFrameNotification, nullptr, info);
    center.post(kWillShowNotification, nullptr, info);
    keyboardPostLater(generation, {kDidShowNotification, kDidChangeFrameNotification}, info);
}

bool Keyboard::isVisible() { return keyboardState().visible; }

std::shared_ptr<Responder> Keyboard::responder() { return keyboardState().responder.lock(); }

Rect Keyboard::frame() { return keyboardState().visible ? keyboardShownFrame() : keyboardHiddenFrame(); }

Size Keyboard::size() {
    bool landscape = isLandscape(Screen::main().interfaceOrientation());
    double width = Screen::main().bounds().width();
    if (Device::current().idiom() == Device::Idiom::Pad) return {width, landscape ? 352.0 : 264.0};
    return {width, landscape ? 162.0 : 216.0};
}

Value Keyboard::valueWithRect(const Rect& rect) {
    return Value::dictionary({{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}});
}

Rect Keyboard::rectFromValue(const Value& value) {
    return Rect(value["x"].doubleValue(), value["y"].doubleValue(), value["width"].doubleValue(), value["height"].doubleValue());
}

void Keyboard::setHardwareKeyboardAttached(bool attached) {
    auto& state = keyboardState();
    if (state.hardware == attached) return;
    if (attached) {
        // The on-screen keyboard goes; its responder keeps the focus.
        auto responder = state.responder.lock();
        // hide() clears the responder, so the copy locked beforehand is put back afterwards;
        // without it, detaching the hardware keyboard would find nobody to show for.
        hide();
        state.responder = responder;
        state.hardware = true;
    } else {
        // Cleared before show(), which returns early while the flag is set.
        state.hardware = false;
        if (auto responder = state.responder.lock(); responder && responder->isFirstResponder()) show(responder);
    }
    NotificationCenter::defaultCenter().post(kHardwareKeyboardDidChangeNotification, nullptr, Value());
}

bool Keyboard::isHardwareKeyboardAttached() { return keyboardState().hardware; }

void Keyboard::setShiftEngaged(bool engaged) { keyboardState().shift = engaged; }

bool Keyboard::isShiftEngaged() { return keyboardState().shift; }

void Keyboard::resetForTesting() {
    auto& state = keyboardState();
    state.visible = false;
    state.hardware = false;
    state.shift = false;
    state.responder.reset();
    // Callbacks scheduled before the reset see a newer generation and stay silent, so they can't
    // leak into the next test.
    ++state.generation;
}

}  // namespace platform::ui
