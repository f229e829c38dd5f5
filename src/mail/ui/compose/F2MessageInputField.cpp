#include "src/mail/ui/compose/F2MessageInputField.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Pasteboard.h"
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
constexpr double kFadeSeconds = 0.3;

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string format(const std::string& pattern, const std::string& value) { return replaceAll(pattern, "%@", value); }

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
    : ui::View(frame), contactHandler_(std::move(contactHandler)), userContext_(userContext) {}

void F2MessageInputField::setUp() {
    const auto frame = this->frame();
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(15);
    label_ = ui::Label::create(ui::Rect{kMargin, kMargin, 0, 20});
    if (font) label_->setFont(*font);
    label_->setBackgroundColor(std::nullopt);
    label_->setTextColor(UIColorF2Theme::F2amber());
    addSubview(label_);

    textField_ = std::make_shared<F2MessageTextField>(ui::Rect{kMargin, kMargin, frame.size.width - 2 * kMargin, 20});
    if (font) textField_->setFont(*font);
    textField_->setBackgroundColor(std::nullopt);
    textField_->setTextColor(UIColorF2Theme::F2white());
    textField_->setAutocorrectionType(ui::TextAutocorrectionType::No);
    textField_->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    textField_->setKeyboardType(ui::KeyboardType::EmailAddress);
    textField_->setText(kF2MessageInputFieldSentinel);
    addSubview(textField_);

    addButton_ = ui::Button::create(ui::ButtonType::Custom, {0, 0, kAddButtonSize, kAddButtonSize});
    if (const auto bundle = R2Ezo::bundle()) {
        const auto image = bundle->imageNamed("global_ic_add_white.png");
        addButton_->setImage(image);
        addButton_->setImage(image, ui::ControlState::Selected);
    }
    addButton_->setAccessibilityLabel("Add");
    addButton_->setAlpha(0);
    addSubview(addButton_);
    tokens_.reserve(10);
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
}

F2MessageInputField::~F2MessageInputField() {
    if (const auto context = userContext_.lock(); context && context->peoplePresenceService())
        context->peoplePresenceService()->unsubscribe(this);
    if (subscribedToKeyboard_) KXKeyboard::desubscribe(this);
    if (alert_) alert_->dismiss();
}

void F2MessageInputField::setLabel(const std::string& caption) {
    label_->setText(caption);
    auto frame = label_->frame();
    frame.size.width = label_->sizeThatFits({10000, frame.size.height}).width;
    label_->setFrame(frame);
    setNeedsLayout();
}

std::string F2MessageInputField::label() const { return label_->text(); }

void F2MessageInputField::setHideAddButton() {
    addButtonHidden_ = true;
    addButton_->setHidden(true);
}

// --- Recipients ------------------------------------------------------------------------------

void F2MessageInputField::addRecipient(const std::shared_ptr<KXAMessagePerson>& person) {
    if (!person) return;
    if (tokens_.size() >= maximumNumberOfEntries_) return;
    if (const auto d = delegate(); d && !d->messageInputShouldAddRecipient(person, *this)) return;
    if (!canAddRecipient(*person)) return;
    if (person->uuid() != 0u) {
        if (const auto context = userContext(); context && context->peoplePresenceService())
            context->peoplePresenceService()->subscribe(sharedAs<F2MessageInputField>(),
                                                        static_cast<std::uint32_t>(person->uuid().value));
    }
    // An address is shown whole as far as the field allows (the rows cut a longer one with "…"),
    // not shortened to a fixed width: two addresses that share their start must stay apart.
    auto token = F2MessagePresenceButton::presenceButtonWithTitle("");
    token->setNonTruncatedTitle(buttonTextForPerson(*person));
    token->setPresence(person->presence());
    token->setFrame({{40, 4}, token->frame().size});
    token->setPerson(person);
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    std::weak_ptr<F2MessagePresenceButton> weakToken = token;
    token->addAction(ui::ControlEvents::TouchDown, [weak, weakToken](ui::Control&, const ui::Event*) {
        auto strong = weak.lock();
        auto t = weakToken.lock();
        if (strong && t) strong->tokenTouchDown(t);
    });
    token->addAction(UIControlEventBackspaceTapped, [weak, weakToken](ui::Control&, const ui::Event*) {
        auto strong = weak.lock();
        auto t = weakToken.lock();
        if (strong && t) strong->removeMessageButton(t);
    });
    tokens_.push_back(token);
    addSubview(token);
    setSentinelText();
    closeSuggestions();
    setNeedsLayout();
    post(F2MessageInputFieldDidAddRecipient);
    if (tokens_.size() == maximumNumberOfEntries_) resignFirstResponder();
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

bool F2MessageInputField::isValidAddress(const std::string& address) {
    return F2MessageComposeText::isValidAddress(address);
}

bool F2MessageInputField::isKestrolanAddress(const std::string& address) {
    return F2MessageComposeText::isKestrolanAddress(address);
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

void F2MessageInputField::showAlert(const std::string& title, const std::string& message) {
    if (alert_) return;  // one validation alert at a time; further failures are silent
    alert_ = F2AlertView::create(title, message);
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    alert_->addButtonWithTitle("Close", [weak] {
        if (auto strong = weak.lock()) strong->alert_.reset();
    });
    alert_->show();
}

void F2MessageInputField::removeRecipient(const KXAMessagePerson& person) {
    const auto it = std::find_if(tokens_.begin(), tokens_.end(),
                                 [&](const auto& token) { return token->person() && token->person()->isEqual(person); });
    if (it == tokens_.end()) return;
    (*it)->removeFromSuperview();
    tokens_.erase(it);
    setNeedsLayout();
}

void F2MessageInputField::clearRecipients() {
    if (const auto context = userContext(); context && context->peoplePresenceService())
        context->peoplePresenceService()->unsubscribe(this);
    for (const auto& token : tokens_) token->removeFromSuperview();
    tokens_.clear();
    setNeedsLayout();
}

void F2MessageInputField::reloadTokenData() {
    for (const auto& token : tokens_) {
        if (token->person()) token->setNonTruncatedTitle(buttonTextForPerson(*token->person()));
        token->setNeedsLayout();
    }
    setNeedsLayout();
}

std::string F2MessageInputField::buttonTextForPerson(const KXAMessagePerson& person) {
    auto text = person.displayableTo();
    if (text.empty() && person.uuid() != 0u) text = std::to_string(person.uuid().value);
    return text;
}

// --- Typed text ------------------------------------------------------------------------------

std::string F2MessageInputField::transient() const {
    const auto& text = textField_->text();
    const std::string sentinel = kF2MessageInputFieldSentinel;
    return text.rfind(sentinel, 0) == 0 ? text.substr(sentinel.size()) : text;
}

void F2MessageInputField::setSentinelText() { textField_->setText(kF2MessageInputFieldSentinel); }

void F2MessageInputField::searchWithString(const std::string& text, std::function<void()> completion) {
    textField_->setText(std::string(kF2MessageInputFieldSentinel) + text);
    isDirty_ = true;
    becomeFirstResponder();
    if (!lookupRecipientGivenOnCommandLine(text, std::move(completion))) searchContactsWithSearchExpression(textField_->text());
}

std::uint32_t F2MessageInputField::getUUIDFromCommandLine(const std::string& text) {
    return F2MessageComposeText::getUUIDFromCommandLine(text);
}

bool F2MessageInputField::lookupRecipientGivenOnCommandLine(const std::string& text, std::function<void()> completion) {
    if (!F2MessageComposeText::looksLikeUserId(text)) return false;
    const auto uuid = getUUIDFromCommandLine(text);
    if (uuid == 0u) return false;
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    auto person = KXAMessagePerson::personWithUUID(MSG::UUID(uuid), manager, [weak, uuid, completion] {
        auto strong = weak.lock();
        if (!strong) return;
        bool updated = false;
        for (const auto& token : strong->tokens_) {
            if (!token->person() || token->person()->uuid() != MSG::UUID(uuid)) continue;
            token->setNonTruncatedTitle(buttonTextForPerson(*token->person()));
            updated = true;
        }
        if (updated) {
            strong->setNeedsLayout();
            if (completion) completion();
        }
    });
    if (!person) person = KXAMessagePerson::personWithUUID(MSG::UUID(uuid), "Loading...");
    addRecipient(person);
    return true;
}

bool F2MessageInputField::addRecipientIfValid(const std::string& text) {
    if (lookupRecipientGivenOnCommandLine(text, {})) return true;
    if (!validateAddress(text)) return false;
    MSG::cPersonage personage;
    personage.name = text;
    personage.email = text;
    addRecipient(KXAMessagePerson::initWithPersonage(personage));
    return true;
}

bool F2MessageInputField::addRecipientFromCurrentTextIfValid() {
    const auto typed = transient();
    return !typed.empty() && addRecipientIfValid(typed);
}

bool F2MessageInputField::resolveOutstandingTransients() {
    if (transient().empty()) return true;
    return addRecipientFromCurrentTextIfValid();
}

void F2MessageInputField::clearTransients() { setSentinelText(); }

// --- Focus -----------------------------------------------------------------------------------

bool F2MessageInputField::becomeFirstResponder() {
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    if (!addButtonHidden_) {
        auto button = addButton_;
        ui::View::animate(kFadeSeconds, [button] { button->setAlpha(1); });
    }
    if (const auto d = delegate()) d->viewBecameFirstResponder(*this);
    if (textField_->isFirstResponder()) return true;
    return textField_->becomeFirstResponder();
}

bool F2MessageInputField::resignFirstResponder() {
    setSentinelText();
    if (!showingAddButtonPopup_) {
        auto button = addButton_;
        ui::View::animate(kFadeSeconds, [button] { button->setAlpha(0); });
    }
    if (textField_->isFirstResponder()) return textField_->resignFirstResponder();
    return true;
}

void F2MessageInputField::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    (void)touches;
    (void)event;
    textField_->becomeFirstResponder();
}

// --- Tokens ----------------------------------------------------------------------------------

void F2MessageInputField::deselectAllTokens() {
    for (const auto& token : tokens_) {
        token->setSelected(false);
        token->setTag(0);
    }
}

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
    const auto it = std::find(tokens_.begin(), tokens_.end(), token);
    if (it == tokens_.end()) return;
    if (token->person() && token->person()->uuid() != 0u) {
        // The presence service unsubscribes per subscriber: subscribe again for those left.
        if (const auto context = userContext(); context && context->peoplePresenceService()) {
            const auto& service = context->peoplePresenceService();
            service->unsubscribe(this);
            std::vector<std::uint32_t> left;
            for (const auto& other : tokens_)
                if (other != token && other->person() && other->person()->uuid() != 0u)
                    left.push_back(static_cast<std::uint32_t>(other->person()->uuid().value));
            if (!left.empty()) service->subscribe(sharedAs<F2MessageInputField>(), left);
        }
    }
    tokens_.erase(it);
    token->removeFromSuperview();
    setNeedsLayout();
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
    showingAddButtonPopup_ = true;
    F2PopoverController::presentViewController(controller, addButton_->frame(), sharedAs<ui::View>());
}

bool F2MessageInputField::contactPickerNavigationController(F2SPDLDeviceContactPickerController&,
                                                            const std::shared_ptr<MSG::cPersonage>& person) {
    if (person) addRecipient(KXAMessagePerson::initWithPersonage(*person));
    return false;
}

bool F2MessageInputField::contactPickerNavigationControllerSelectedMessagePerson(F2SPDLDeviceContactPickerController&,
                                                                                 const std::shared_ptr<KXAMessagePerson>& person) {
    addRecipient(person);
    return false;
}

// --- Text field delegate ---------------------------------------------------------------------

bool F2MessageInputField::shouldBeginEditing(ui::TextField&) { return tokens_.size() < maximumNumberOfEntries_; }

void F2MessageInputField::didBeginEditing(ui::TextField& textField) {
    if (const auto d = delegate()) d->textFieldDidBeginEditing(textField);
    deselectAllTokens();
    becomeFirstResponder();
}

bool F2MessageInputField::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                                 const std::string& replacement) {
    isDirty_ = true;
    suggestionReturn_.cancel();
    // The new text, with the range in UTF-16 units of the current text.
    const auto u16 = platform::text::toUtf16(textField.text());
    const auto start = std::min<std::size_t>(range.location, u16.size());
    auto changed = u16.substr(0, start) + platform::text::toUtf16(replacement);
    if (range.location + range.length < u16.size()) changed += u16.substr(range.location + range.length);
    const auto newText = platform::text::fromUtf16(changed);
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
        closeSuggestions();
    }
}

bool F2MessageInputField::shouldReturn(ui::TextField&) {
    const auto typed = transient();
    suggestionReturn_.cancel();
    if (typed.empty()) {
        const auto d = delegate();
        if (!d || !d->moveToNextInputField()) resignFirstResponder();
        return false;
    }
    if (suggestionReturn_.waitIfSearching(typed, m_contactSelectionSearchController.get())) return false;
    return takeTypedText(typed);
}

bool F2MessageInputField::takeTypedText(const std::string& typed) {
    if (F2SuggestionReturn::takeTopSuggestion(m_contactSelectionSearchController.get())) return true;
    if (!validateAddress(typed)) return false;
    MSG::cPersonage personage;
    personage.name = typed;
    personage.email = typed;
    addRecipient(KXAMessagePerson::initWithPersonage(personage));
    return true;
}

bool F2MessageInputField::returnOnceAnswered() {
    const auto typed = suggestionReturn_.answered(transient(), textField_->isFirstResponder(), m_contactSelectionSearchController.get());
    if (!typed) return false;
    takeTypedText(*typed);
    return true;
}

bool F2MessageInputField::shouldEndEditing(ui::TextField&) {
    if (transient().empty()) return true;
    if (showingAutocomplete_) return false;
    return addRecipientFromCurrentTextIfValid();
}

void F2MessageInputField::didEndEditing(ui::TextField& textField) {
    if (const auto d = delegate()) d->textFieldDidEndEditing(textField);
    closeSuggestions();
    resignFirstResponder();
}

void F2MessageInputField::textFieldDidCopy() {
    const auto pasteboard = ui::Pasteboard::general();
    if (const auto text = pasteboard->string()) pasteboard->setString(F2TokenFieldRows::withoutMarker(*text, kF2MessageInputFieldSentinel));
}


// --- Keyboard and presence -------------------------------------------------------------------

void F2MessageInputField::keyboardWillShow(const platform::Notification&) {}
void F2MessageInputField::keyboardWillHide(const platform::Notification&) {}

void F2MessageInputField::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    for (const auto& token : tokens_) {
        if (!token->person() || token->person()->uuid() == 0u) continue;
        const auto it = presence.find(static_cast<std::uint32_t>(token->person()->uuid().value));
        token->setPresence(it == presence.end() ? 0 : it->second.presence);
    }
}

// --- Layout and notifications ----------------------------------------------------------------

void F2MessageInputField::layoutSubviews() {
    std::vector<ui::View*> tokens;
    for (const auto& token : tokens_) tokens.push_back(token.get());
    auto f = frame();
    f.size.height = F2TokenFieldRows::layout(*this, *label_, *addButton_, tokens, *textField_, false);
    setFrame(f);
    if (const auto d = delegate()) d->viewDidChangeHeight(*this, f.size.height);
}

void F2MessageInputField::post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name, shared_from_this());
}

// --- Suggestions -----------------------------------------------------------------------------

std::shared_ptr<ui::ScrollView> F2MessageInputField::parentScrollView() const {
    for (auto view = superview(); view; view = view->superview())
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view)) return scroll;
    return nullptr;
}

void F2MessageInputField::setParentScrollEnabled(bool enabled) {
    if (const auto parent = parentScrollView()) parent->setScrollEnabled(enabled);
}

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
    m_contactSelectionSearchController =
        F2ContactSelectionSearchController::initWithContactSelectors(std::move(selectors), context, m_autocompleteTableView);
    m_contactSelectionSearchController->setDelegate(weak);
}

void F2MessageInputField::searchContactsWithSearchExpression(const std::string& text) {
    const auto parent = parentScrollView();
    if (!m_autocompleteTableView) {
        m_autocompleteTableView = F2TokenFieldRows::makeSuggestionTable();
        m_autocompleteTableView->setAlpha(0);
    }
    m_autocompleteTableView->setContentOffset({0, 0}, false);
    scrollTextFieldToTop();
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
        if (count > 0 && !typed) return;
        ui::View::animate(kFadeSeconds, [table, weak, count] {
            auto strong = weak.lock();
            table->setAlpha(count > 0 ? 1 : 0);
            if (strong) strong->setParentScrollEnabled(count == 0);
        });
    });
}

void F2MessageInputField::tableViewDidScroll(ui::TableView& tableView) {
    if (&tableView == m_autocompleteTableView.get()) scrollTextFieldToTop();
}

void F2MessageInputField::scrollTextFieldToTop() {
    const auto parent = parentScrollView();
    if (!parent) return;
    const auto tf = convertRect(textField_->frame(), parent.get());
    F2TokenFieldRows::scrollParentTo(parent, {parent->contentOffset().x, tf.origin.y - 5});
}

void F2MessageInputField::closeAutoComplete() {
    showingAutocomplete_ = false;
    if (m_contactSelectionSearchController) m_contactSelectionSearchController->stopMonitoring();
    if (!m_autocompleteTableView) return;
    auto table = m_autocompleteTableView;
    std::weak_ptr<F2MessageInputField> weak = sharedAs<F2MessageInputField>();
    ui::View::animate(kFadeSeconds, [table, weak] {
        table->setAlpha(0);
        if (auto self = weak.lock()) self->setParentScrollEnabled(true);
    });
}
