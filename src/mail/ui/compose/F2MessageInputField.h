#pragma once

#include <optional>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextFieldDelegate.h"
#include "src/mail/ui/compose/F2TokenInputField.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"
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
class F2MessageInputField : public F2TokenInputField,
                            public platform::ui::TextFieldDelegate,
                            public KXKeyboardEventCallbacks,
                            public F2PopoverControllerDelegate {
public:
    static constexpr const char* kF2MessageInputFieldSentinel = kMarker;
    static constexpr const char* F2MessageInputFieldDidAddRecipient = "F2MessageInputFieldDidAddRecipient";
    static constexpr const char* F2MessageInputFieldDidBecomeEmpty = "F2MessageInputFieldBecameEmpty";
    static constexpr const char* F2MessageInputFieldEmailIsValid = "F2MessageInputFieldEmailIsValid";
    static constexpr const char* F2MessageInputFieldEmailIsInvalid = "F2MessageInputFieldEmailIsInvalid";
    static constexpr const char* F2MessageInputFieldDidTapAdd = "F2MessageInputFieldDidTapAdd";
    static constexpr double kRowHeight = 25;

    static std::shared_ptr<F2MessageInputField> initWithFrame(const platform::ui::Rect& frame,
                                                              std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                              const std::shared_ptr<F2UserContext>& userContext);
    F2MessageInputField(const platform::ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                        const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageInputField() override;

    // --- Configuration.
    void setLabel(const std::string& caption);
    std::shared_ptr<F2MessageInputFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MessageInputFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- Recipients.
    void addRecipient(const std::shared_ptr<KXAMessagePerson>& person);
    bool canAddRecipient(const KXAMessagePerson& person) override;
    bool validateAddress(const std::string& address);
    void clearRecipients();
    void reloadTokenData();

    // --- Typed text.
    // The text typed after the sentinel.
    std::string transient() const { return typedText(); }
    bool addRecipientIfValid(const std::string& text) override;
    static std::uint32_t getUUIDFromCommandLine(const std::string& text);

    // --- Tokens by keyboard and touch.
    void updateButtonSelection(const std::shared_ptr<F2MessagePresenceButton>& token);
    void didPressBackspace();
    void removeMessageButton(const std::shared_ptr<F2MessagePresenceButton>& token);
    void tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token) override;
    void addTapped();
    // The tablet's picker, in a popover from the add button.
    void showFromAddButton(const std::shared_ptr<platform::ui::ViewController>& controller);
    // The person closed a popover of the field: the picker's gives the focus back to the field.
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    bool showingAddButtonPopup() { return addButtonPopupShowing(); }
    // The picker's choices become recipients; the picker does not stay open.
    bool respondsToMessagePersonSelection() const override { return true; }
    bool contactPickerNavigationControllerSelectedMessagePerson(F2SPDLDeviceContactPickerController& picker,
                                                                const std::shared_ptr<KXAMessagePerson>& person) override;
    bool contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                           const std::shared_ptr<MSG::cPersonage>& person) override;

    const std::shared_ptr<F2MessageTextField>& textField() const { return textField_; }
    const std::shared_ptr<F2MsgDummyTextView>& dummyTextView() const { return dummyTextView_; }
    bool showingAutocomplete() const { return showingAutocomplete_; }

    // --- The text field's delegate.
    bool shouldBeginEditing(platform::ui::TextField& textField) override { (void)textField; return typingShouldBegin(); }
    void didBeginEditing(platform::ui::TextField& textField) override { typingDidBegin(textField); }
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override { (void)textField; return typingShouldReturn(); }
    bool shouldEndEditing(platform::ui::TextField& textField) override;
    void didEndEditing(platform::ui::TextField& textField) override { typingDidEnd(textField); }
    void textFieldDidChange();
    void textFieldDidCopy() { cleanCopiedText(); }

    // --- Suggestions: the address book, recent recipients, device contacts and the directory,
    // searched as the text changes, listed under the text inside the parent scroll view; on the
    // tablet in a popover at the text unless the owner forces the inline list.
    void searchContactsWithSearchExpression(const std::string& text) override;
    void closeAutoComplete() override;
    void didUpdateResults(F2ContactSelectionSearchController& controller, F2SearchableContactSelector& selector) override;

    // --- Keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    void setUp();
    std::shared_ptr<F2ExpandableViewDelegate> expandableDelegate() const override;
    bool delegateAllowsRecipient(const std::shared_ptr<KXAMessagePerson>& person) override;
    void delegateDidBeginEditing(platform::ui::TextField& textField) override;
    void delegateDidEndEditing(platform::ui::TextField& textField) override;
    std::shared_ptr<F2MessagePresenceButton> makeToken(const KXAMessagePerson& person) override;
    void retitle(F2MessagePresenceButton& token) override;
    void tokenBackspaced(const std::shared_ptr<F2MessagePresenceButton>& token) override { removeMessageButton(token); }
    // Return's work on typed text: the top suggestion of the first section with rows, else the
    // text as an address.
    bool takeTypedText(const std::string& typed) override;
    void postDidAddRecipient() override { post(F2MessageInputFieldDidAddRecipient); }
    void postDidBecomeEmpty() override { post(F2MessageInputFieldDidBecomeEmpty); }
    void makeSearchController();
    bool isPadPopoverMode() const;
    void dismissSuggestionPopover();
    std::size_t suggestionCount() const;
    void selectToken(const std::shared_ptr<F2MessagePresenceButton>& token);
    void addAddress(const std::string& address);
    // A choice closes the picker it was made in; the focus comes back to the field.
    void pickerChose();

    std::weak_ptr<F2MessageInputFieldDelegate> delegate_;
    std::shared_ptr<F2MessageTextField> textField_;
    std::shared_ptr<F2MsgDummyTextView> dummyTextView_;
    bool showingAutocomplete_ = false;
    bool subscribedToKeyboard_ = false;
    // The last keyboard show or hide, replayed into the suggestion table's insets so its last
    // rows are not left under the keyboard.
    std::optional<platform::Notification> latestKeyboardNotification_;
    // The tablet's suggestion popover while it is up (only this one is closed by the field).
    std::weak_ptr<F2PopoverController> suggestionPopover_;
};
