#pragma once

#include <memory>
#include <vector>

namespace MSG {
class cContact;
class cContactHandler;
}  // namespace MSG
class F2ContactHandlerCallbackBridgeDelegate;

// Turns the contact handler's address-book events into calls on a weakly held delegate, on the
// main thread when asked to, and never after the delegate is gone. Registered with the handler
// from creation to destruction under its own address; its fields never change, so it has no lock.
class F2ContactHandlerCallbackBridge : public std::enable_shared_from_this<F2ContactHandlerCallbackBridge> {
public:
    using ContactPtr = std::shared_ptr<const MSG::cContact>;
    using ContactList = std::vector<ContactPtr>;

    static std::shared_ptr<F2ContactHandlerCallbackBridge> create(
        std::shared_ptr<MSG::cContactHandler> handler, std::weak_ptr<F2ContactHandlerCallbackBridgeDelegate> delegate,
        bool mainThreadCallbacks);

    struct Passkey;
    F2ContactHandlerCallbackBridge(const Passkey&, std::shared_ptr<MSG::cContactHandler> handler,
                                   std::weak_ptr<F2ContactHandlerCallbackBridgeDelegate> delegate,
                                   bool mainThreadCallbacks);
    ~F2ContactHandlerCallbackBridge();
    F2ContactHandlerCallbackBridge(const F2ContactHandlerCallbackBridge&) = delete;
    F2ContactHandlerCallbackBridge& operator=(const F2ContactHandlerCallbackBridge&) = delete;

    // Called by the handler (through the registered callbacks), on its threads.
    void contactDetailsReceived(const ContactPtr& contact);
    void contactsUpdated(const std::shared_ptr<const ContactList>& contacts);

    // Asks the handler, on a low-priority global queue, for the details of `contact` (at most one
    // group member, queued and duplicate-free); the answer comes back as a details event.
    void requestContactDetails(const ContactPtr& contact);

    bool mainThreadCallbacks() const { return mMainThreadCallbacks; }

private:
    void registerCallbacks();

    const std::shared_ptr<MSG::cContactHandler> mContactHandler;
    const std::weak_ptr<F2ContactHandlerCallbackBridgeDelegate> mDelegate;
    const bool mMainThreadCallbacks;
};
