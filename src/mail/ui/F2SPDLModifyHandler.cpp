/*
 * Runs the dialogs and requests that add a person to the SPDL or remove one. addSPDL and
 * removeSPDL record the mode and show a dialog; its button callback uses that mode to create the
 * matching request. The handler keeps the latest request of each kind, and the answer callbacks
 * compare against these to choose the message. Dialogs and requests get the handler as a weak
 * delegate, so it has to be owned by a shared_ptr.
 */
#include "src/mail/ui/F2SPDLModifyHandler.h"

#include <sstream>

#include "platform/text/Utf16.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cMSGManager.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace {

// Null when the manager, its engine or the handler is missing, so callers need just one check.
std::shared_ptr<MSG::cContactHandler> contactHandlerOf(const std::shared_ptr<KXAMessageManager>& manager) {
    const auto engine = manager ? manager->engine() : nullptr;
    return engine ? engine->GetContactHandler() : nullptr;
}

// Fills the "%@" marks from left to right, one per argument. Arguments beyond the last mark are
// ignored, and marks without an argument stay in the text.
std::string withArguments(std::string format, std::initializer_list<std::string> arguments) {
    for (const auto& argument : arguments) {
        const auto at = format.find("%@");
        if (at == std::string::npos) break;
        format.replace(at, 2, argument);
    }
    return format;
}

}  // namespace

std::shared_ptr<F2SPDLModifyHandler> F2SPDLModifyHandler::initWithMessageManager(
    std::shared_ptr<KXAMessageManager> messageManager, std::shared_ptr<F2SPDLPersonProvider> provider) {
    return std::make_shared<F2SPDLModifyHandler>(std::move(messageManager), std::move(provider));
}

// Gives 0 when there is no manager or no identity.
std::int32_t F2SPDLModifyHandler::owner() const {
    const auto identity = messageManager_ ? messageManager_->userIdentity() : nullptr;
    return identity ? static_cast<std::int32_t>(identity->messageUser().value) : 0;
}

bool F2SPDLModifyHandler::hasContactWithId(const std::string& contactId) const {
    const auto contacts = contactHandlerOf(messageManager_);
    return contacts && !contactId.empty() && contacts->GetContact(contactId) != nullptr;
}

bool F2SPDLModifyHandler::canAddToSPDL() const {
    if (!contactHandlerOf(messageManager_) || !provider_) return false;
    if (hasContactWithId(provider_->contactId())) return false;  // already in the list
    // One of the two is needed because handleAdd identifies the person by uuid or, failing that,
    // by e-mail address.
    return provider_->uuid() > 0 || !provider_->email().empty();
}

bool F2SPDLModifyHandler::canRemoveFromSPDL() const {
    return contactHandlerOf(messageManager_) && provider_ && hasContactWithId(provider_->contactId());
}

void F2SPDLModifyHandler::addSPDL() {
    // Set before the dialog is shown, since the dialog's callbacks read the mode to tell which
    // action they serve.
    mode_ = Add;
    dialog_ = platform::ui::AlertView::create(withArguments("Add %@ To SPDL?", {provider_ ? provider_->name() : ""}),
                                              "Please enter a unique SPDL Id", weak_from_this(), "Cancel", {"Add"});
    dialog_->setAlertViewStyle(platform::ui::AlertViewStyle::PlainTextInput);
    const auto field = dialog_->textFieldAtIndex(0);
    if (const auto theme = KXTheme::theme()) field->setKeyboardAppearance(theme->keyboardAppearance());
    // Sends the field's edits through shouldChangeCharacters, which holds the alias to its length
    // limit.
    field->setDelegate(weak_from_this());
    dialog_->show();
}

void F2SPDLModifyHandler::removeSPDL() {
    mode_ = Remove;
    dialog_ = platform::ui::AlertView::create(
        withArguments("Remove %@ (%@) From SPDL?", {provider_ ? provider_->name() : "", provider_ ? provider_->alias() : ""}),
        "", weak_from_this(), "Cancel", {"OK"});
    dialog_->show();
}

bool F2SPDLModifyHandler::shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                                 const std::string& replacement) {
    const std::size_t length = platform::text::utf16Length(textField.text());
    // Capping the removed length at the text length keeps the unsigned subtraction from wrapping.
    // Replacing 2 of 5 units with 4 new ones gives 5 - 2 + 4 = 7, which is compared with the
    // limit.
    const std::size_t removed = std::min(range.length, length);
    return length - removed + platform::text::utf16Length(replacement) <= kMaxAliasLength;
}

// Decides whether "Add" or "OK" can be pressed. Removing needs no input; adding needs an alias of
// 1 to kMaxAliasLength UTF-16 units that no contact uses yet. Without a contact handler uniqueness
// cannot be checked, so the button stays off.
bool F2SPDLModifyHandler::alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) {
    if (mode_ == Remove) return true;
    if (alert.alertViewStyle() != platform::ui::AlertViewStyle::PlainTextInput) return false;
    const std::string& alias = alert.textFieldAtIndex(0)->text();
    const std::size_t length = platform::text::utf16Length(alias);
    if (length < 1 || length > kMaxAliasLength) return false;
    const auto contacts = contactHandlerOf(messageManager_);
    return contacts && !contacts->GetContactByAlias(alias);
}

void F2SPDLModifyHandler::clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) {
    // Index 1 is "Add" or "OK", the single button beside "Cancel"; any other index does nothing.
    if (buttonIndex != 1) return;
    if (mode_ == Add && alert.alertViewStyle() == platform::ui::AlertViewStyle::PlainTextInput)
        handleAdd(alert.textFieldAtIndex(0)->text());
    else if (mode_ == Remove)
        handleRemove();
}

void F2SPDLModifyHandler::handleAdd(const std::string& alias) {
    if (!provider_) return;
    const std::weak_ptr<F2SPDLModifyRequestDelegate> delegate = weak_from_this();
    // A positive uuid takes precedence, and then neither the e-mail address nor the name is sent.
    if (provider_->uuid() > 0) {
        latestAddRequest_ = F2SPDLModifyRequest::spdlCreateRequestWithDelegate(delegate, owner(), alias, provider_->uuid());
        return;
    }
    // The first word of the name is the first name, the other words (one blank apart) the last.
    std::optional<std::string> firstName, lastName;
    // An empty name leaves both parts unset. "Ada B  C" gives "Ada" and "B C", while a single word
    // gives a last name that is set but empty.
    const std::string name = provider_->name();
    if (!name.empty()) {
        std::istringstream words(name);
        std::string word, rest;
        words >> word;
        firstName = word;
        while (words >> word) rest += (rest.empty() ? "" : " ") + word;
        lastName = rest;
    }
    latestAddRequest_ = F2SPDLModifyRequest::spdlCreateRequestWithDelegate(delegate, owner(), alias, provider_->email(),
                                                                          firstName, lastName);
}

void F2SPDLModifyHandler::handleRemove() {
    // Without a contact id there is nothing to delete by, so no request is made and the earlier
    // one stays the latest.
    if (!provider_ || provider_->contactId().empty()) return;
    latestRemoveRequest_ =
        F2SPDLModifyRequest::spdlDeleteRequestWithDelegate(weak_from_this(), owner(), provider_->contactId());
}

void F2SPDLModifyHandler::showAlert(const std::string& text) {
    auto alert = F2AlertView::alertViewWithTitle(text, "");
    alert->addButtonWithTitle("OK", {});
    alert->show();
}

// Requests are matched by identity, so the answer to one that has since been replaced shows
// nothing. The null test matters because a latest request that was never made is null too and
// would otherwise match.
void F2SPDLModifyHandler::spdlSuccessWithRequest(const std::shared_ptr<F2TransactionRequest>& request) {
    if (request && request == latestAddRequest_)
        showAlert("SPDL successfully added");
    else if (request && request == latestRemoveRequest_)
        showAlert("SPDL successfully removed");
}

void F2SPDLModifyHandler::spdlErrorWithRequest(const std::shared_ptr<F2TransactionRequest>& request,
                                               const platform::Error& error) {
    // The server's text is shown, made safe to display.
    const std::string text = SafeDisplayText::sanitize(error.userInfo[kF2SPDLModifyRequestDomain].stringValue());
    // Matched as in the success case, so an error from a replaced request is dropped without an
    // alert.
    if (request && request == latestAddRequest_)
        showAlert("Unable to add SPDL - " + text);
    else if (request && request == latestRemoveRequest_)
        showAlert("Unable to remove SPDL - " + text);
}
