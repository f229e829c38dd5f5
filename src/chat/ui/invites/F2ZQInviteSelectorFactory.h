#pragma once

#include <memory>
#include <string>

#include "src/contacts/ui/F2ContactSelectionViewController.h"

class F2SortedContactList;
class F2UserContext;
namespace MSG {
class cContactHandler;
}

// Makes the contact selection screen that picks people (or address-book groups) to invite into a
// chat: the address book narrowed to groups and service users, then the directory.
class F2ZQInviteSelectorFactory {
public:
    static std::shared_ptr<F2ZQInviteSelectorFactory> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2ZQInviteSelectorFactory(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {}

    // The handler's contacts that are groups or users of the service.
    static std::shared_ptr<F2SortedContactList> createContactsForInvite(const std::shared_ptr<MSG::cContactHandler>& handler);
    std::shared_ptr<F2ContactSelectionViewController> contactSelectorForInvite(
        F2ContactSelectionViewController::ContactCallback groupCallback,
        F2ContactSelectionViewController::PersonCallback personCallback, const std::string& title) const;

private:
    std::weak_ptr<F2UserContext> userContext_;
};
