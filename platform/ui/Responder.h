#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

class Event;
class Window;
enum class EventSubtype;

// Something that takes part in event handling: views, windows and view controllers. Touches not
// handled by a responder go to its next responder (view → its view controller, if any, else its
// superview; window → the application responder). Each window has one first responder at most
// (the text field being edited, as a rule). Main thread only.
class Responder : public Object {
public:
    ~Responder() override;

    // The next responder of the chain; null at its end.
    virtual std::shared_ptr<Responder> nextResponder() const;

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Becomes the first responder of its window (firstResponderWindow()): asks the present one to
    // resign first (a refusal keeps it and answers false). False when this cannot become first
    // responder or has no window. True when it already is. Overrides call the base and act on
    // its answer.
    virtual bool becomeFirstResponder();
    // Stops being its window's first responder. True unless canResignFirstResponder() says no
    // (not asked while the resignation is forced).
    virtual bool resignFirstResponder();
    // Resigns even when this would refuse: resignFirstResponder() runs with every refusal
    // (canResignFirstResponder, a text delegate's shouldEndEditing) not asked, so the responder
    // still ends what it does on resigning (editing, the keyboard, its notices). Afterwards this
    // is no window's first responder whatever the override answered.
    void forceResignFirstResponder();
    bool isFirstResponder() const;
    // The window whose first responder this can be: a view's window; a view controller's view's.
    virtual std::shared_ptr<Window> firstResponderWindow() const { return nullptr; }

    // Touch handling. The default hands the touches to the next responder. `event` may be null
    // when a gesture recogniser cancels touches outside an event.
    virtual void touchesBegan(const TouchSet& touches, const Event* event);
    virtual void touchesMoved(const TouchSet& touches, const Event* event);
    virtual void touchesEnded(const TouchSet& touches, const Event* event);
    virtual void touchesCancelled(const TouchSet& touches, const Event* event);
    // Motion (shake); the default hands it to the next responder.
    virtual void motionBegan(EventSubtype motion, const Event* event);
    virtual void motionEnded(EventSubtype motion, const Event* event);
    virtual void motionCancelled(EventSubtype motion, const Event* event);

    // This object as a shared_ptr of a derived class (static cast; the caller knows the type).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

protected:
    Responder();
    // True inside forceResignFirstResponder(): overrides of resignFirstResponder do not ask
    // whether they may resign.
    static bool resigningByForce();
};

}  // namespace platform::ui
