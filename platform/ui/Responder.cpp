/*
 * Gives the default behaviour of the responder chain and of first responder status. Events are
 * handed along nextResponder() until an override keeps them or the chain ends. The status itself
 * is stored in the window, not here, so gaining, losing and testing it all go through the window's
 * firstResponder().
 */
#include "platform/ui/Responder.h"

#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/Window.h"

namespace platform::ui {

Responder::Responder() = default;
Responder::~Responder() = default;

std::shared_ptr<Responder> Responder::nextResponder() const { return nullptr; }

bool Responder::becomeFirstResponder() {
    platform::assertMainThread("Responder::becomeFirstResponder");
    if (!canBecomeFirstResponder()) return false;
    auto window = firstResponderWindow();
    if (!window) return false;
    auto current = window->firstResponder();
    // Already holding the status counts as success, and nothing is asked to resign.
    if (current.get() == this) return true;
    if (current) {
        if (!current->resignFirstResponder()) return false;
        // Resigning may have made someone else first responder; this one still takes over.
    }
    // shared_from_this() needs this object to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<Responder>(shared_from_this());
    window->setFirstResponder(self);
    return true;
}

namespace {

// A count rather than a flag: a forced resignation may set off another, and the end of the inner
// one must not end the outer one.
int responderForcedResignations = 0;  // forced resignations under way (the main thread's)

}  // namespace

bool Responder::resigningByForce() { return responderForcedResignations > 0; }

void Responder::forceResignFirstResponder() {
    auto self = std::static_pointer_cast<Responder>(shared_from_this());  // alive through the call
    ++responderForcedResignations;
    try {
        resignFirstResponder();
    } catch (...) {
        // Without this, an exception from an override would leave later ordinary resignations
        // treated as forced.
        --responderForcedResignations;
        throw;
    }
    --responderForcedResignations;
    // An override may have answered false or left out the base call, so the windows are cleared
    // here as well.
    for (const auto& window : Window::visibleWindows()) {
        if (window->firstResponder() == self) window->setFirstResponder(nullptr);
    }
    // Covers a window that is not in the visible list.
    if (auto window = firstResponderWindow(); window && window->firstResponder() == self) {
        window->setFirstResponder(nullptr);
    }
}

bool Responder::resignFirstResponder() {
    platform::assertMainThread("Responder::resignFirstResponder");
    // The order matters: while forced, canResignFirstResponder() is not even called.
    if (!resigningByForce() && !canResignFirstResponder()) return false;
    // The first responder may be in a window other than the present one (a view moved away).
    for (const auto& window : Window::visibleWindows()) {
        if (window->firstResponder().get() == this) window->setFirstResponder(nullptr);
    }
    // The loop above sees visible windows only; this reaches the responder's own window when it is
    // not among them.
    if (auto window = firstResponderWindow(); window && window->firstResponder().get() == this) {
        window->setFirstResponder(nullptr);
    }
    return true;
}

bool Responder::isFirstResponder() const {
    auto window = firstResponderWindow();
    // False without a window.
    return window && window->firstResponder().get() == this;
}

void Responder::touchesBegan(const TouchSet& touches, const Event* event) {
    // This and the handlers below pass the event on unchanged. An override that does not call the
    // base stops it there.
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}
void Responder::motionBegan(EventSubtype motion, const Event* event) {
    if (auto next = nextResponder()) next->motionBegan(motion, event);
}
void Responder::motionEnded(EventSubtype motion, const Event* event) {
    if (auto next = nextResponder()) next->motionEnded(motion, event);
}
void Responder::motionCancelled(EventSubtype motion, const Event* event) {
    if (auto next = nextResponder()) next->motionCancelled(motion, event);
}

}  // namespace platform::ui
