#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "src/chat/ui/invites/F2DummyTextView.h"
#include "src/chat/ui/invites/F2ZQTextField.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2SuggestionReturn.h"
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

class F2AlertView;
class F2MessagePresenceButton;
class F2PopoverController;
class F2TableView;
class F2UserContext;
class F2ZQInputFieldDelegate;
class KXAMessagePerson;
namespace MSG {
class cContactHandler;
struct cPersonage;
}
namespace platform::ui {
class Button;
class Label;
class ScrollView;
class ViewController;
}  // namespace platform::ui

// The token field that names the people of a chat: a caption ("To:"), one pill per recipient with
// the person's presence, and a typing area. A typed user id (">42", "42") becomes a token at once;
// anything else searches the address book (groups and service users) and the directory, and a
// chosen suggestion becomes a token. Every candidate passes the recipient rules (no repeats, no
// offline users when blocked, never a person known only by an e-mail address). Backspace in the
// empty typing area marks the last token, a second one removes it. Every change is posted on the
// default notification centre. Suggestions show under the field on the phone, in a popover on the
// pad. Main thread.
class F2ZQInputField : public platform::ui::View,
                       public F2ZQTextFieldDelegate,
                       public F2DummyTextViewProtocol,
                       public F2ContactSelectionSearchControllerDelegate,
                       public F2PopoverControllerDelegate,
                       public F2PeoplePresenceSubscriber,
                       public F2SPDLDeviceContactPickerControllerDelegate {
public:
    // U+200B: the typing area is never empty, so a backspace at its start is seen.
    static constexpr const char* kZQSentinel = "\xE2\x80\x8B";
    static constexpr const char* F2ZQInputFieldDidAddRecipient = "F2ZQInputFieldDidAddRecipient";
    static constexpr const char* F2ZQInputFieldDidRemoveRecipient = "F2ZQInputFieldDidRemoveRecipient";
    static constexpr const char* F2ZQInputFieldDidRemoveSpdl = "F2ZQInputFieldDidRemoveSpdl";
    static constexpr const char* F2ZQInputFieldDidBecomeEmpty = "F2ZQInputFieldBecameEmpty";
    static constexpr const char* F2ZQInputFieldEmailIsValid = "F2ZQInputFieldEmailIsValid";
    static constexpr const char* F2ZQInputFieldEmailIsInvalid = "F2ZQInputFieldEmailIsInvalid";
    static constexpr const char* F2ZQInputFieldDidTapAdd = "F2ZQInputFieldDidTapAdd";
    static constexpr const char* kOfflineRefusal = "Offline contacts cannot be added to this chat.";
    static constexpr const char* kInvalidUserTitle = "Invalid Address";
    static constexpr const char* kInvalidUserFormat = "'%@' does not appear to be a valid user.";
    static constexpr double kMinimumHeight = 44;

    static std::shared_ptr<F2ZQInputField> initWithFrame(const platform::ui::Rect& frame,
                                                         std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                         const std::shared_ptr<F2UserContext>& userContext);
    F2ZQInputField(const platform::ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                   const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZQInputField() override;

    // --- Configuration.
    void setLabel(const std::string& caption);
    std::string label() const;
    void setHideAddButton();
    std::uint32_t maximumNumberOfEntries() const { return maximumNumberOfEntries_; }
    void setMaximumNumberOfEntries(std::uint32_t maximum) { maximumNumberOfEntries_ = maximum; }
    bool forceInlineTableMode() const { return forceInlineTableMode_; }
    void setForceInlineTableMode(bool force) { forceInlineTableMode_ = force; }
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool autoScroll) { autoScroll_ = autoScroll; }
    bool blockOfflineContacts() const { return blockOfflineContacts_; }
    void setBlockOfflineContacts(bool block) { blockOfflineContacts_ = block; }
    const std::shared_ptr<platform::ui::ViewController>& emptyViewController() const { return emptyViewController_; }
    void setEmptyViewController(std::shared_ptr<platform::ui::ViewController> controller) { emptyViewController_ = std::move(controller); }
    std::shared_ptr<F2ZQInputFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2ZQInputFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void setUserContext(const std::shared_ptr<F2UserContext>& context) { userContext_ = context; }

    // --- Recipients.
    bool addRecipient(const std::shared_ptr<KXAMessagePerson>& person);
    bool canAddRecipient(const KXAMessagePerson& person);
    void removeRecipient(const KXAMessagePerson& person);
    void clearRecipients();
    const std::vector<std::shared_ptr<F2MessagePresenceButton>>& tokens() const { return tokens_; }
    void reloadTokenData();
    static std::string buttonTextForPerson(const KXAMessagePerson& person);

    // --- Typed text and look-ups.
    // The user id a text names (">42", "> 42 ", "42", "42abc"), or 0; ids beyond the signed 32-bit
    // range name nobody.
    static std::uint32_t getUUIDFromCommandLine(const std::string& text);
    bool lookupRecipientGivenOnCommandLine(const std::string& text, std::function<void()> completion);
    void searchWithString(const std::string& text, std::function<void()> completion);
    void searchContactsWithSearchExpression(const std::string& text);
    bool addRecipientIfValid(const std::string& text);
    bool addRecipientFromCurrentTextIfValid();
    bool resolveOutstandingTransients();
    void clearTransients();
    // The text typed after the marker ("" when nothing is typed).
    std::string typedText() const;
    bool isDirty() const { return isDirty_; }
    void clearDirtyStatus() { isDirty_ = false; }
    static bool isValidAddress(const std::string& text);
    static bool isKestrolanAddress(const std::string& text);
    // A chat takes users and address-book entries only: every text is refused with its alert.
    bool validateAddress(const std::string& text);

    // --- Tokens by touch and keyboard.
    void tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token);
    void backspaceDown(const std::shared_ptr<F2MessagePresenceButton>& token);
    void unselectAllTokens();
    void didPressBackspace() override;
    void addTapped();
    void showFromAddButton(const std::shared_ptr<platform::ui::ViewController>& controller);
    void showEmptyVC();
    // A person picked in the device contact picker becomes a token (through the recipient rules);
    // the picker never goes on to another.
    bool contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                           const std::shared_ptr<MSG::cPersonage>& person) override;

    // --- Focus.
    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void setParentScrollEnabled(bool enabled);
    std::shared_ptr<platform::ui::ScrollView> parentScrollView() const;

    // --- The typing area's delegate.
    bool shouldBeginEditing(platform::ui::TextField& textField) override;
    void didBeginEditing(platform::ui::TextField& textField) override;
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    bool shouldEndEditing(platform::ui::TextField& textField) override;
    void didEndEditing(platform::ui::TextField& textField) override;
    void textFieldDidCopy(F2ZQTextField& textField) override;
    void textFieldDidChange();

    // --- Suggestions, popovers and presence.
    void didUpdateResults(F2ContactSelectionSearchController& controller, F2SearchableContactSelector& selector) override;
    void tableViewDidScroll(platform::ui::TableView& tableView) override;
    void closeAutoComplete();
    void scrollTextFieldToTop();
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

    void layoutSubviews() override;

    const std::shared_ptr<F2ZQTextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::Label>& captionLabel() const { return label_; }
    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<F2DummyTextView>& dummyTextView() const { return dummyTextView_; }
    const std::shared_ptr<F2AlertView>& alert() const { return alert_; }
    const std::shared_ptr<F2TableView>& autocompleteTableView() const { return m_autocompleteTableView; }
    const std::shared_ptr<F2ContactSelectionSearchController>& contactSelectionSearchController() const {
        return m_contactSelectionSearchController;
    }

private:
    void setUp();
    void post(const char* name, std::shared_ptr<const void> object = nullptr);
    void showAlert(const std::string& title, const std::string& message);
    void setSentinelText();
    void relayout();
    void makeSearchController();
    std::size_t suggestionRowCount();
    bool isPadPopoverMode() const;
    platform::ui::Rect typingAnchor() const;
    std::shared_ptr<F2PopoverController> presentFromTypingArea(const std::shared_ptr<platform::ui::ViewController>& controller);
    // Return's work on typed text: the top suggestion of the first section with rows, else the
    // refusal (a chat takes no typed address).
    bool takeTypedText(const std::string& typed);
    // A Return that waited for this text's suggestions, once they are all answered; whether it
    // ran now.
    bool returnOnceAnswered();

    std::shared_ptr<MSG::cContactHandler> contactHandler_;
    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2ZQInputFieldDelegate> delegate_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<F2ZQTextField> textField_;
    std::shared_ptr<platform::ui::Button> addButton_;
    std::shared_ptr<F2DummyTextView> dummyTextView_;
    std::shared_ptr<F2AlertView> alert_;
    std::shared_ptr<F2TableView> m_autocompleteTableView;
    std::shared_ptr<F2ContactSelectionSearchController> m_contactSelectionSearchController;
    std::shared_ptr<platform::ui::ViewController> emptyViewController_;
    std::vector<std::shared_ptr<F2MessagePresenceButton>> tokens_;
    std::uint32_t maximumNumberOfEntries_ = std::numeric_limits<std::uint32_t>::max();
    F2SuggestionReturn suggestionReturn_;
    bool isDirty_ = false;
    bool showingAddButtonPopup_ = false;
    bool forceInlineTableMode_ = false;
    bool autoScroll_ = false;
    bool blockOfflineContacts_ = false;
    bool addButtonHidden_ = false;
};
