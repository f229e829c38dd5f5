#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/contacts/ui/F2ContactSelectionSearchController.h"
#include "src/contacts/ui/F2SuggestionReturn.h"
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"

class F2AlertView;
class F2ExpandableViewDelegate;
class F2PopoverController;
class F2MessagePresenceButton;
class F2TableView;
class F2UserContext;
class KXAMessagePerson;
namespace MSG {
class cContactHandler;
}
namespace platform::ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace platform::ui

// The token field under mail's recipient field and chat's invitee field: a caption, one presence
// token per person, and a typing area that always starts with an invisible marker so that a
// backspace at its start is seen. It keeps the tokens (with their presence subscriptions), the
// typed text, focus, Return against the suggestions of the text as typed, the copy without the
// marker, the layout in rows and the one validation alert. What a field accepts, how its tokens
// look and where its suggestions show are the subclass's. Main thread.
class F2TokenInputField : public platform::ui::View,
                          public F2PeoplePresenceSubscriber,
                          public F2ContactSelectionSearchControllerDelegate,
                          public F2SPDLDeviceContactPickerControllerDelegate {
public:
    // U+200B: the typing area is never really empty.
    static constexpr const char* kMarker = "\xE2\x80\x8B";
    static constexpr double kMinimumHeight = 44;
    static constexpr double kFadeSeconds = 0.3;

    ~F2TokenInputField() override;

    // --- Configuration.
    void setHideAddButton();
    std::uint32_t maximumNumberOfEntries() const { return maximumNumberOfEntries_; }
    void setMaximumNumberOfEntries(std::uint32_t maximum) { maximumNumberOfEntries_ = maximum; }
    bool forceInlineTableMode() const { return forceInlineTableMode_; }
    void setForceInlineTableMode(bool force) { forceInlineTableMode_ = force; }
    std::shared_ptr<F2UserContext> userContext() const;
    void setUserContext(const std::shared_ptr<F2UserContext>& context);
    const std::shared_ptr<MSG::cContactHandler>& contactHandler() const { return contactHandler_; }
    std::string label() const;

    // --- Recipients.
    const std::vector<std::shared_ptr<F2MessagePresenceButton>>& tokens() const { return tokens_; }
    void removeRecipient(const KXAMessagePerson& person);
    static std::string buttonTextForPerson(const KXAMessagePerson& person);

    // --- Typed text.
    // The text typed after the marker ("" when nothing is typed).
    std::string typedText() const;
    void searchWithString(const std::string& text, std::function<void()> completion);
    // A typed user id becomes a token at once, titled "Loading..." until the directory answers.
    bool lookupRecipientGivenOnCommandLine(const std::string& text, std::function<void()> completion);
    virtual bool addRecipientIfValid(const std::string& text) = 0;
    bool addRecipientFromCurrentTextIfValid();
    // Typed text becomes a recipient when valid; false (with its alert, the text kept) when not.
    bool resolveOutstandingTransients();
    void clearTransients();
    bool isDirty() const { return isDirty_; }
    void clearDirtyStatus() { isDirty_ = false; }
    static bool isValidAddress(const std::string& text);
    static bool isKestrolanAddress(const std::string& text);

    // --- Focus.
    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void setParentScrollEnabled(bool enabled);
    virtual std::shared_ptr<platform::ui::ScrollView> parentScrollView() const;

    // --- Suggestions and presence.
    void tableViewDidScroll(platform::ui::TableView& tableView) override;
    virtual void scrollTextFieldToTop();
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;
    bool contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                           const std::shared_ptr<MSG::cPersonage>& person) override;

    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<F2AlertView>& alert() const { return alert_; }
    const std::shared_ptr<F2TableView>& autocompleteTableView() const { return m_autocompleteTableView; }
    const std::shared_ptr<F2ContactSelectionSearchController>& contactSelectionSearchController() const {
        return m_contactSelectionSearchController;
    }

protected:
    F2TokenInputField(const platform::ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                      const std::shared_ptr<F2UserContext>& userContext);

    // On the pad the suggestions float in a popover: a screen holding the suggestion table, sized
    // to it.
    std::shared_ptr<platform::ui::ViewController> suggestionPopoverContent() const;

    // Makes the caption and the add button and takes the subclass's typing area, whose delegate
    // and actions the subclass sets.
    void setUpParts(const platform::ui::Rect& captionFrame, std::shared_ptr<platform::ui::TextField> typing,
                    const platform::ui::Rect& addButtonFrame);

    // --- What the subclass decides.
    virtual std::shared_ptr<F2ExpandableViewDelegate> expandableDelegate() const = 0;
    virtual bool delegateAllowsRecipient(const std::shared_ptr<KXAMessagePerson>& person) = 0;
    virtual void delegateDidBeginEditing(platform::ui::TextField& textField) = 0;
    virtual void delegateDidEndEditing(platform::ui::TextField& textField) = 0;
    virtual bool canAddRecipient(const KXAMessagePerson& person) = 0;
    // A new token for `person`, with its title; the field adds its actions.
    virtual std::shared_ptr<F2MessagePresenceButton> makeToken(const KXAMessagePerson& person) = 0;
    virtual void retitle(F2MessagePresenceButton& token) = 0;
    virtual void tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token) = 0;
    // Backspace on a selected token.
    virtual void tokenBackspaced(const std::shared_ptr<F2MessagePresenceButton>& token) = 0;
    virtual void tokenAdded() {}
    // The tokens changed: lay out (at once, or on the next pass).
    virtual void tokensChanged() { setNeedsLayout(); }
    // Return's work on typed text once its suggestions are in.
    virtual bool takeTypedText(const std::string& typed) = 0;
    virtual void closeAutoComplete() = 0;
    virtual void searchContactsWithSearchExpression(const std::string& text) = 0;
    virtual void postDidAddRecipient() = 0;
    virtual void postDidBecomeEmpty() = 0;
    // Whether a field without a caption starts its first row at the left edge.
    virtual bool captionOptional() const { return false; }
    virtual std::uint32_t userIdFromText(const std::string& text) const;

    // --- For the subclass.
    // Adds the token (through the delegate and the recipient rules, subscribing to its presence);
    // whether it was added.
    bool addToken(const std::shared_ptr<KXAMessagePerson>& person);
    // Takes the token away, and the field's interest in that user's presence unless another
    // token shows the same user.
    bool dropToken(const std::shared_ptr<F2MessagePresenceButton>& token);
    void unsubscribeAll();
    void deselectAllTokens();
    void setSentinelText();
    void showAlert(const std::string& title, const std::string& message);
    void post(const char* name, std::shared_ptr<const void> object = nullptr);
    static std::string format(const std::string& pattern, const std::string& value);
    // The typing area's text once `replacement` takes `range` (UTF-16 units of the current text).
    static std::string textAfterChange(const platform::ui::TextField& textField, platform::text::Range range,
                                       const std::string& replacement);
    // The shared halves of the typing area's delegate.
    bool typingShouldBegin() const { return tokens_.size() < maximumNumberOfEntries_; }
    void typingDidBegin(platform::ui::TextField& textField);
    bool typingShouldReturn();
    void typingDidEnd(platform::ui::TextField& textField);
    void cleanCopiedText();
    // A Return that waited for this text's suggestions, once they are all answered; whether it
    // ran now.
    bool returnOnceAnswered();
    void dismissAlert();
    // The popover opened from the add button (the tablet's contact picker).
    void noteAddButtonPopover(const std::shared_ptr<F2PopoverController>& popover);
    // Whether that popover is still up. Its closing by a choice in it, or by another popover, is
    // not reported to the field (only a person's closing is), so the mark is checked against the
    // popover on screen instead of trusted for good.
    bool addButtonPopupShowing();

    std::shared_ptr<MSG::cContactHandler> contactHandler_;
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::TextField> typing_;
    std::shared_ptr<platform::ui::Button> addButton_;
    std::shared_ptr<F2AlertView> alert_;
    std::shared_ptr<F2TableView> m_autocompleteTableView;
    std::shared_ptr<F2ContactSelectionSearchController> m_contactSelectionSearchController;
    std::vector<std::shared_ptr<F2MessagePresenceButton>> tokens_;
    std::uint32_t maximumNumberOfEntries_ = std::numeric_limits<std::uint32_t>::max();
    F2SuggestionReturn suggestionReturn_;
    bool isDirty_ = false;
    bool showingAddButtonPopup_ = false;
    std::weak_ptr<F2PopoverController> addButtonPopover_;
    bool forceInlineTableMode_ = false;
    bool addButtonHidden_ = false;
};
