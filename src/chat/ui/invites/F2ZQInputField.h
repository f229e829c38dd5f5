#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "src/chat/ui/invites/F2DummyTextView.h"
#include "src/chat/ui/invites/F2ZQTextField.h"
#include "src/mail/ui/compose/F2TokenInputField.h"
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
class F2ZQInputField : public F2TokenInputField,
                       public F2ZQTextFieldDelegate,
                       public F2DummyTextViewProtocol,
                       public F2PopoverControllerDelegate {
public:
    static constexpr const char* kZQSentinel = kMarker;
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

    static std::shared_ptr<F2ZQInputField> initWithFrame(const platform::ui::Rect& frame,
                                                         std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                         const std::shared_ptr<F2UserContext>& userContext);
    F2ZQInputField(const platform::ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                   const std::shared_ptr<F2UserContext>& userContext);
    ~F2ZQInputField() override;

    // --- Configuration.
    void setLabel(const std::string& caption);
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool autoScroll) { autoScroll_ = autoScroll; }
    bool blockOfflineContacts() const { return blockOfflineContacts_; }
    void setBlockOfflineContacts(bool block) { blockOfflineContacts_ = block; }
    const std::shared_ptr<platform::ui::ViewController>& emptyViewController() const { return emptyViewController_; }
    void setEmptyViewController(std::shared_ptr<platform::ui::ViewController> controller) { emptyViewController_ = std::move(controller); }
    std::shared_ptr<F2ZQInputFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2ZQInputFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- Recipients.
    bool addRecipient(const std::shared_ptr<KXAMessagePerson>& person) { return addToken(person); }
    bool canAddRecipient(const KXAMessagePerson& person) override;
    void clearRecipients();
    void reloadTokenData();

    // --- Typed text and look-ups.
    // The user id a text names (">42", "> 42 ", "42", "42abc"), or 0; ids beyond the signed 32-bit
    // range name nobody.
    static std::uint32_t getUUIDFromCommandLine(const std::string& text);
    void searchContactsWithSearchExpression(const std::string& text) override;
    bool addRecipientIfValid(const std::string& text) override;
    // A chat takes users and address-book entries only: every text is refused with its alert.
    bool validateAddress(const std::string& text);

    // --- Tokens by touch and keyboard.
    void tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token) override;
    void backspaceDown(const std::shared_ptr<F2MessagePresenceButton>& token);
    void unselectAllTokens() { deselectAllTokens(); }
    void didPressBackspace() override;
    void addTapped();
    void showFromAddButton(const std::shared_ptr<platform::ui::ViewController>& controller);
    void showEmptyVC();

    // --- Focus.
    std::shared_ptr<platform::ui::ScrollView> parentScrollView() const override;

    // --- The typing area's delegate.
    bool shouldBeginEditing(platform::ui::TextField& textField) override { (void)textField; return typingShouldBegin(); }
    void didBeginEditing(platform::ui::TextField& textField) override;
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override { (void)textField; return typingShouldReturn(); }
    bool shouldEndEditing(platform::ui::TextField& textField) override;
    void didEndEditing(platform::ui::TextField& textField) override { typingDidEnd(textField); }
    void textFieldDidCopy(F2ZQTextField& textField) override { (void)textField; cleanCopiedText(); }
    void textFieldDidChange();

    // --- Suggestions, popovers and presence.
    void didUpdateResults(F2ContactSelectionSearchController& controller, F2SearchableContactSelector& selector) override;
    void closeAutoComplete() override;
    void scrollTextFieldToTop() override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

    void layoutSubviews() override;

    const std::shared_ptr<F2ZQTextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::Label>& captionLabel() const { return label_; }
    const std::shared_ptr<F2DummyTextView>& dummyTextView() const { return dummyTextView_; }

private:
    void setUp();
    std::shared_ptr<F2ExpandableViewDelegate> expandableDelegate() const override;
    bool delegateAllowsRecipient(const std::shared_ptr<KXAMessagePerson>& person) override;
    void delegateDidBeginEditing(platform::ui::TextField& textField) override;
    void delegateDidEndEditing(platform::ui::TextField& textField) override;
    std::shared_ptr<F2MessagePresenceButton> makeToken(const KXAMessagePerson& person) override;
    void retitle(F2MessagePresenceButton& token) override;
    void tokenBackspaced(const std::shared_ptr<F2MessagePresenceButton>& token) override { backspaceDown(token); }
    void tokenAdded() override;
    void tokensChanged() override { relayout(); }
    bool captionOptional() const override { return true; }
    std::uint32_t userIdFromText(const std::string& text) const override { return getUUIDFromCommandLine(text); }
    void postDidAddRecipient() override { post(F2ZQInputFieldDidAddRecipient); }
    void postDidBecomeEmpty() override { post(F2ZQInputFieldDidBecomeEmpty); }
    void relayout();
    void makeSearchController();
    std::size_t suggestionRowCount();
    bool isPadPopoverMode() const;
    platform::ui::Rect typingAnchor() const;
    std::shared_ptr<F2PopoverController> presentFromTypingArea(const std::shared_ptr<platform::ui::ViewController>& controller);
    // Return's work on typed text: the top suggestion of the first section with rows, else the
    // refusal (a chat takes no typed address).
    bool takeTypedText(const std::string& typed) override;

    std::weak_ptr<F2ZQInputFieldDelegate> delegate_;
    std::shared_ptr<F2ZQTextField> textField_;
    std::shared_ptr<F2DummyTextView> dummyTextView_;
    std::shared_ptr<platform::ui::ViewController> emptyViewController_;
    bool autoScroll_ = false;
    bool blockOfflineContacts_ = false;
};
