/*
 * Ties an assign pointer to its object's lifetime: the association owns this delegate and the
 * delegate owns the pointer, while the pointer refers back to the delegate only weakly.
 */
#include "src/foundation/F2WeakList/F2WeakPointerDelegate.h"

#include "src/foundation/F2WeakList/F2WeakPointerAssign.h"

std::shared_ptr<F2WeakPointerDelegate> F2WeakPointerDelegate::create(const std::shared_ptr<F2WeakPointerAssign>& weakPointer) {
    std::shared_ptr<F2WeakPointerDelegate> delegate(new F2WeakPointerDelegate());
    delegate->m_weakPointer = weakPointer;
    return delegate;
}

F2WeakPointerDelegate::~F2WeakPointerDelegate() {
    if (m_weakPointer && armed_) m_weakPointer->objectWentAway(this);
}

std::string F2WeakPointerDelegate::className() const { return "F2WeakPointerDelegate"; }
