#pragma once

#include <memory>
#include <vector>

namespace MSG {
class cContact;
}

// What an owner of a callback bridge hears of the address book. Both calls are optional. A
// delegate takes part in details events only when it answers `takesContactDetails` true (the
// owners that forward details to their own `contactDetailsReceived`), and in list events only when
// it answers `takesContactsUpdated` true.
class F2ContactHandlerCallbackBridgeDelegate {
public:
    using ContactPtr = std::shared_ptr<const MSG::cContact>;
    using ContactList = std::vector<ContactPtr>;
    virtual ~F2ContactHandlerCallbackBridgeDelegate() = default;

    virtual bool takesContactDetails() const { return false; }
    virtual bool takesContactsUpdated() const { return false; }
    // The entry is the handler's own object, already updated.
    virtual void bridgeContactDetailsReceived(const ContactPtr& /*contact*/) {}
    // Every entry as it now stands; valid for the call only.
    virtual void bridgeContactsUpdated(const ContactList& /*contacts*/) {}
};
