#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2SuggestionReturn.h"
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2AlertView;
class F2TableView;
class F2MessageInputFieldDelegate;
class F2MessagePresenceButton;
class F2UserContext;
class KXAMessagePerson;
namespace MSG {
class cContactHandler;
struct cPersonage;
}  // namespace MSG
namespace platform::ui {
class Button;
class Label;
class ScrollView;
}  // namespace platform::ui

// Where the recipient field's text is typed; a copy never carries the field's sentinel.
class F2MessageTextField : public F2ThemeTextField {
public:
    explicit F2MessageTextField(const platform::ui::Rect& frame = {}) : F2ThemeTextField(frame) {}
    void performEditAction(platform::ui::EditAction action) override;
    std::function<void()> didCopy;
};

// Takes the keyboard while a token is selected: its backspace deletes that token, nothing else
// is edited.
class F2MsgDummyTextView : public F2ThemeTextView {
public:
    explicit F2MsgDummyTextView(const platform::ui::Rect& frame = {}) : F2ThemeTextView(frame) {}
    bool deleteBackward() override;
    bool insertText(const std::string& text) override { (void)text; return false; }
    std::function<void()> didPressBackspace;
};

// The recipient field of the compose header (To, and Cc and Bcc inside the Cc/Bcc line) and of
// the copy settings screens: tokens for recipients, then a text field for the one being typed.
// Typed text becomes a recipient on Return, when the focus leaves, or from a suggestion: a typed
// user id ("42", "> 42") through the directory, anything else as a checked address. Tokens are
// deleted by backspace or by tapping them; the field grows as they wrap. Main thread.
class F2MessageInputField : public platform::ui::View,
                            public platform::ui::TextFieldDelegate,
                            public KXKeyboardEventCallbacks,
                            public F2PeoplePresenceSubscriber,
                            public F2ContactSelectionSearchControllerDelegate,
                            public F2SPDLDeviceContactPickerControllerDelegate {
public:
    // U+200B: the text field is never really empty, so a backspace in an "empty" field is seen.
    static constexpr const char* kF2MessageInputFieldSentinel = "\xE2\x80\x8B";
    static constexpr const char* F2MessageInputFieldDidAddRecipient = "F2MessageInputFieldDidAddRecipient";
    static constexpr const char* F2MessageInputFieldDidBecomeEmpty = "F2MessageInputFieldBecameEmpty";
    static constexpr const char* F2MessageInputFieldEmailIsValid = "F2MessageInputFieldEmailIsValid";
    static constexpr const char* F2MessageInputFieldEmailIsInvalid = "F2MessageInputFieldEmailIsInvalid";
    static constexpr const char* F2MessageInputFieldDidTapAdd = "F2MessageInputFieldDidTapAdd";
    static constexpr double kMinimumHeight = 44;
    static constexpr double kRowHeight = 25;

    static std::shared_ptr<F2MessageInputField> initWithFrame(const platform::ui::Rect& frame,
                                                              std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                              const std::shared_ptr<F2UserContext>& userContext);
    F2MessageInputField(const platform::ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                        const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageInputField() override;

    // --- Configuration.
    void setLabel(const std::string& caption);
    std::string label() const;
    void setHideAddButton();
    std::uint32_t maximumNumberOfEntries() const { return maximumNumberOfEntries_; }
    void setMaximumNumberOfEntries(std::uint32_t maximum) { maximumNumberOfEntries_ = maximum; }
    bool forceInlineTableMode() const { return forceInlineTableMode_; }
    void setForceInlineTableMode(bool force) { forceInlineTableMode_ = force; }
    std::shared_ptr<F2MessageInputFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MessageInputFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    const std::shared_ptr<MSG::cContactHandler>& contactHandler() const { return contactHandler_; }

    // --- Recipients.
    const std::vector<std::shared_ptr<F2MessagePresenceButton>>& tokens() const { return tokens_; }
    void addRecipient(const std::shared_ptr<KXAMessagePerson>& person);
    bool canAddRecipient(const KXAMessagePerson& person);
    bool validateAddress(const std::string& address);
    static bool isValidAddress(const std::string& address);
    static bool isKestrolanAddress(const std::string& address);
    void removeRecipient(const KXAMessagePerson& person);
    void clearRecipients();
    void reloadTokenData();
    static std::string buttonTextForPerson(const KXAMessagePerson& person);

    // --- Typed text.
    // The text typed after the sentinel.
    std::string transient() const;
    void searchWithString(const std::string& text, std::function<void()> completion);
    bool addRecipientIfValid(const std::string& text);
    bool addRecipientFromCurrentTextIfValid();
    bool lookupRecipientGivenOnCommandLine(const std::string& text, std::function<void()> completion);
    static std::uint32_t getUUIDFromCommandLine(const std::string& text);
    // Typed text becomes a recipient when valid; false (with its alert, the text kept) when not.
    bool resolveOutstandingTransients();
    void clearTransients();
    bool isDirty() const { return isDirty_; }
    void clearDirtyStatus() { isDirty_ = false; }

    // --- Focus.
    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // --- Tokens by keyboard and touch.
    void updateButtonSelection(const std::shared_ptr<F2MessagePresenceButton>& token);
    void didPressBackspace();
    void removeMessageButton(const std::shared_ptr<F2MessagePresenceButton>& token);
    void tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token);
    void addTapped();
    // The tablet's picker, in a popover from the add button.
    void showFromAddButton(const std::shared_ptr<platform::ui::ViewController>& controller);
    // The picker's choices become recipients; the picker does not stay open.
    bool contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                           const std::shared_ptr<MSG::cPersonage>& person) override;
    bool respondsToMessagePersonSelection() const override { return true; }
    bool contactPickerNavigationControllerSelectedMessagePerson(F2SPDLDeviceContactPickerController& picker,
                                                                const std::shared_ptr<KXAMessagePerson>& person) override;

    const std::shared_ptr<F2MessageTextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<F2MsgDummyTextView>& dummyTextView() const { return dummyTextView_; }
    const std::shared_ptr<F2AlertView>& alert() const { return alert_; }
    bool showingAutocomplete() const { return showingAutocomplete_; }

    // --- The text field's delegate.
    bool shouldBeginEditing(platform::ui::TextField& textField) override;
    void didBeginEditing(platform::ui::TextField& textField) override;
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    bool shouldEndEditing(platform::ui::TextField& textField) override;
    void didEndEditing(platform::ui::TextField& textField) override;
    void textFieldDidChange();
    void textFieldDidCopy();

    // --- Suggestions: the address book, recent recipients and the directory, searched as the
    // text changes, listed under the text inside the parent scroll view.
    void searchContactsWithSearchExpression(const std::string& text);
    void closeAutoComplete();
    void didUpdateResults(F2ContactSelectionSearchController& controller, F2SearchableContactSelector& selector) override;
    void tableViewDidScroll(platform::ui::TableView& tableView) override;
    void scrollTextFieldToTop();
    std::shared_ptr<platform::ui::ScrollView> parentScrollView() const;
    void setParentScrollEnabled(bool enabled);
    const std::shared_ptr<F2TableView>& autocompleteTableView() const { return m_autocompleteTableView; }
    const std::shared_ptr<F2ContactSelectionSearchController>& contactSelectionSearchController() const {
        return m_contactSelectionSearchController;
    }

    // --- Keyboard and presence.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

    void layoutSubviews() override;

private:
    void setUp();
    void post(const char* name);
    void showAlert(const std::string& title, const std::string& message);
    void closeSuggestions() { closeAutoComplete(); }
    void makeSearchController();
    std::size_t suggestionCount() const;
    void selectToken(const std::shared_ptr<F2MessagePresenceButton>& token);
    void deselectAllTokens();
    void setSentinelText();
    // Return's work on typed text: the top suggestion of the first section with rows, else the
    // text as an address.
    bool takeTypedText(const std::string& typed);
    // A Return that waited for this text's suggestions, once they are all answered; whether it
    // ran now.
    bool returnOnceAnswered();

    std::shared_ptr<MSG::cContactHandler> contactHandler_;
    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2MessageInputFieldDelegate> delegate_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<F2MessageTextField> textField_;
    std::shared_ptr<platform::ui::Button> addButton_;
    std::shared_ptr<F2MsgDummyTextView> dummyTextView_;
    std::shared_ptr<F2AlertView> alert_;
    std::shared_ptr<F2TableView> m_autocompleteTableView;
    std::shared_ptr<F2ContactSelectionSearchController> m_contactSelectionSearchController;
    std::vector<std::shared_ptr<F2MessagePresenceButton>> tokens_;
    std::uint32_t maximumNumberOfEntries_ = std::numeric_limits<std::uint32_t>::max();
    F2SuggestionReturn suggestionReturn_;
    bool isDirty_ = false;
    bool showingAddButtonPopup_ = false;
    bool showingAutocomplete_ = false;
    bool forceInlineTableMode_ = false;
    bool addButtonHidden_ = false;
    bool subscribedToKeyboard_ = false;
};
