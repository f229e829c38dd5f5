#include "src/foundation/F2WeakList/F2WeakPointerAssign.h"

#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/foundation/F2WeakList/F2WeakPointerDelegate.h"

std::shared_ptr<F2WeakPointerAssign> F2WeakPointerAssign::create() {
    return std::shared_ptr<F2WeakPointerAssign>(new F2WeakPointerAssign());
}

std::shared_ptr<platform::Object> F2WeakPointerAssign::object() const {
    std::lock_guard lock(objectMutex_);
    // An object being destroyed has no owner left: it is not handed out, and its delegate clears
    // the reference under this lock before its memory goes.
    return object_ != nullptr ? object_->weak_from_this().lock() : nullptr;
}

void F2WeakPointerAssign::setObject(const std::shared_ptr<platform::Object>& object) {
    std::shared_ptr<platform::Object> previous;
    {
        std::lock_guard lock(objectMutex_);
        if (object_ == object.get()) return;
        if (object_ != nullptr) {
            if (auto delegate = delegate_.lock()) delegate->disarm();
            previous = object_->weak_from_this().lock();
        }
        object_ = object.get();
        delegate_.reset();
        if (object) {
            auto delegate = F2WeakPointerDelegate::create(std::static_pointer_cast<F2WeakPointerAssign>(shared_from_this()));
            delegate_ = delegate;
            AssociationAddition::setAssociatedObject(*object, delegate, this);
        }
    }
    // Outside the lock: the removed delegate is disarmed and leaves this pointer alone.
    if (previous) AssociationAddition::setAssociatedObject(*previous, nullptr, this);
}

void F2WeakPointerAssign::objectWentAway(const F2WeakPointerDelegate* delegate) {
    std::lock_guard lock(objectMutex_);
    auto current = delegate_.lock();
    if (current && current.get() != delegate) return;
    object_ = nullptr;
    delegate_.reset();
}

std::string F2WeakPointerAssign::className() const { return "F2WeakPointerAssign"; }

std::vector<std::string> F2WeakPointerAssign::classChain() const { return {"F2WeakPointerAssign", "F2WeakPointer", "Object"}; }
