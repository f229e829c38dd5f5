#include "src/mail/ui/compose/F2MessageInputField.h"

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"

#include <algorithm>
#include <utility>

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/ViewController.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/ScrollView.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"
#include "src/contacts/ui/F2SearchableRecentSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/ui/compose/F2SearchableDeviceContactSelector.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/ui/compose/F2MessageInputFieldDelegate.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/mail/ui/F2TokenFieldRows.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

namespace ui = platform::ui;

namespace {

constexpr double kMargin = 7;
constexpr double kAddButtonSize = 38;

}  // namespace

// --- Companions ------------------------------------------------------------------------------

void F2MessageTextField::performEditAction(ui::EditAction action) {
    F2ThemeTextField::performEditAction(action);
    if (action == ui::EditAction::Copy && didCopy) didCopy();
}

bool F2MsgDummyTextView::deleteBackward() {
    if (didPressBackspace) {
        auto action = didPressBackspace;
        action();
    }
    return false;
}

// --- Creation --------------------------------------------------------------------------------

std::shared_ptr<F2MessageInputField> F2MessageInputField::initWithFrame(const ui::Rect& frame,
                                                                        std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                                        const std::shared_ptr<F2UserContext>& userContext) {
    auto field = std::make_shared<F2MessageInputField>(frame, std::move(contactHandler), userContext);
    field->setUp();
    std::weak_ptr<F2MessageInputField> weak = field;
    field->textField_->setDelegate(weak);
    field->textField_->addAction(ui::ControlEvents::EditingChanged, [weak](ui::Control&, const ui::Event*) {
        if (auto strong = weak.lock()) strong->textFieldDidChange();
    });
    field->textField_->didCopy = [weak] {
        if (auto strong = weak.lock()) strong->textFieldDidCopy();
    };
    field->addButton_->addAction(ui::ControlEvents::TouchDown, [weak](ui::Control&, const ui::Event*) {
        if (auto strong = weak.lock()) strong->addTapped();
    });
    KXKeyboard::subscribe(field);
    field->subscribedToKeyboard_ = true;
    return field;
}

F2MessageInputField::F2MessageInputField(const ui::Rect& frame, std::shared_ptr<MSG::cContactHandler> contactHandler,
                                         const std::shared_ptr<F2UserContext>& userContext)
    : F2TokenInputField(frame, std::move(contactHandler), userContext) {}

void F2MessageInputField::setUp() {
    textField_ = std::make_shared<F2MessageTextField>(ui::Rect{kMargin, kMargin, frame().size.width - 2 * kMargin, 20});
    textField_->setKeyboardType(ui::KeyboardType::EmailAddress);
    setUpParts(ui::Rect{kMargin, kMargin, 0, 20}, textField_, {0, 0, kAddButtonSize, kAddButtonSize});
}

F2MessageInputField::~F2MessageInputField() {
    if (subscribedToKeyboard_) KXKeyboard::desubscribe(this);
}

void F2MessageInputField::setLabel(const std::string& caption) {
    label_->setText(caption);
    auto frame = label_->frame();
    frame.size.width = label_->sizeThatFits({10000, frame.size.height}).width;
    label_->setFrame(frame);
    setNeedsLayout();
}

std::shared_ptr<F2ExpandableViewDelegate> F2MessageInputField::expandableDelegate() const { return delegate(); }

bool F2MessageInputField::delegateAllowsRecipient(const std::shared_ptr<KXAMessagePerson>& person) {
    const auto d = delegate();
    return !d || d->messageInputShouldAddRecipient(person, *this);
}

void F2MessageInputField::delegateDidBeginEditing(ui::TextField& textField) {
    if (const auto d = delegate()) d->textFieldDidBeginEditing(textField);
}

void F2MessageInputField::delegateDidEndEditing(ui::TextField& textField) {
    if (const auto d = delegate()) d->textFieldDidEndEditing(textField);
}

// --- Recipients ------------------------------------------------------------------------------

void F2MessageInputField::addRecipient(const std::shared_ptr<KXAMessagePerson>& person) { addToken(person); }

std::shared_ptr<F2MessagePresenceButton> F2MessageInputField::makeToken(const KXAMessagePerson& person) {
    // An address is shown whole as far as the field allows (the rows cut a longer one with "…"),
    // not shortened to a fixed width: two addresses that share their start must stay apart.
    auto token = F2MessagePresenceButton::presenceButtonWithTitle("");
    token->setNonTruncatedTitle(buttonTextForPerson(person));
    return token;
}

void F2MessageInputField::retitle(F2MessagePresenceButton& token) {
    if (token.person()) token.setNonTruncatedTitle(buttonTextForPerson(*token.person()));
}

bool F2MessageInputField::canAddRecipient(const KXAMessagePerson& person) {
    if (person.uuid() != 0u) return true;
    if (!person.email().empty()) return validateAddress(person.email());
    const auto d = delegate();
    if (d && d->messageInputFieldShouldRejectNoUUIDOrAddress(*this)) {
        showAlert("Unable to add contact", format("'%@' can not be added.", person.name()));
        return false;
    }
    return true;
}

bool F2MessageInputField::validateAddress(const std::string& address) {
    const auto d = delegate();
    const bool rejectInternet = d && d->messageInputFieldShouldRejectInternetAddresses(*this);
    if (isValidAddress(address)) {
        if (!rejectInternet || isKestrolanAddress(address)) return true;
        showAlert("External Address", format("'%@' is not a Kestrolan address.", address));
        return false;
    }
    showAlert("Invalid Address", format("'%@' does not appear to be a valid address.", address));
    return false;
}

void F2MessageInputField::clearRecipients() {
    unsubscribeAll();
    setNeedsLayout();
}

void F2MessageInputField::reloadTokenData() {
    for (const auto& token : tokens_) {
        retitle(*token);
        token->setNeedsLayout();
    }
    setNeedsLayout();
}

// --- Typed text ------------------------------------------------------------------------------

std::uint32_t F2MessageInputField::getUUIDFromCommandLine(const std::string& text) {
    return F2MessageComposeText::getUUIDFromCommandLine(text);
}

void F2MessageInputField::addAddress(const std::string& address) {
    MSG::cPersonage personage;
    personage.name = address;
    personage.email = address;
    addRecipient(KXAMessagePerson::initWithPersonage(personage));
}

bool F2MessageInputField::addRecipientIfValid(const std::string& text) {
    if (lookupRecipientGivenOnCommandLine(text, {})) return true;
    if (!validateAddress(text)) return false;
    addAddress(text);
    return true;
}

// --- Tokens ----------------------------------------------------------------------------------

void F2MessageInputField::updateButtonSelection(const std::shared_ptr<F2MessagePresenceButton>& token) {
    if (token->tag() != 0) {
        token->setTag(0);
        return;
    }
    selectToken(token);
}

void F2MessageInputField::selectToken(const std::shared_ptr<F2MessagePresenceButton>& token) {
    deselectAllTokens();
    token->setSelected(true);
    token->setTag(1);
    if (!transient().empty()) {
        setSentinelText();
        post(F2MessageInputFieldDidBecomeEmpty);
    }
    // Before 7 the token itself takes the keyboard, and its backspace removes it.
    if (F2DeviceSystemMajorVersion() < 7) {
        token->becomeFirstResponder();
        return;
    }
    if (!dummyTextView_) {
        dummyTextView_ = std::make_shared<F2MsgDummyTextView>(ui::Rect{});
        dummyTextView_->setScrollEnabled(false);
        dummyTextView_->setShowsHorizontalScrollIndicator(false);
        dummyTextView_->setHidden(true);
        std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
        dummyTextView_->didPressBackspace = [weak] {
            if (auto strong = weak.lock()) strong->didPressBackspace();
        };
    }
    addSubview(dummyTextView_);
    dummyTextView_->becomeFirstResponder();
}

void F2MessageInputField::didPressBackspace() {
    const auto it = std::find_if(tokens_.begin(), tokens_.end(), [](const auto& token) { return token->tag() == 1; });
    if (it == tokens_.end()) return;
    const auto token = *it;
    token->becomeFirstResponder();
    removeMessageButton(token);
    if (dummyTextView_) dummyTextView_->removeFromSuperview();
}

void F2MessageInputField::removeMessageButton(const std::shared_ptr<F2MessagePresenceButton>& token) {
    if (!dropToken(token)) return;
    if (tokens_.empty()) post(F2MessageInputFieldDidBecomeEmpty);
}

void F2MessageInputField::tokenTouchDown(const std::shared_ptr<F2MessagePresenceButton>& token) {
    auto alert = F2AlertView::create(format("Remove %@?", token->currentTitle()), "");
    alert->addButtonWithTitle("Cancel", {});
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    std::weak_ptr<F2MessagePresenceButton> weakToken = token;
    alert->addButtonWithTitle("Remove", [weak, weakToken] {
        auto strong = weak.lock();
        auto t = weakToken.lock();
        if (strong && t) strong->removeMessageButton(t);
    });
    alert->show();
}

void F2MessageInputField::addTapped() {
    const auto typed = transient();
    if (typed.empty() || validateAddress(typed)) post(F2MessageInputFieldDidTapAdd);
}

void F2MessageInputField::showFromAddButton(const std::shared_ptr<ui::ViewController>& controller) {
    if (!controller) return;
    auto popover = F2PopoverController::presentViewController(controller, addButton_->frame(), sharedAs<ui::View>(),
                                                              static_cast<unsigned>(ui::PopoverArrowDirection::Right), true);
    if (popover) popover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2MessageInputField>()));
    noteAddButtonPopover(popover);
}

void F2MessageInputField::popoverControllerDidDismissPopover(F2PopoverController&) {
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    if (addButtonPopupShowing()) {
        noteAddButtonPopover(nullptr);
        becomeFirstResponder();
    }
    showingAutocomplete_ = false;
}

bool F2MessageInputField::contactPickerNavigationControllerSelectedMessagePerson(F2SPDLDeviceContactPickerController&,
                                                                                 const std::shared_ptr<KXAMessagePerson>& person) {
    addRecipient(person);
    pickerChose();
    return false;
}

bool F2MessageInputField::contactPickerNavigationController(F2SPDLDeviceContactPickerController& picker,
                                                           const std::shared_ptr<MSG::cPersonage>& person) {
    const bool keepOpen = F2TokenInputField::contactPickerNavigationController(picker, person);
    pickerChose();
    return keepOpen;
}

void F2MessageInputField::pickerChose() {
    if (!addButtonPopupShowing()) return;
    noteAddButtonPopover(nullptr);
    becomeFirstResponder();
}

// --- Text field delegate ---------------------------------------------------------------------

bool F2MessageInputField::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                                 const std::string& replacement) {
    isDirty_ = true;
    suggestionReturn_.cancel();
    const auto newText = textAfterChange(textField, range, replacement);
    const std::string sentinel = kF2MessageInputFieldSentinel;
    if (!newText.empty() && newText.rfind(sentinel, 0) == 0) {
        if (newText != sentinel) searchContactsWithSearchExpression(newText);
        return true;
    }
    if (!tokens_.empty()) selectToken(tokens_.back());
    return false;
}

void F2MessageInputField::textFieldDidChange() {
    if (textField_->text() == kF2MessageInputFieldSentinel) {
        post(F2MessageInputFieldDidBecomeEmpty);
        closeAutoComplete();
    }
}

bool F2MessageInputField::takeTypedText(const std::string& typed) {
    if (F2SuggestionReturn::takeTopSuggestion(m_contactSelectionSearchController.get())) return true;
    if (!validateAddress(typed)) return false;
    addAddress(typed);
    return true;
}

bool F2MessageInputField::shouldEndEditing(ui::TextField&) {
    if (transient().empty()) return true;
    if (showingAutocomplete_) return false;
    return addRecipientFromCurrentTextIfValid();
}

// --- Keyboard --------------------------------------------------------------------------------

void F2MessageInputField::keyboardWillShow(const platform::Notification& notification) {
    latestKeyboardNotification_ = notification;
    if (m_autocompleteTableView) KXKeyboard::adjustInsetsOfScrollView(*m_autocompleteTableView, notification);
}

void F2MessageInputField::keyboardWillHide(const platform::Notification& notification) {
    latestKeyboardNotification_ = notification;
    if (m_autocompleteTableView) KXKeyboard::adjustInsetsOfScrollView(*m_autocompleteTableView, notification);
}

// --- Suggestions -----------------------------------------------------------------------------
void F2MessageInputField::makeSearchController() {
    const auto d = delegate();
    const auto context = userContext();
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    F2ContactSelectionSearchController::Selectors selectors;
    if (!(d && d->messageInputFieldShouldExcludeSPDLsFromAutoComplete(*this))) {
        selectors.push_back(F2SearchableSPDLSelector::initWithSelectionCallback(
            [weak](const F2SearchableSPDLSelector::ContactPtr& contact, int) {
                if (auto self = weak.lock(); self && contact)
                    self->addRecipient(KXAMessagePerson::initWithPersonage(MSG::cPersonage(contact)));
            },
            F2SortedContactList::listWithContactHandler(contactHandler_, false), contactHandler_, context));
    }
    selectors.push_back(F2SearchableRecentSelector::initWithSelectionCallback(
        [weak](const std::shared_ptr<KXAMessagePerson>& person) {
            if (auto self = weak.lock()) self->addRecipient(person);
        },
        context));
    if (!(d && d->messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(*this))) {
        selectors.push_back(F2SearchableDeviceContactSelector::initWithCallback(
            [weak](const F2SearchableDeviceContactSelector::Choice& choice) {
                auto self = weak.lock();
                if (!self) return;
                MSG::cPersonage personage;
                personage.name = choice.displayName;
                personage.email = choice.email;
                self->addRecipient(KXAMessagePerson::initWithPersonage(personage));
            },
            context ? context->msgSettingsStore() : nullptr, context));
    }
    if (!(d && d->messageInputFieldShouldExcludeKestrolanFromAutoComplete(*this)) && context && context->tarvoManager()) {
        selectors.push_back(F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            [weak](const MSG::cPersonage& person) {
                if (auto self = weak.lock()) self->addRecipient(KXAMessagePerson::initWithPersonage(person));
            },
            context, F2SearchableKestrolanUserSelector::senderLookup(context->tarvoManager()->sender())));
    }
    // The field's own kind: scrolling the suggestions leaves the keyboard up, so the person can
    // look further down the list and keep typing.
    m_contactSelectionSearchController =
        F2ContactSelectionMessageInputSearchController::initWithContactSelectors(std::move(selectors), context);
    if (m_autocompleteTableView) m_contactSelectionSearchController->becomeActiveFor(m_autocompleteTableView);
    m_contactSelectionSearchController->setDelegate(weak);
}

bool F2MessageInputField::isPadPopoverMode() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad && !forceInlineTableMode_;
}

void F2MessageInputField::dismissSuggestionPopover() {
    if (const auto popover = suggestionPopover_.lock(); popover && popover == F2PopoverController::visiblePopover())
        popover->dismissPopoverAnimated(true);
    suggestionPopover_.reset();
}

void F2MessageInputField::searchContactsWithSearchExpression(const std::string& text) {
    const bool popoverMode = isPadPopoverMode();
    if (!m_autocompleteTableView) {
        m_autocompleteTableView = F2TokenFieldRows::makeSuggestionTable();
        if (popoverMode) m_autocompleteTableView->setContentSize({320, 450});
        else m_autocompleteTableView->setAlpha(0);
    }
    m_autocompleteTableView->setContentOffset({0, 0}, false);
    scrollTextFieldToTop();
    const auto parent = popoverMode ? nullptr : parentScrollView();
    if (parent) {
        if (m_autocompleteTableView->superview() != parent) parent->addSubview(m_autocompleteTableView);
        const auto tf = textField_->frame();
        const auto origin = convertRect({0, tf.origin.y + tf.size.height + 5, 0, 0}, parent.get()).origin;
        const auto pb = parent->bounds();
        const double y = origin.y;
        m_autocompleteTableView->setFrame({origin.x, y, pb.size.width - 2 * origin.x, pb.origin.y + pb.size.height - y});
        parent->bringSubviewToFront(m_autocompleteTableView.get());
    }
    if (!m_contactSelectionSearchController) makeSearchController();
    m_contactSelectionSearchController->startMonitoring();
    if (text == kF2MessageInputFieldSentinel) {
        if (popoverMode) {
            dismissSuggestionPopover();
            return;
        }
        auto table = m_autocompleteTableView;
        std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
        ui::View::animate(kFadeSeconds, [table, weak] {
            table->setAlpha(0);
            if (auto self = weak.lock()) self->setParentScrollEnabled(true);
        });
        return;
    }
    const std::string sentinel = kF2MessageInputFieldSentinel;
    const auto typed = text.rfind(sentinel, 0) == 0 ? text.substr(sentinel.size()) : text;
    m_contactSelectionSearchController->updateSearchText(typed);
    post(isValidAddress(typed) ? F2MessageInputFieldEmailIsValid : F2MessageInputFieldEmailIsInvalid);
}

std::size_t F2MessageInputField::suggestionCount() const {
    std::size_t count = 0;
    if (const auto& controller = m_contactSelectionSearchController)
        for (std::size_t i = 0; i < controller->totalSelectors(); ++i) count += controller->contactSelectorAtIndex(i)->resultCount();
    return count;
}

void F2MessageInputField::didUpdateResults(F2ContactSelectionSearchController&, F2SearchableContactSelector&) {
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self || !self->m_autocompleteTableView) return;
        // A Return that waited has done its work (and closed the suggestions, or said why not).
        if (self->returnOnceAnswered()) return;
        const auto count = self->suggestionCount();
        self->showingAutocomplete_ = count > 0;
        const bool typed = !self->transient().empty();
        auto table = self->m_autocompleteTableView;
        if (self->isPadPopoverMode()) {
            if (count == 0) {
                self->dismissSuggestionPopover();
                return;
            }
            // An open popover (this one, or another the person is using) stays as it is.
            if (!typed || F2PopoverController::visiblePopover()) return;
            auto holder = self->suggestionPopoverContent();
            const auto tf = self->textField_->frame();
            auto popover = F2PopoverController::presentViewController(holder, ui::Rect{tf.origin.x, tf.origin.y, 7, tf.size.height},
                                                                      self->sharedAs<ui::View>(),
                                                                      static_cast<unsigned>(ui::PopoverArrowDirection::Up), true);
            if (popover) popover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(self));
            self->suggestionPopover_ = popover;
            table->flashScrollIndicators();
            return;
        }
        if (self->latestKeyboardNotification_)
            KXKeyboard::adjustInsetsOfScrollView(*table, *self->latestKeyboardNotification_);
        if (count > 0 && !typed) return;
        // A list that comes into view shows its indicators once, so the person sees it scrolls.
        const bool appearing = count > 0 && table->alpha() == 0;
        ui::View::animate(
            kFadeSeconds,
            [table, weak, count] {
                auto strong = weak.lock();
                table->setAlpha(count > 0 ? 1 : 0);
                if (strong) strong->setParentScrollEnabled(count == 0);
            },
            [table, appearing](bool) {
                if (appearing) table->flashScrollIndicators();
            });
    });
}

void F2MessageInputField::closeAutoComplete() {
    const bool wasShowing = std::exchange(showingAutocomplete_, false);
    if (isPadPopoverMode()) {
        // The picker's popover stays; the field's own list goes with it when it was up.
        if (addButtonPopupShowing()) return;
        if (wasShowing) dismissSuggestionPopover();
        if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
        return;
    }
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    if (!m_autocompleteTableView) return;
    auto table = m_autocompleteTableView;
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    ui::View::animate(
        kFadeSeconds,
        [table, weak] {
            table->setAlpha(0);
            if (auto self = weak.lock()) self->setParentScrollEnabled(true);
        },
        // The screen under the list lays out again now that it scrolls and shows in full.
        [weak](bool) {
            if (const auto self = weak.lock())
                if (const auto parent = self->parentScrollView()) parent->setNeedsLayout();
        });
}
