/*
 * Keystrokes enter at shouldChangeCharacters, which passes the coming text to
 * searchContactsWithSearchExpression. That lazily builds the suggestion table and then its search
 * controller. Answers return through didUpdateResults, which shows or hides the suggestions on a
 * later main-queue turn, and a chosen row goes to addRecipient. The typing area starts with an
 * invisible-to-the-search marker, kZQSentinel, and an edit that would delete it is how a backspace
 * with nothing typed is noticed. Marking a token moves the keyboard focus away from the typing
 * area, so the next backspace arrives at didPressBackspace. Fields are created with initWithFrame,
 * because setUp needs a shared owner.
 */
#include "src/chat/ui/invites/F2ZQInputField.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/text/Utf16.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "src/chat/ui/F2ZQContactCellView.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/chat/ui/invites/F2ZQInputFieldDelegate.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/ui/F2TokenFieldRows.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;

namespace {

// Tag value of the token that the next backspace removes. It is kept apart from the selected
// state, because a second touch takes the mark away while the highlight stays. Tag 0 means
// unmarked.
constexpr std::int64_t kInviteeMarked = 1;

// Compares the leading number as an integer: "6.1.3" gives 6 and is before seven, "10.2" gives 10
// and is not, though as text "10" would sort before "7". An empty version counts as seven or
// later.
bool inviteeFieldBeforeSeven() {
    const auto version = platform::Device::current().systemVersion();
    return !version.empty() && std::atoi(version.c_str()) < 7;
}

}  // namespace

// --- Creation --------------------------------------------------------------------------------

std::shared_ptr<F2ZQInputField> F2ZQInputField::initWithFrame(const ui::Rect& frame,
                                                              std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                              const std::shared_ptr<F2UserContext>& userContext) {
    // Two steps, because setUp hands out weak references to the field, and those need the
    // shared_ptr that exists only once construction is over.
    auto field = std::make_shared<F2ZQInputField>(frame, std::move(contactHandler), userContext);
    field->setUp();
    return field;
}

F2ZQInputField::F2ZQInputField(const ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                               const std::shared_ptr<F2UserContext>& userContext)
    : F2TokenInputField(frame, std::move(contactHandler), userContext) {}

void F2ZQInputField::setUp() {
    // The control actions capture this weak reference. The field owns the controls and the
    // controls keep their actions, so a strong capture would be a cycle that keeps the field
    // alive.
    std::weak_ptr<F2ZQInputField> weak = sharedAs<F2ZQInputField>();
    textField_ = std::make_shared<F2ZQTextField>(ui::Rect{});
    textField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(sharedAs<F2ZQInputField>()));
    textField_->setKeyboardType(ui::KeyboardType::Default);
    if (!inviteeFieldBeforeSeven()) textField_->setKeyboardAppearance(ui::KeyboardAppearance::Dark);
    textField_->setAccessibilityLabel("Invitees");
    textField_->addAction(ui::ControlEvents::EditingChanged, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->textFieldDidChange();
    });
    setUpParts(ui::Rect{}, textField_, ui::Rect{});
    addButton_->addAction(ui::ControlEvents::TouchDown, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->addTapped();
    });
}

F2ZQInputField::~F2ZQInputField() = default;

void F2ZQInputField::setLabel(const std::string& caption) {
    label_->setText(caption);
    auto frame = label_->frame();
    // Measured against a width of 10000 so that the caption gets its full one-line width. An empty
    // caption takes no width, which lets the tokens start at the left edge.
    frame.size.width = caption.empty() ? 0 : label_->sizeThatFits({10000, 20}).width;
    frame.size.height = 20;
    label_->setFrame(frame);
    relayout();
}

// Lays out at once instead of on the next pass. layoutIfNeeded acts only on a pending request, so
// setNeedsLayout has to come first.
void F2ZQInputField::relayout() {
    setNeedsLayout();
    layoutIfNeeded();
}

// --- Recipients ------------------------------------------------------------------------------

std::shared_ptr<F2ExpandableViewDelegate> F2ZQInputField::expandableDelegate() const { return delegate(); }

// A field without a delegate, or whose delegate is gone, accepts the person. The local shared
// pointer keeps the delegate alive during the call.
bool F2ZQInputField::delegateAllowsRecipient(const std::shared_ptr<KXAMessagePerson>& person) {
    const auto d = delegate();
    return !d || d->messageInputShouldAddRecipient(person, *this);
}

void F2ZQInputField::delegateDidBeginEditing(ui::TextField& textField) {
    if (const auto d = delegate()) d->textFieldDidBeginEditing(textField);
}

void F2ZQInputField::delegateDidEndEditing(ui::TextField& textField) {
    if (const auto d = delegate()) d->textFieldDidEndEditing(textField);
}

std::shared_ptr<F2MessagePresenceButton> F2ZQInputField::makeToken(const KXAMessagePerson& person) {
    auto token = F2MessagePresenceButton::presenceButtonWithTitle(buttonTextForPerson(person));
    // Caps the pill at the field's width at the time it is made, so a long name cannot run wider
    // than one row.
    token->setMaxWidth(static_cast<float>(bounds().size.width));
    return token;
}

void F2ZQInputField::retitle(F2MessagePresenceButton& token) {
    if (token.person()) token.setTitle(buttonTextForPerson(*token.person()));
}

// A popover that is still up has served its purpose once a token exists, whether it showed
// suggestions or came from the add button. It closes without animation.
void F2ZQInputField::tokenAdded() {
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
}

// Rules run from identity to presence to repeats, and the first failure decides. Someone without a
// user id is refused if an e-mail address is present. With neither id nor address the delegate may
// refuse, and without a delegate the check goes on. These refusals and the offline one show an
// alert, while a repeat is refused silently.
bool F2ZQInputField::canAddRecipient(const KXAMessagePerson& person) {
    if (person.uuid() == 0u) {
        if (!person.email().empty()) return validateAddress(person.email());
        if (const auto d = delegate(); d && d->messageInputFieldShouldRejectNoUUIDOrAddress(*this)) {
            showAlert("Unable to add contact", format("'%@' cannot be added.", person.name()));
            return false;
        }
    }
    // Presence 1 is the value treated as offline here. It matters only while blockOfflineContacts_
    // is set.
    if (blockOfflineContacts_ && person.presence() == 1) {
        showAlert("", kOfflineRefusal);
        return false;
    }
    for (const auto& token : tokens_) {
        const auto& other = token->person();
        if (!other) continue;
        // Id 0 means no user id, so two entries with id 0 must not count as the same person. They
        // can still match by alias below, where an empty alias is likewise skipped.
        if (other->uuid() != 0u && other->uuid() == person.uuid()) return false;
        const auto alias = other->alias();
        if (!alias.empty() && alias == person.alias()) return false;
    }
    return true;
}

void F2ZQInputField::clearRecipients() {
    unsubscribeAll();
    setSentinelText();
    relayout();
}

// Titles are refreshed first and the layout runs once afterwards, since new titles can change the
// pills' widths. A token without a person keeps its title.
void F2ZQInputField::reloadTokenData() {
    for (const auto& token : tokens_) retitle(*token);
    relayout();
}

// --- Typed text ------------------------------------------------------------------------------

std::uint32_t F2ZQInputField::getUUIDFromCommandLine(const std::string& text) {
    // The upper bound is inclusive: 2147483647 is returned as it is, while 2147483648 becomes 0,
    // the same answer as for text that names no user.
    const auto uuid = F2MessageComposeText::getUUIDFromCommandLine(text);
    // Chat user ids are signed 32-bit numbers on the wire.
    return uuid <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ? uuid : 0u;
}

// A false result means the refusal alert has been shown, since validateAddress both alerts and
// returns false. Callers need no message of their own.
bool F2ZQInputField::addRecipientIfValid(const std::string& text) {
    if (lookupRecipientGivenOnCommandLine(text, {})) return true;
    return validateAddress(text);
}

bool F2ZQInputField::validateAddress(const std::string& text) {
    showAlert(kInvalidUserTitle, format(kInvalidUserFormat, text));
    return false;
}

// --- Tokens ----------------------------------------------------------------------------------

void F2ZQInputField::tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token) {
    // A touch on the marked token only takes the mark away and returns before any focus change. A
    // backspace after that finds no marked token and removes nobody.
    if (token->tag() == kInviteeMarked) {
        token->setTag(0);  // the highlight stays until the marks are cleared
        return;
    }
    // Older marks are cleared first so that one token at most is marked, as didPressBackspace
    // takes the first marked token it finds.
    unselectAllTokens();
    token->setSelected(true);
    token->setTag(kInviteeMarked);
    // Marking a token discards half-typed text and leaves the marker alone in the typing area.
    // Observers are told only if there was text to lose.
    if (!typedText().empty()) {
        setSentinelText();
        post(F2ZQInputFieldDidBecomeEmpty);
    }
    // Before version seven the token itself takes the keyboard focus. Later versions use a hidden
    // text view, whose delegate call didPressBackspace reports the key.
    if (inviteeFieldBeforeSeven()) {
        token->becomeFirstResponder();
        return;
    }
    if (!dummyTextView_) {
        dummyTextView_ = std::make_shared<F2DummyTextView>(ui::Rect{});
        dummyTextView_->setScrollEnabled(false);
        dummyTextView_->setShowsHorizontalScrollIndicator(false);
        dummyTextView_->setHidden(true);
        if (const auto theme = KXTheme::theme()) dummyTextView_->setKeyboardAppearance(theme->keyboardAppearance());
        dummyTextView_->setDummyDelegate(std::weak_ptr<F2DummyTextViewProtocol>(sharedAs<F2ZQInputField>()));
    }
    // Needed on each marking, not just the first: didPressBackspace takes the view out again, and
    // a view outside the hierarchy cannot become first responder. The view itself is created once
    // and reused.
    addSubview(dummyTextView_);
    dummyTextView_->becomeFirstResponder();
}

void F2ZQInputField::didPressBackspace() {
    const auto it = std::find_if(tokens_.begin(), tokens_.end(), [](const auto& token) { return token->tag() == kInviteeMarked; });
    if (it != tokens_.end()) {
        // A copy of the pointer, not a reference into tokens_, because backspaceDown drops the
        // token from that list while still using its argument.
        const auto token = *it;
        token->becomeFirstResponder();
        backspaceDown(token);
    }
    if (dummyTextView_) dummyTextView_->removeFromSuperview();
}

void F2ZQInputField::backspaceDown(const std::shared_ptr<F2MessagePresenceButton>& token) {
    // The person is fetched before the token is dropped, because the notifications below still
    // need the id or alias.
    const auto person = token->person();
    if (!dropToken(token)) return;
    // The payload type depends on the recipient: a 64-bit integer for a user id, a string alias
    // otherwise, empty if the token has no person. Removing user 42 as the last token posts
    // DidRemoveRecipient with 42 and then DidBecomeEmpty, so observers see the removal before the
    // empty state.
    if (person && person->uuid() != 0u) {
        post(F2ZQInputFieldDidRemoveRecipient, std::make_shared<platform::Value>(static_cast<std::int64_t>(person->uuid().value)));
    } else {
        post(F2ZQInputFieldDidRemoveSpdl, std::make_shared<platform::Value>(person ? person->alias() : std::string()));
    }
    if (tokens_.empty()) post(F2ZQInputFieldDidBecomeEmpty);
}

// The add button never turns typed text into a token. With nothing typed it only posts a
// notification and leaves the response to its observers; otherwise the text is refused with an
// alert.
void F2ZQInputField::addTapped() {
    const auto typed = typedText();
    if (typed.empty()) {
        post(F2ZQInputFieldDidTapAdd);
        return;
    }
    validateAddress(typed);
}

void F2ZQInputField::showFromAddButton(const std::shared_ptr<ui::ViewController>& controller) {
    if (!controller) return;
    auto popover = F2PopoverController::presentViewController(controller, addButton_->frame(), sharedAs<ui::View>(),
                                                              static_cast<unsigned>(ui::PopoverArrowDirection::Right), true);
    // The field becomes the popover's delegate so that popoverControllerDidDismissPopover can put
    // the focus back. That depends on the note made in the next step, which tells this popover
    // from those of the typing area.
    if (popover) popover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2ZQInputField>()));
    noteAddButtonPopover(popover);
}

platform::ui::Rect F2ZQInputField::typingAnchor() const {
    const auto tf = textField_->frame();
    // A 7-point strip at the left end of the typing area. With the area at x 60 and 200 wide, the
    // arrow aims near 60 instead of the middle at 160, close to where the text begins.
    return {tf.origin.x, tf.origin.y, 7, tf.size.height};
}

std::shared_ptr<F2PopoverController> F2ZQInputField::presentFromTypingArea(const std::shared_ptr<ui::ViewController>& controller) {
    auto popover = F2PopoverController::presentViewController(controller, typingAnchor(), sharedAs<ui::View>(),
                                                              static_cast<unsigned>(ui::PopoverArrowDirection::Up), true);
    if (popover) popover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2ZQInputField>()));
    return popover;
}

void F2ZQInputField::showEmptyVC() {
    // Leaves the popover alone if it already shows this controller, which avoids flicker on
    // repeated calls. Another popover is closed, even when there turns out to be nothing to show
    // in its place.
    if (const auto popover = F2PopoverController::visiblePopover()) {
        if (emptyViewController_ && popover->contentViewController() == emptyViewController_) return;  // already up
        popover->dismissPopoverAnimated(false);
    }
    // A typing area of zero height has not been laid out yet, so it gives the popover no usable
    // anchor.
    if (!emptyViewController_ || textField_->frame().size.height == 0) return;
    presentFromTypingArea(emptyViewController_);
    if (const auto navigation = emptyViewController_->navigationController()) navigation->setNavigationBarHidden(true, false);
}

void F2ZQInputField::popoverControllerDidDismissPopover(F2PopoverController&) {
    // Monitoring stops for whichever popover closed, but only the add button's popover returns the
    // focus. Its note is cleared before the focus moves.
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    if (!showingAddButtonPopup_) return;
    noteAddButtonPopover(nullptr);
    becomeFirstResponder();
}

// --- Focus -----------------------------------------------------------------------------------

std::shared_ptr<ui::ScrollView> F2ZQInputField::parentScrollView() const {
    // The first view on the walk up whose next responder is a scroll view.
    for (auto view = superview(); view; view = view->superview())
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view->superview())) return scroll;
    return nullptr;
}

// --- The typing area ---------------------------------------------------------------------------

void F2ZQInputField::didBeginEditing(ui::TextField& textField) {
    typingDidBegin(textField);
    // On the pad an untouched typing area offers the empty-state controller as soon as editing
    // begins. Text left from before suppresses it.
    if (F2ZQUI::isPad() && typedText().empty() && emptyViewController_) showEmptyVC();
}

bool F2ZQInputField::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                            const std::string& replacement) {
    isDirty_ = true;
    // A Return still waiting for search answers belonged to the old text, so a new keystroke
    // withdraws it.
    suggestionReturn_.cancel();
    // The control still holds the old text during this callback, so the result of the edit is
    // worked out here and passed on to the search.
    const auto newText = textAfterChange(textField, range, replacement);
    const std::string marker = kZQSentinel;
    if (!newText.empty() && newText.rfind(marker, 0) == 0) {
        if (F2ZQUI::isPad()) {
            // Erasing back to the bare marker brings the empty-state popover back. Longer text
            // closes the visible popover, which clears the way for didUpdateResults, since that
            // opens suggestions only when no popover is up.
            if (newText == marker) {
                showEmptyVC();
            } else if (const auto popover = F2PopoverController::visiblePopover()) {
                popover->dismissPopoverAnimated(false);
            }
        }
        searchContactsWithSearchExpression(newText);
        return true;
    }
    // The change would delete the marker: a backspace at the start marks the last token.
    if (!tokens_.empty()) tokenTouchDown(tokens_.back());
    return false;
}

void F2ZQInputField::textFieldDidChange() {
    // Runs after the edit has been applied, so the comparison sees the final text. The bare marker
    // counts as empty.
    if (textField_->text() == kZQSentinel) post(F2ZQInputFieldDidBecomeEmpty);
}

bool F2ZQInputField::takeTypedText(const std::string& typed) {
    if (F2SuggestionReturn::takeTopSuggestion(m_contactSelectionSearchController.get())) return true;
    validateAddress(typed);
    return false;
}

// Editing may end with nothing typed, or if the lookup accepts the text as a user. Otherwise the
// answer is false and the typing area keeps the focus.
bool F2ZQInputField::shouldEndEditing(ui::TextField&) {
    const auto typed = typedText();
    if (typed.empty()) return true;
    return lookupRecipientGivenOnCommandLine(typed, {});
}

// --- Suggestions -----------------------------------------------------------------------------

bool F2ZQInputField::isPadPopoverMode() const { return F2ZQUI::isPad() && !forceInlineTableMode_; }

// Called when there is no controller yet, so the delegate's exclusions are read at that moment.
// Without a delegate nothing is excluded. The table must already exist, because it is handed to
// the new controller.
void F2ZQInputField::makeSearchController() {
    const auto d = delegate();
    const auto context = userContext();
    std::weak_ptr<F2ZQInputField> weak = sharedAs<F2ZQInputField>();
    const auto cellClass = [](ui::TableView&) -> std::shared_ptr<F2ContactCellView> { return F2ZQContactCellView::createContactCell(); };
    F2ContactSelectionSearchController::Selectors selectors;
    if (!(d && d->messageInputFieldShouldExcludeSPDLsFromAutoComplete(*this)) && contactHandler_) {
        // Address-book groups and service users only.
        const auto contacts = F2SortedContactList::listWithContactHandler(contactHandler_, false)
                                  ->subsetWithFilter(F2ContactListBlockFilter([](const std::shared_ptr<const MSG::cContact>& c) {
                                      return c && (c->isGroup() || c->isKestrolanUser()) ? 1 : 0;
                                  }));
        // The address book is added before the directory, and sections follow that order. Return
        // takes the first section with rows, so an address-book match wins over a directory match.
        auto book = F2SearchableSPDLSelector::initWithSelectionCallback(
            [weak](const F2SearchableSPDLSelector::ContactPtr& contact, int) {
                if (auto self = weak.lock(); self && contact)
                    self->addRecipient(KXAMessagePerson::initWithPersonage(MSG::cPersonage(contact)));
            },
            contacts, contactHandler_, context);
        book->setCellClass(cellClass);
        selectors.push_back(book);
    }
    // The directory also needs a user context with a manager, since its lookups go through that
    // manager's sender. Without them the field searches the address book alone.
    if (!(d && d->messageInputFieldShouldExcludeKestrolanFromAutoComplete(*this)) && context && context->tarvoManager()) {
        auto directory = F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            [weak](const MSG::cPersonage& person) {
                if (auto self = weak.lock()) self->addRecipient(KXAMessagePerson::initWithPersonage(person));
            },
            context, F2SearchableKestrolanUserSelector::senderLookup(context->tarvoManager()->sender()));
        directory->setCellClass(cellClass);
        selectors.push_back(directory);
    }
    m_contactSelectionSearchController =
        F2ContactSelectionSearchController::initWithContactSelectors(std::move(selectors), context, m_autocompleteTableView);
    m_contactSelectionSearchController->setDelegate(std::weak_ptr<F2ContactSelectionSearchControllerDelegate>(sharedAs<F2ZQInputField>()));
}

void F2ZQInputField::searchContactsWithSearchExpression(const std::string& text) {
    if (!m_autocompleteTableView) {
        m_autocompleteTableView = F2TokenFieldRows::makeSuggestionTable();
        if (isPadPopoverMode()) {
            m_autocompleteTableView->setContentSize({320, 450});
        } else {
            // The inline table starts transparent and is faded in by didUpdateResults, so no blank
            // table appears before the first answer.
            m_autocompleteTableView->setAlpha(0);
        }
    }
    scrollTextFieldToTop();
    if (!isPadPopoverMode()) {
        if (const auto parent = parentScrollView()) {
            if (m_autocompleteTableView->superview() != parent) parent->addSubview(m_autocompleteTableView);
            const auto tf = textField_->frame();
            // The table starts 5 points below the typing area and reaches the bottom of the
            // visible part of the scroll view, with equal side margins. If the origin converts to
            // (10, 33) and the bounds are 320 by 400 scrolled down by 50, the width is 320 - 20 =
            // 300 and the height 50 + 400 - 33 = 417.
            const auto origin = convertPoint({0, tf.origin.y + tf.size.height + 5}, parent.get());
            const auto pb = parent->bounds();
            m_autocompleteTableView->setFrame(
                {origin.x, origin.y, pb.size.width - 2 * origin.x, pb.origin.y + pb.size.height - origin.y});
            parent->bringSubviewToFront(m_autocompleteTableView.get());
        }
    }
    if (!m_contactSelectionSearchController) makeSearchController();
    m_contactSelectionSearchController->startMonitoring();
    const std::string marker = kZQSentinel;
    // The bare marker means nothing is typed, so no search is sent. The table and the monitoring
    // are ready by then.
    if (text.size() <= marker.size()) return;
    // The marker is cut off so that it never reaches the search. Text passed without it is
    // searched as it stands.
    const auto typed = text.rfind(marker, 0) == 0 ? text.substr(marker.size()) : text;
    m_contactSelectionSearchController->updateSearchText(typed);
    post(isValidAddress(typed) ? F2ZQInputFieldEmailIsValid : F2ZQInputFieldEmailIsInvalid);
}

// Adds the rows of every section, so 2 address-book and 3 directory matches give 5. It is 0 until
// both the controller and the table's data source exist.
std::size_t F2ZQInputField::suggestionRowCount() {
    std::size_t total = 0;
    const auto& controller = m_contactSelectionSearchController;
    const auto source = m_autocompleteTableView ? m_autocompleteTableView->dataSource() : nullptr;
    if (!controller || !source) return 0;
    for (std::size_t section = 0; section < controller->totalSelectors(); ++section)
        total += source->numberOfRows(*m_autocompleteTableView, section);
    return total;
}

void F2ZQInputField::didUpdateResults(F2ContactSelectionSearchController&, F2SearchableContactSelector&) {
    std::weak_ptr<F2ZQInputField> weak = sharedAs<F2ZQInputField>();
    // Deferred because answers can arrive while shouldChangeCharacters is still running, when
    // typedText would give the old text. The weak reference lets the field go away in the
    // meantime.
    platform::dispatch::Queue::main()->async([weak] {
        const auto self = weak.lock();
        if (!self || !self->m_autocompleteTableView) return;
        // A Return that waited has done its work (and closed the suggestions, or said why not).
        if (self->returnOnceAnswered()) return;
        const auto total = self->suggestionRowCount();
        const bool typed = !self->typedText().empty();
        const auto table = self->m_autocompleteTableView;
        if (self->isPadPopoverMode()) {
            if (total > 0) {
                // Late answers to text that has since been erased must not open the popover. If
                // one is already up, it stays and no second one is presented.
                if (!typed || F2PopoverController::visiblePopover()) return;
                auto holder = self->suggestionPopoverContent();
                self->presentFromTypingArea(holder);
                table->flashScrollIndicators();
            } else {
                table->setContentOffset({0, 0}, false);
                if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
            }
            return;
        }
        // Inline, the row count is not consulted: the table fades in for any typed text, even with
        // no matches.
        if (!typed) return;
        // Read before the animation starts, because the animation block sets alpha to 1. The
        // indicators then flash only when the table first appears, not on each update.
        const bool wasHidden = table->alpha() == 0;
        ui::View::animate(
            kFadeSeconds,
            [table, weak] {
                table->setAlpha(1);
                // The surrounding scroll view is locked while the table lies inside it, so drags
                // move the suggestions. closeAutoComplete has to unlock it again.
                if (auto strong = weak.lock()) strong->setParentScrollEnabled(false);
            },
            [table, wasHidden](bool) {
                if (wasHidden) table->flashScrollIndicators();
            });
    });
}

void F2ZQInputField::closeAutoComplete() {
    if (!m_autocompleteTableView) return;
    // In popover mode only the scroll position is reset here. The popover is closed by other
    // paths, and its dismissal stops the monitoring.
    if (isPadPopoverMode()) {
        m_autocompleteTableView->setContentOffset({0, 0}, false);
        return;
    }
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    auto table = m_autocompleteTableView;
    std::weak_ptr<F2ZQInputField> weak = sharedAs<F2ZQInputField>();
    // Fades the table out and releases the scroll lock set when it was shown. The table stays in
    // the scroll view at alpha 0, ready for the next search.
    ui::View::animate(
        kFadeSeconds,
        [table, weak] {
            table->setAlpha(0);
            table->setContentOffset({0, 0}, false);
            if (auto self = weak.lock()) self->setParentScrollEnabled(true);
        },
        [weak](bool) {
            const auto self = weak.lock();
            const auto parent = self ? self->parentScrollView() : nullptr;
            if (parent) parent->setNeedsLayout();
        });
}

void F2ZQInputField::scrollTextFieldToTop() {
    if (!autoScroll_) return;
    const auto parent = parentScrollView();
    if (!parent) return;
    const auto tf = convertRect(textField_->frame(), parent.get());
    // Puts the typing area 5 points below the top edge and keeps the horizontal position: an area
    // at y 120 gives an offset of 115. Nothing moves unless autoScroll_ is on, and it is off by
    // default.
    const ui::Point target{parent->contentOffset().x, tf.origin.y - 5};
    if (m_autocompleteTableView && m_autocompleteTableView->contentOffset() == target) return;
    F2TokenFieldRows::scrollParentTo(parent, target);
}

// --- Presence, layout, notifications -----------------------------------------------------------

void F2ZQInputField::layoutSubviews() {
    // Covers a caption that was never set as well as one that was cleared. The width must be zero
    // before the base class lays out the row, or an empty label could still take up space.
    if (label_->text().empty()) {
        auto lf = label_->frame();
        lf.size.width = 0;
        label_->setFrame(lf);
    }
    F2TokenInputField::layoutSubviews();
}

