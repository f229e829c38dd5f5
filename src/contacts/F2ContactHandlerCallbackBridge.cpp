/*
 * Relays contact events from a shared handler to a delegate that may vanish at any time. The
 * handler's callbacks hold the bridge weakly, and the bridge holds its delegate weakly, so neither
 * is kept alive by being registered. An event is dropped unless the delegate exists and says it
 * takes that kind; it is then delivered on the calling thread or moved to the main one. Requests
 * go the other way, through a background queue.
 */
#include "src/contacts/F2ContactHandlerCallbackBridge.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/mail/MSGManager/cContactHandler.h"

// Defined only in this source file, so other code cannot build one and has to go through create,
// although the constructor is public for make_shared.
struct F2ContactHandlerCallbackBridge::Passkey {};

std::shared_ptr<F2ContactHandlerCallbackBridge> F2ContactHandlerCallbackBridge::create(
    std::shared_ptr<MSG::cContactHandler> handler, std::weak_ptr<F2ContactHandlerCallbackBridgeDelegate> delegate,
    bool mainThreadCallbacks) {
    auto bridge = std::make_shared<F2ContactHandlerCallbackBridge>(Passkey{}, std::move(handler), std::move(delegate),
                                                                   mainThreadCallbacks);
    // Done after construction because weak_from_this is empty in the constructor. With a null
    // handler the bridge exists but hears nothing.
    bridge->registerCallbacks();
    return bridge;
}

F2ContactHandlerCallbackBridge::F2ContactHandlerCallbackBridge(
    const Passkey&, std::shared_ptr<MSG::cContactHandler> handler,
    std::weak_ptr<F2ContactHandlerCallbackBridgeDelegate> delegate, bool mainThreadCallbacks)
    : mContactHandler(std::move(handler)), mDelegate(std::move(delegate)), mMainThreadCallbacks(mainThreadCallbacks) {}

void F2ContactHandlerCallbackBridge::registerCallbacks() {
    if (!mContactHandler) return;
    // A strong capture would let the handler keep the bridge alive, and the destructor that
    // unregisters it would never run.
    const std::weak_ptr<F2ContactHandlerCallbackBridge> weak = weak_from_this();
    mContactHandler->RegisterContactDetailsCallback(this, [weak](const ContactPtr& contact) {
        if (const auto bridge = weak.lock()) bridge->contactDetailsReceived(contact);
    });
    mContactHandler->RegisterContactsUpdatedCallback(this, [weak](const std::shared_ptr<const ContactList>& contacts) {
        if (const auto bridge = weak.lock()) bridge->contactsUpdated(contacts);
    });
}

F2ContactHandlerCallbackBridge::~F2ContactHandlerCallbackBridge() {
    // The handler delivers to a copy of its registry, so this may run inside a delivery.
    if (!mContactHandler) return;
    // The address is the registration key, so it must be released before another object can occupy
    // the same memory.
    mContactHandler->UnregisterContactsUpdatedCallback(this);
    mContactHandler->UnregisterContactDetailsCallback(this);
}

void F2ContactHandlerCallbackBridge::contactDetailsReceived(const ContactPtr& contact) {
    const auto delegate = mDelegate.lock();
    if (!delegate || !delegate->takesContactDetails()) return;
    if (!mMainThreadCallbacks) {
        delegate->bridgeContactDetailsReceived(contact);
        return;
    }
    // The work keeps the bridge alive but not the delegate, which is locked again because it may
    // have gone while the work was queued.
    auto work = [self = shared_from_this(), contact] {
        if (const auto current = self->mDelegate.lock()) current->bridgeContactDetailsReceived(contact);
    };
    // Already on the main thread, the delegate is called before this method returns; from other
    // threads, the call is queued.
    if (platform::isMainThread()) work();
    else platform::dispatch::Queue::main()->async(std::move(work));
}

void F2ContactHandlerCallbackBridge::contactsUpdated(const std::shared_ptr<const ContactList>& contacts) {
    const auto delegate = mDelegate.lock();
    if (!delegate || !delegate->takesContactsUpdated() || !contacts) return;
    if (!mMainThreadCallbacks) {
        delegate->bridgeContactsUpdated(*contacts);
        return;
    }
    // Capturing the shared list keeps it alive until the main thread has passed it on by
    // reference.
    auto work = [self = shared_from_this(), contacts] {
        if (const auto current = self->mDelegate.lock()) current->bridgeContactsUpdated(*contacts);
    };
    if (platform::isMainThread()) work();
    else platform::dispatch::Queue::main()->async(std::move(work));
}

void F2ContactHandlerCallbackBridge::requestContactDetails(const ContactPtr& contact) {
    if (!contact || !mContactHandler) return;
    // Holding the bridge and the contact keeps both, and through the bridge the handler, valid
    // until the request has been made.
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([self = shared_from_this(), contact] {
        self->mContactHandler->RequestContactDetails(contact->getContactId(), 1, false);
    });
}
