#pragma once

#include <memory>

#include "src/mail/ui/F2ExpandableViewDelegate.h"

class F2MessageInputField;
class KXAMessagePerson;
namespace platform::ui {
class TextField;
}

// What a recipient field asks its owner; every question has the answer of an owner that does not
// care (use every suggestion source, accept every valid address and every person).
class F2MessageInputFieldDelegate : public F2ExpandableViewDelegate {
public:
    virtual bool messageInputFieldShouldExcludeSPDLsFromAutoComplete(F2MessageInputField& field) { (void)field; return false; }
    virtual bool messageInputFieldShouldExcludeKestrolanFromAutoComplete(F2MessageInputField& field) { (void)field; return false; }
    virtual bool messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(F2MessageInputField& field) { (void)field; return false; }
    virtual bool messageInputFieldShouldRejectInternetAddresses(F2MessageInputField& field) { (void)field; return false; }
    virtual bool messageInputFieldShouldRejectNoUUIDOrAddress(F2MessageInputField& field) { (void)field; return false; }
    virtual bool messageInputShouldAddRecipient(const std::shared_ptr<KXAMessagePerson>& person, F2MessageInputField& field) {
        (void)person;
        (void)field;
        return true;
    }
    virtual void textFieldDidBeginEditing(platform::ui::TextField& textField) { (void)textField; }
    virtual void textFieldDidEndEditing(platform::ui::TextField& textField) { (void)textField; }
};
