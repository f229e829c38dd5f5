#pragma once

#include <memory>

#include "src/mail/ui/F2ExpandableViewDelegate.h"

class F2ZQInputField;
class KXAMessagePerson;
namespace platform::ui {
class TextField;
}

// The owner of an invitee field: its height after every layout (F2ExpandableViewDelegate), and
// optional say over the suggestion sources and each recipient.
class F2ZQInputFieldDelegate : public F2ExpandableViewDelegate {
public:
    virtual bool messageInputFieldShouldExcludeSPDLsFromAutoComplete(F2ZQInputField& /*field*/) { return false; }
    virtual bool messageInputFieldShouldExcludeKestrolanFromAutoComplete(F2ZQInputField& /*field*/) { return false; }
    // Kept alongside the recipient field's delegate so one owner can serve both; a chat has no
    // device-user source and takes no e-mail addresses at all, so the invitee field never asks these.
    virtual bool messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(F2ZQInputField& /*field*/) { return false; }
    virtual bool messageInputFieldShouldRejectInternetAddresses(F2ZQInputField& /*field*/) { return false; }
    // A candidate with neither user id nor e-mail address: true refuses it with an alert.
    virtual bool messageInputFieldShouldRejectNoUUIDOrAddress(F2ZQInputField& /*field*/) { return false; }
    // Asked before every add; false refuses silently.
    virtual bool messageInputShouldAddRecipient(const std::shared_ptr<KXAMessagePerson>& /*person*/, F2ZQInputField& /*field*/) {
        return true;
    }
    virtual void textFieldDidBeginEditing(platform::ui::TextField& /*textField*/) {}
    virtual void textFieldDidEndEditing(platform::ui::TextField& /*textField*/) {}
};
