/*
 * Keeps a row of person tokens with a typing area behind them. Picked contacts and typed user ids
 * both go through addToken, which asks the delegate and the subclass, subscribes to presence,
 * stores the token in tokens_ and clears the typed text. Return either takes the text at once or
 * waits for its suggestions and resumes in returnOnceAnswered. becomeFirstResponder and
 * resignFirstResponder handle the focus, and the latter discards whatever was typed. setUpParts
 * has to run before the caption, typing area or add button is used, because those uses have no
 * null checks.
 */
#include "src/mail/ui/compose/F2TokenInputField.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/ui/F2ExpandableViewDelegate.h"
#include "src/mail/ui/F2TokenFieldRows.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

F2TokenInputField::F2TokenInputField(const ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                                     const std::shared_ptr<F2UserContext>& userContext)
    : ui::View(frame), contactHandler_(std::move(contactHandler)), userContext_(userContext) {}

F2TokenInputField::~F2TokenInputField() {
    // The raw pointer serves here because a shared pointer to the field can no longer be made
    // during destruction.
    if (const auto context = userContext_.lock(); context && context->peoplePresenceService())
        context->peoplePresenceService()->unsubscribe(this);
    if (alert_) alert_->dismiss();
}

void F2TokenInputField::setUpParts(const ui::Rect& captionFrame, std::shared_ptr<ui::TextField> typing,
                                   const ui::Rect& addButtonFrame) {
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(15);
    label_ = ui::Label::create(captionFrame);
    if (font) label_->setFont(*font);
    label_->setBackgroundColor(std::nullopt);
    label_->setTextColor(UIColorF2Theme::F2amber());
    addSubview(label_);

    typing_ = std::move(typing);
    if (font) typing_->setFont(*font);
    typing_->setBackgroundColor(std::nullopt);
    typing_->setTextColor(UIColorF2Theme::F2white());
    typing_->setAutocorrectionType(ui::TextAutocorrectionType::No);
    typing_->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    typing_->setText(kMarker);
    addSubview(typing_);

    addButton_ = ui::Button::create(ui::ButtonType::Custom, addButtonFrame);
    if (const auto bundle = R2Ezo::bundle()) {
        const auto image = bundle->imageNamed("global_ic_add_white.png");
        addButton_->setImage(image);
        addButton_->setImage(image, ui::ControlState::Selected);
    }
    addButton_->setAccessibilityLabel("Add");
    // Starts transparent and fades in with the focus. This is separate from the hidden flag, which
    // setHideAddButton sets for good.
    addButton_->setAlpha(0);
    addSubview(addButton_);
    // Room for ten only saves reallocations; the limit on tokens is maximumNumberOfEntries_.
    tokens_.reserve(10);
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
}

std::shared_ptr<F2UserContext> F2TokenInputField::userContext() const { return userContext_.lock(); }

void F2TokenInputField::setUserContext(const std::shared_ptr<F2UserContext>& context) { userContext_ = context; }

std::string F2TokenInputField::label() const { return label_->text(); }

void F2TokenInputField::setHideAddButton() {
    addButtonHidden_ = true;
    addButton_->setHidden(true);
}

// --- Tokens ----------------------------------------------------------------------------------

bool F2TokenInputField::addToken(const std::shared_ptr<KXAMessagePerson>& person) {
    // The four refusals come before any change, so a false result leaves tokens, subscriptions and
    // typed text as they were, apart from what the subclass's own checks do.
    if (!person) return false;
    if (tokens_.size() >= maximumNumberOfEntries_) return false;
    if (!delegateAllowsRecipient(person)) return false;
    if (!canAddRecipient(*person)) return false;
    if (person->uuid() != 0u) {
        if (const auto context = userContext(); context && context->peoplePresenceService())
            context->peoplePresenceService()->subscribe(sharedAs<F2TokenInputField>(),
                                                        static_cast<std::uint32_t>(person->uuid().value));
    }
    auto token = makeToken(*person);
    // The first presence comes from the person, because gotPresence reaches only tokens already in
    // tokens_.
    token->setPresence(person->presence());
    token->setFrame({{40, 4}, token->frame().size});
    token->setPerson(person);
    // The field owns the token and the token owns its actions, so strong captures here would keep
    // both alive in a cycle.
    std::weak_ptr<F2TokenInputField> weak = sharedAs<F2TokenInputField>();
    std::weak_ptr<F2MessagePresenceButton> weakToken = token;
    token->addAction(ui::ControlEvents::TouchDown, [weak, weakToken](ui::Control&, const ui::Event*) {
        auto self = weak.lock();
        auto t = weakToken.lock();
        if (self && t) self->tokenTouchDown(t);
    });
    token->addAction(UIControlEventBackspaceTapped, [weak, weakToken](ui::Control&, const ui::Event*) {
        auto self = weak.lock();
        auto t = weakToken.lock();
        if (self && t) self->tokenBackspaced(t);
    });
    // Runs before the push, so an override of tokenAdded sees tokens_ without the new token, while
    // tokensChanged and postDidAddRecipient below see it included.
    tokenAdded();
    tokens_.push_back(token);
    addSubview(token);
    setSentinelText();
    closeAutoComplete();
    tokensChanged();
    postDidAddRecipient();
    // With a maximum of 3, the third token gives up the focus, and typingShouldBegin then answers
    // false until a token goes.
    if (tokens_.size() == maximumNumberOfEntries_) resignFirstResponder();
    return true;
}

bool F2TokenInputField::dropToken(const std::shared_ptr<F2MessagePresenceButton>& token) {
    const auto it = std::find(tokens_.begin(), tokens_.end(), token);
    if (it == tokens_.end()) return false;
    // A uuid of 0 means a person without a user id, for whom addToken made no subscription.
    if (token->person() && token->person()->uuid() != 0u) {
        const auto uuid = token->person()->uuid();
        // Only that user: subscribing the others again could send a presence look-up for them.
        const bool stillShown = std::any_of(tokens_.begin(), tokens_.end(), [&](const auto& other) {
            return other != token && other->person() && other->person()->uuid() == uuid;
        });
        if (const auto context = userContext(); !stillShown && context && context->peoplePresenceService())
            context->peoplePresenceService()->unsubscribeFrom(this, static_cast<std::uint32_t>(uuid.value));
    }
    // Erased only after the search above, which therefore has to skip the token itself when it
    // looks for another one showing the same user.
    tokens_.erase(it);
    token->removeFromSuperview();
    tokensChanged();
    return true;
}

void F2TokenInputField::removeRecipient(const KXAMessagePerson& person) {
    // Matches by isEqual rather than by pointer and takes away the first match only; without a
    // match nothing changes.
    const auto it = std::find_if(tokens_.begin(), tokens_.end(),
                                 [&](const auto& token) { return token->person() && token->person()->isEqual(person); });
    if (it == tokens_.end()) return;
    (*it)->removeFromSuperview();
    tokens_.erase(it);
    tokensChanged();
}

void F2TokenInputField::unsubscribeAll() {
    if (const auto context = userContext(); context && context->peoplePresenceService())
        context->peoplePresenceService()->unsubscribe(this);
    // tokensChanged is not called here, so a subclass that reacts there is not told of this
    // clearing.
    for (const auto& token : tokens_) token->removeFromSuperview();
    tokens_.clear();
}

void F2TokenInputField::deselectAllTokens() {
    for (const auto& token : tokens_) {
        token->setTag(0);
        token->setSelected(false);
    }
}

std::string F2TokenInputField::buttonTextForPerson(const KXAMessagePerson& person) {
    auto text = person.displayableTo();
    // A person without a name is shown by number, so uuid 1234 gives "1234"; with neither, the
    // title stays empty.
    if (text.empty() && person.uuid() != 0u) text = std::to_string(person.uuid().value);
    return text;
}

bool F2TokenInputField::contactPickerNavigationController(F2SPDLDeviceContactPickerController&,
                                                          const std::shared_ptr<MSG::cPersonage>& person) {
    if (person) addToken(KXAMessagePerson::initWithPersonage(*person));
    // False whether or not addToken took the person, so the result does not tell a refusal from a
    // success.
    return false;
}

// --- Typed text ------------------------------------------------------------------------------

std::string F2TokenInputField::typedText() const {
    const auto& text = typing_->text();
    const std::string marker = kMarker;
    // Strips one marker, and only at the very start. The marker is three bytes long, so marker
    // plus "ann" is cut at byte 3 and gives "ann"; text that has lost its marker comes back whole.
    return text.rfind(marker, 0) == 0 ? text.substr(marker.size()) : text;
}

// Replaces the whole text, so this also throws away anything typed.
void F2TokenInputField::setSentinelText() { typing_->setText(kMarker); }

std::uint32_t F2TokenInputField::userIdFromText(const std::string& text) const {
    return F2MessageComposeText::getUUIDFromCommandLine(text);
}

void F2TokenInputField::searchWithString(const std::string& text, std::function<void()> completion) {
    typing_->setText(std::string(kMarker) + text);
    isDirty_ = true;
    becomeFirstResponder();
    // The look-up gets the bare text, the contact search the text with its marker. The completion
    // is used by the look-up alone; a contact search never calls it.
    if (!lookupRecipientGivenOnCommandLine(text, std::move(completion))) searchContactsWithSearchExpression(typing_->text());
}

bool F2TokenInputField::lookupRecipientGivenOnCommandLine(const std::string& text, std::function<void()> completion) {
    if (!F2MessageComposeText::looksLikeUserId(text)) return false;
    const auto uuid = userIdFromText(text);
    // Text can look like an id and still yield 0, which stands for no user, so the caller goes on
    // to the contact search.
    if (uuid == 0u) return false;
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    std::weak_ptr<F2TokenInputField> weak = sharedAs<F2TokenInputField>();
    auto person = KXAMessagePerson::personWithUUID(MSG::UUID(uuid), manager, [weak, uuid, completion] {
        const auto self = weak.lock();
        if (!self) return;
        bool found = false;
        // Tokens are matched by uuid when the answer comes, because the token may have been
        // removed meanwhile or may hold a different person object. If none is left, neither the
        // layout nor the completion runs.
        for (const auto& token : self->tokens_) {
            if (!token->person() || token->person()->uuid() != MSG::UUID(uuid)) continue;
            self->retitle(*token);
            found = true;
        }
        if (!found) return;
        self->tokensChanged();
        if (completion) completion();
    });
    if (!person) person = KXAMessagePerson::personWithUUID(MSG::UUID(uuid), "Loading...");
    addToken(person);
    // True means the text was treated as a user id, even if addToken refused the person; the
    // caller then starts no contact search.
    return true;
}

bool F2TokenInputField::addRecipientFromCurrentTextIfValid() {
    const auto typed = typedText();
    // Nothing typed counts as false here, whereas resolveOutstandingTransients treats it as
    // nothing left to resolve and returns true.
    return !typed.empty() && addRecipientIfValid(typed);
}

bool F2TokenInputField::resolveOutstandingTransients() {
    if (typedText().empty()) return true;
    return addRecipientFromCurrentTextIfValid();
}

void F2TokenInputField::clearTransients() { setSentinelText(); }

bool F2TokenInputField::isValidAddress(const std::string& text) { return F2MessageComposeText::isValidAddress(text); }

bool F2TokenInputField::isKestrolanAddress(const std::string& text) { return F2MessageComposeText::isKestrolanAddress(text); }

std::string F2TokenInputField::format(const std::string& pattern, const std::string& value) {
    std::string text = pattern;
    // The search resumes behind the inserted value, so a value that itself contains "%@" is not
    // expanded again and the loop ends. "Add %@?" with "Ann" becomes "Add Ann?".
    for (auto at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

void F2TokenInputField::showAlert(const std::string& title, const std::string& message) {
    // One alert at a time; the refusal stands either way. An alert gone without a button (the
    // system cancelled it) counts as dismissed.
    if (alert_ && alert_->alert() && alert_->alert()->isVisible()) return;
    alert_ = F2AlertView::create(title, message);
    std::weak_ptr<F2TokenInputField> weak = sharedAs<F2TokenInputField>();
    // Weak, because the field holds the alert and the alert holds this action. Closing drops
    // alert_, and a later showAlert builds a new one.
    alert_->addButtonWithTitle("Close", [weak] {
        if (auto self = weak.lock()) self->alert_.reset();
    });
    alert_->show();
}

void F2TokenInputField::dismissAlert() {
    if (alert_) alert_->dismiss();
}

// --- Focus -----------------------------------------------------------------------------------

bool F2TokenInputField::becomeFirstResponder() {
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    if (!addButtonHidden_) {
        // The animation captures the button alone, so it can finish without the field.
        auto button = addButton_;
        ui::View::animate(kFadeSeconds, [button] { button->setAlpha(1); });
    }
    // Told on every call, even when the typing area already has the focus, so the delegate can
    // hear of one focus change more than once.
    if (const auto d = expandableDelegate()) d->viewBecameFirstResponder(*this);
    // typingDidBegin calls this method too; the check keeps it from asking for a focus the typing
    // area already holds.
    if (typing_->isFirstResponder()) return true;
    return typing_->becomeFirstResponder();
}

void F2TokenInputField::noteAddButtonPopover(const std::shared_ptr<F2PopoverController>& popover) {
    addButtonPopover_ = popover;
    showingAddButtonPopup_ = popover != nullptr;
}

bool F2TokenInputField::addButtonPopupShowing() {
    if (showingAddButtonPopup_) {
        const auto popover = addButtonPopover_.lock();
        // Once found closed or replaced, the mark stays false until noteAddButtonPopover sets it
        // again.
        if (!popover || popover != F2PopoverController::visiblePopover()) showingAddButtonPopup_ = false;
    }
    return showingAddButtonPopup_;
}

bool F2TokenInputField::resignFirstResponder() {
    // Typed text is lost here, so a caller that wants it as a recipient has to call
    // resolveOutstandingTransients first.
    setSentinelText();
    // The button stays visible while the popover opened from it is still up.
    if (!addButtonPopupShowing()) {
        auto button = addButton_;
        ui::View::animate(kFadeSeconds, [button] { button->setAlpha(0); });
    }
    if (typing_->isFirstResponder()) return typing_->resignFirstResponder();
    return true;
}

void F2TokenInputField::touchesEnded(const ui::TouchSet&, const ui::Event*) { typing_->becomeFirstResponder(); }

std::shared_ptr<ui::ScrollView> F2TokenInputField::parentScrollView() const {
    // Starts at the superview and returns the nearest scroll view; null when there is none, which
    // the callers here check.
    for (auto view = superview(); view; view = view->superview())
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view)) return scroll;
    return nullptr;
}

void F2TokenInputField::setParentScrollEnabled(bool enabled) {
    if (const auto parent = parentScrollView()) parent->setScrollEnabled(enabled);
}

// --- The typing area ---------------------------------------------------------------------------

std::string F2TokenInputField::textAfterChange(const ui::TextField& textField, platform::text::Range range,
                                               const std::string& replacement) {
    const auto u16 = platform::text::toUtf16(textField.text());
    // Both ends are clamped to the text, so a range past the end appends instead of throwing.
    // Positions are UTF-16 units and the marker is one of them: in marker plus "ab", replacing
    // location 1, length 1 with "x" gives marker plus "xb".
    const auto start = std::min<std::size_t>(range.location, u16.size());
    const auto end = std::min<std::size_t>(range.location + range.length, u16.size());
    return platform::text::fromUtf16(u16.substr(0, start) + platform::text::toUtf16(replacement) + u16.substr(std::max(start, end)));
}

void F2TokenInputField::typingDidBegin(ui::TextField& textField) {
    delegateDidBeginEditing(textField);
    deselectAllTokens();
    becomeFirstResponder();
}

bool F2TokenInputField::typingShouldReturn() {
    const auto typed = typedText();
    // A new Return replaces one still waiting, so the earlier one cannot fire later for older
    // text.
    suggestionReturn_.cancel();
    if (typed.empty()) {
        const auto d = expandableDelegate();
        // With no text, Return moves to the next field; the focus is given up only if there is no
        // delegate or it has no field to move to.
        if (!d || !d->moveToNextInputField()) resignFirstResponder();
        return false;
    }
    // Still searching: Return is put off, and returnOnceAnswered finishes it.
    if (suggestionReturn_.waitIfSearching(typed, m_contactSelectionSearchController.get())) return false;
    return takeTypedText(typed);
}

bool F2TokenInputField::returnOnceAnswered() {
    const auto typed = suggestionReturn_.answered(typedText(), typing_->isFirstResponder(), m_contactSelectionSearchController.get());
    if (!typed) return false;
    takeTypedText(*typed);
    // True says that the waiting Return ran, not that its text was accepted; the result of
    // takeTypedText is dropped.
    return true;
}

void F2TokenInputField::typingDidEnd(ui::TextField& textField) {
    // The delegate comes first because resignFirstResponder below resets the text to the bare
    // marker.
    delegateDidEndEditing(textField);
    closeAutoComplete();
    resignFirstResponder();
}

void F2TokenInputField::cleanCopiedText() {
    const auto pasteboard = ui::Pasteboard::general();
    // Works on what is already on the pasteboard, so it has to run after the copy; a pasteboard
    // without a string is left alone.
    if (const auto text = pasteboard->string()) pasteboard->setString(F2TokenFieldRows::withoutMarker(*text, kMarker));
}

// --- Suggestions, presence, layout -------------------------------------------------------------

void F2TokenInputField::tableViewDidScroll(ui::TableView& tableView) {
    if (&tableView == m_autocompleteTableView.get()) scrollTextFieldToTop();
}

void F2TokenInputField::scrollTextFieldToTop() {
    const auto parent = parentScrollView();
    if (!parent) return;
    const auto tf = convertRect(typing_->frame(), parent.get());
    // Puts the typing area 5 points below the top and keeps the horizontal offset: a converted y
    // of 144 scrolls to 139.
    F2TokenFieldRows::scrollParentTo(parent, {parent->contentOffset().x, tf.origin.y - 5});
}

void F2TokenInputField::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    for (const auto& token : tokens_) {
        const auto& person = token->person();
        if (!person || person->uuid() == 0u) {
            token->setPresence(0);  // nobody to be present
            continue;
        }
        const auto it = presence.find(static_cast<std::uint32_t>(person->uuid().value));
        // A user missing from the map is set to 0, so the map has to cover all users shown. With
        // only user 7 in it at presence 2, token 7 gets 2 and token 9 gets 0.
        token->setPresence(it == presence.end() ? 0 : it->second.presence);
    }
}

void F2TokenInputField::layoutSubviews() {
    std::vector<ui::View*> tokens;
    tokens.reserve(tokens_.size());
    for (const auto& token : tokens_) tokens.push_back(token.get());
    auto f = frame();
    // Only the height comes from the rows; origin and width stay. The delegate hears the height on
    // each pass, even when it is unchanged.
    f.size.height = F2TokenFieldRows::layout(*this, *label_, *addButton_, tokens, *typing_, captionOptional());
    setFrame(f);
    if (const auto d = expandableDelegate()) d->viewDidChangeHeight(*this, f.size.height);
}

void F2TokenInputField::post(const char* name, std::shared_ptr<const void> object) {
    // Without an object the field itself is sent, which needs a shared owner: shared_from_this
    // throws in the constructor and destructor.
    platform::NotificationCenter::defaultCenter().post(name, object ? std::move(object) : std::shared_ptr<const void>(shared_from_this()));
}

std::shared_ptr<platform::ui::ViewController> F2TokenInputField::suggestionPopoverContent() const {
    const auto& table = m_autocompleteTableView;
    auto holder = platform::ui::ViewController::create();
    holder->setView(platform::ui::View::create(table->frame()));
    holder->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    // A view has one superview, so this takes the table out of wherever it was. The table has to
    // exist before this method is called.
    holder->view()->addSubview(table);
    holder->setPreferredContentSize(table->frame().size);
    return holder;
}
