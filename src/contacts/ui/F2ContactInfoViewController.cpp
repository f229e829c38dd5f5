/*
 * Runs the contact card, from finding the person to the actions offered on them. A personage is
 * resolved to a contact, a composite of data providers is built from it, and that provider feeds
 * both the header and the table, whose data source and delegate it is. Reports from the provider
 * pass through dataUpdated to updateUI; presence and photos come in separately and touch just
 * their own views. contactsUpdated replaces the provider, so whatever holds it has to be pointed
 * at the new one there. Screens of other features are reached through F2ContactsHooks, whose
 * entries may be empty, and the segues at the end open cards from elsewhere.
 */
#include "src/contacts/ui/F2ContactInfoViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/text/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/BioDataProvider.h"
#include "src/contacts/ui/F2CompositeDataProvider.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/contacts/ui/HeadlineDataProvider.h"
#include "src/contacts/ui/InternetEmailDataProvider.h"
#include "src/contacts/ui/SpdlDataProvider.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/ui/F2SPDLModifyHandler.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

bool cardIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The theme's font makers may return nothing; the system font of the same size then keeps the
// header's line heights usable.
Font cardFontOf(std::optional<Font> (*maker)(double), double size) {
    const auto font = maker(size);
    return font ? *font : Font::systemFont(size);
}

// Touches ASCII letters only, so the bytes of other UTF-8 characters pass through unchanged.
std::string infoUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool cardStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::shared_ptr<Label> cardHeaderLabel(const Font& font, const Color& colour) {
    auto label = Label::create(Rect{});
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

// The header's metrics.
constexpr double kPadding = 10, kImagePadding = 15, kImageWidth = 60, kImageHeight = 75, kPresencePadding = 5;
constexpr double kButtonGap = 10, kButtonHeight = 44;

}  // namespace

// --- Making a card.

std::shared_ptr<F2ContactInfoViewController> F2ContactInfoViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<KXAMessageManager> messageManager,
    std::shared_ptr<ContactDataProvider> dataProvider, bool displayButtons, std::shared_ptr<MSG::cContactHandler> contactHandler) {
    // The card has to be owned by a shared_ptr before attachProvider and setUp run, because both
    // call self(), which cannot work inside the constructor.
    auto card = std::make_shared<F2ContactInfoViewController>(userContext, std::move(messageManager), displayButtons);
    // A handler passed in wins over the message manager's own. It is settled before setUp, which
    // builds the callback bridge from it; with neither handler nor manager the card works without
    // contact lookups.
    card->m_contactHandler = contactHandler ? std::move(contactHandler)
                                            : card->m_messageManager ? card->m_messageManager->contactHandler() : nullptr;
    // Comes before setUp, which hands m_dataProvider to the SPDL handler.
    card->attachProvider(std::move(dataProvider));
    card->setUp();
    // Adding the card to the home screen adds the People widget.
    if (const auto& hooks = F2ContactsHooks::shared(); hooks.peopleWidgetData) card->stackItem()->setWidgetData(hooks.peopleWidgetData());
    return card;
}

// Stores its arguments and no more. A card made without initWithUserContext has no provider, SPDL
// handler, callback bridge or people core.
F2ContactInfoViewController::F2ContactInfoViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                         std::shared_ptr<KXAMessageManager> messageManager,
                                                         bool displayButtons)
    : F2ViewController(userContext), m_messageManager(std::move(messageManager)), m_displayButtons(displayButtons) {}

// The provider and table may be held elsewhere and live longer than the card, so the links between
// them are cut here. Presence is unsubscribed with the plain this pointer, since shared_from_this
// cannot be used once destruction has begun.
F2ContactInfoViewController::~F2ContactInfoViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
    if (m_dataProvider) m_dataProvider->setDelegate({});
    if (const auto context = userContext())
        if (const auto& presence = context->peoplePresenceService()) presence->unsubscribe(this);
}

std::shared_ptr<F2ContactInfoViewController> F2ContactInfoViewController::self() {
    return std::dynamic_pointer_cast<F2ContactInfoViewController>(shared_from_this());
}

// Leaves the delegate of the previous provider alone; contactsUpdated clears it before calling
// this.
void F2ContactInfoViewController::attachProvider(std::shared_ptr<ContactDataProvider> provider) {
    m_dataProvider = std::move(provider);
    if (m_dataProvider) m_dataProvider->setDelegate(std::static_pointer_cast<ContactDataProviderDelegate>(self()));
}

void F2ContactInfoViewController::setUp() {
    m_SPDLModifyHandler = F2SPDLModifyHandler::initWithMessageManager(m_messageManager, m_dataProvider);
    // Without a handler there is no bridge, and the card is then not told of changes to the
    // contacts through bridgeContactsUpdated.
    if (m_contactHandler)
        m_contactHandlerCallbackBridge = F2ContactHandlerCallbackBridge::create(
            m_contactHandler, std::static_pointer_cast<F2ContactHandlerCallbackBridgeDelegate>(self()), true);
    setPreferredContentSize(contentSizeForViewInPopover());
    const auto item = stackItem();
    item->setHidesMasterViewWhenNotRoot(false);
    // The pad shows the card's actions as bar items, the phone as buttons in the header, so the
    // phone has no use for the bar.
    item->setHidesActionBar(!cardIsPad());
    const auto context = userContext();
    const auto& hooks = F2ContactsHooks::shared();
    // Without this hook m_peopleCore stays null and the header keeps its placeholder picture.
    if (hooks.makePeopleCore && context) setPeopleCore(hooks.makePeopleCore(context));
}

// As the core's delegate the card receives didGetPhotoId and didGetImage. Passing null is allowed
// and turns photo requests off, as dataUpdated tests the pointer.
void F2ContactInfoViewController::setPeopleCore(std::shared_ptr<F2PeopleCore> core) {
    m_peopleCore = std::move(core);
    if (m_peopleCore) m_peopleCore->setDelegate(std::static_pointer_cast<F2PeopleCoreDelegate>(self()));
}

// Tries the uuid, then the alias, then the email, and returns the first hit. A zero or empty key
// is skipped, and a key that finds nothing falls through to the next: with uuid 0 and an unknown
// alias, the email decides. Null means that no key matched.
std::shared_ptr<const MSG::cContact> F2ContactInfoViewController::resolveContact(
    const std::shared_ptr<MSG::cContactHandler>& handler, std::uint32_t uuid, const std::string& alias,
    const std::string& email) {
    if (!handler) return nullptr;
    if (uuid != 0)
        if (auto contact = handler->GetContactByUUID(MSG::UUID(uuid))) return contact;
    if (!alias.empty())
        if (auto contact = handler->GetContactByAlias(alias)) return contact;
    if (!email.empty())
        if (auto contact = handler->GetContactByEmail(email)) return contact;
    return nullptr;
}

std::shared_ptr<const MSG::cContact> F2ContactInfoViewController::resolveContact(
    const std::shared_ptr<KXAMessageManager>& messageManager, std::uint32_t uuid, const std::string& alias,
    const std::string& email) {
    return resolveContact(messageManager ? messageManager->contactHandler() : nullptr, uuid, alias, email);
}

std::shared_ptr<ContactDataProvider> F2ContactInfoViewController::buildCompositeDataProvider(
    const std::shared_ptr<KXAMessagePerson>& person, const std::shared_ptr<const MSG::cContact>& contact,
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager) {
    return buildCompositeDataProvider(person, contact, userContext, messageManager ? messageManager->contactHandler() : nullptr);
}

// Builds the children from what is known: the directory for privileged users, the SPDL child for a
// resolved contact, news for a positive people id, and biography and email addresses for a person.
// Both person and contact may be null, which just leaves their children out.
std::shared_ptr<ContactDataProvider> F2ContactInfoViewController::buildCompositeDataProvider(
    const std::shared_ptr<KXAMessagePerson>& person, const std::shared_ptr<const MSG::cContact>& contact,
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<MSG::cContactHandler>& contactHandler) {
    auto composite = F2CompositeDataProvider::initWithUserContext(userContext);
    const auto& hooks = F2ContactsHooks::shared();
    if (hooks.fonPrivileged() && hooks.makeFonDataProvider)
        composite->appendDataProvider(hooks.makeFonDataProvider(person, userContext));
    if (contact) {
        composite->appendDataProvider(
            SpdlDataProvider::initWithContact(contact, contactHandler, userContext));
        const std::int64_t peopleId = contact->getPeopleId();
        // The test for a positive id also guards the narrowing cast: -1 would otherwise turn into
        // the id 4294967295.
        if (peopleId > 0) composite->appendDataProvider(HeadlineDataProvider::initWithPeopleId(static_cast<std::uint32_t>(peopleId), userContext));
    }
    if (person && person->peopleId() > 0)
        composite->appendDataProvider(HeadlineDataProvider::initWithPeopleId(static_cast<std::uint32_t>(person->peopleId()), userContext));
    if (person) {
        composite->appendDataProvider(BioDataProvider::initWithMessagePerson(person, userContext));
        composite->appendDataProvider(InternetEmailDataProvider::initWithMessagePerson(person));
    }
    // Runs after the last child is appended, so that the choice of rows takes in the whole set.
    composite->determineWhichRowsToShow();
    return composite;
}

std::shared_ptr<F2ContactInfoViewController> F2ContactInfoViewController::contactInfoViewControllerWithPersonage(
    const MSG::cPersonage& personage, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageManager>& messageManager, bool displayButtons) {
    return contactInfoViewControllerWithPersonage(personage, userContext, messageManager,
                                                  messageManager ? messageManager->contactHandler() : nullptr, displayButtons);
}

// A person without a contact record still gets a card: the contact stays null, the person is made
// from the personage itself, and the composite has no SPDL child.
std::shared_ptr<F2ContactInfoViewController> F2ContactInfoViewController::contactInfoViewControllerWithPersonage(
    const MSG::cPersonage& personage, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageManager>& messageManager, const std::shared_ptr<MSG::cContactHandler>& contactHandler,
    bool displayButtons) {
    const auto contact = resolveContact(contactHandler, personage.uuid, personage.alias, personage.email);
    std::shared_ptr<KXAMessagePerson> person;
    if (contact) person = KXAMessagePerson::personWithContact(contact, messageManager);
    // Reached when there is no contact or when no person could be made from it.
    if (!person) person = KXAMessagePerson::initWithPersonage(personage);
    return initWithUserContext(userContext, messageManager,
                               buildCompositeDataProvider(person, contact, userContext, contactHandler), displayButtons,
                               contactHandler);
}

// --- The view.

std::shared_ptr<TableView> F2ContactInfoViewController::tableView() const { return m_tableView; }

// Before the view is loaded it is enough to store the flag, because loadView reads it when it
// builds the header.
void F2ContactInfoViewController::setShowButtonsInTable(bool show) {
    m_displayButtons = show;
    if (isViewLoaded()) setupActionButtons();
}

// Builds the table, then the header with its labels, then the buttons, and fills them at the end.
// The order matters: redrawPresence needs the dot and badge label, setupActionButtons needs
// m_header, and the details are requested once there are labels to receive them.
void F2ContactInfoViewController::loadView() {
    F2ViewController::loadView();
    const bool pad = cardIsPad();
    const auto theme = KXTheme::theme();
    view()->setBackgroundColor(theme ? theme->generalBackgroundColor() : Color::black());
    const Rect bounds = view()->bounds();

    m_tableView = F2TableView::create(bounds, TableViewStyle::Grouped);
    m_tableView->setBackgroundView(nullptr);
    m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setSeparatorColor(Color::black());
    m_tableView->setRowHeight(44);
    m_tableView->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The table talks to the provider directly, not to the card. Whoever changes m_dataProvider
    // later has to set both links again, as contactsUpdated does.
    m_tableView->setDataSource(m_dataProvider);
    m_tableView->setDelegate(m_dataProvider);
    view()->addSubview(m_tableView);

    m_imageView = ImageView::create(Image::named(m_dataProvider && m_dataProvider->isGroup() ? "zq_ic_contact_pchat.png"
                                                                                             : "contacts_no_photo_icon.png"));
    m_imageView->layer()->setCornerRadius(4);
    m_imageView->layer()->setMasksToBounds(true);
    m_imageView->layer()->setBorderWidth(1);
    m_imageView->layer()->setBorderColor(pad ? Color::white(0.05, 1.0) : Color::white(1.0, 0.3));
    m_imageView->setBackgroundColor(Color::white(0.121, 1.0));
    // Centred, so that the placeholder icon is not stretched; didGetImage changes the mode when a
    // real photo arrives.
    m_imageView->setContentMode(ContentMode::Center);

    m_nameLabel = cardHeaderLabel(cardFontOf(&UIFontF2Theme::F2avenirBlack, 14), Color::whiteColor());
    m_aliasLabel = cardHeaderLabel(cardFontOf(&UIFontF2Theme::F2avenirBlack, 11), Color::whiteColor());
    m_firmLabel = cardHeaderLabel(cardFontOf(&UIFontF2Theme::F2kestrolanUnicodeI, 11), Color::whiteColor());
    m_badgeLabel = cardHeaderLabel(cardFontOf(&UIFontF2Theme::F2kestrolanUnicodeI, 11), UIColorF2Theme::F2red());
    m_outLabel = cardHeaderLabel(cardFontOf(&UIFontF2Theme::F2kestrolanUnicodeI, 11), UIColorF2Theme::F2amber());
    m_outLabel->setNumberOfLines(1);
    m_outLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    m_outLabel->setAdjustsFontSizeToFitWidth(false);
    m_userStatusDot = ImageView::create(Rect{});
    // Draws a presence that came in before the view was loaded, or hides the badge if none has.
    redrawPresence();

    // The phone has the buttons whatever the flag says, the pad only when asked.
    // setupActionButtons applies the same rule, and the two have to agree or the header would have
    // the wrong height for its contents.
    const bool withButtons = !pad || m_displayButtons;
    const double width = bounds.size.width;
    m_header = View::create(Rect{0, 0, width, withButtons ? kHeaderHeightWithButtons : kHeaderHeight});
    m_header->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_header->setBackgroundColor(Color::clear());
    const double imageLeft = pad ? 40 : 15;
    m_imageView->setFrame(Rect{imageLeft, kImagePadding, kImageWidth, kImageHeight});
    // Leaves room for the presence dot with 5 points on either side. On the phone the photo spans
    // 15 to 75, the dot 80 to 85, and the name starts at 90; on the pad the name starts at 115.
    const double nameX = imageLeft + kImageWidth + kPresencePadding * 3;
    const double nameTop = kImagePadding + 3;
    const double lineHeight = m_nameLabel->font().lineHeight();
    m_nameLabel->setFrame(Rect{nameX, nameTop, width - nameX - kPadding, lineHeight});
    // Centres the dot on the name line: with a line height of 19 it sits 7 points below the top of
    // the name.
    m_userStatusDot->setFrame(Rect{imageLeft + kImageWidth + kPresencePadding, nameTop + (lineHeight - kPresencePadding) / 2,
                                   kPresencePadding, kPresencePadding});
    m_userStatusDot->setContentMode(ContentMode::Center);
    const double nameBottom = nameTop + lineHeight;
    // The alias line's height is used for the four small lines. They are placed 15 points apart
    // from the bottom of the name, whatever their fonts measure.
    const double small = m_aliasLabel->font().lineHeight();
    m_aliasLabel->setFrame(Rect{nameX, nameBottom, width - nameX - kPadding, small});
    m_firmLabel->setFrame(Rect{nameX, nameBottom + 15, width - nameX - kPadding, small});
    m_badgeLabel->setFrame(Rect{nameX, nameBottom + 30, width - nameX - kPadding, small});
    // At most 220 points wide to begin with. A phone header of 320 gives exactly 320 - 90 - 10 =
    // 220, and a narrower one gives less.
    m_outLabel->setFrame(Rect{nameX, nameBottom + 45, std::min(220.0, width - nameX - kPadding), small});
    for (const auto& label : {m_nameLabel, m_aliasLabel, m_firmLabel, m_badgeLabel, m_outLabel})
        label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>>{
             m_imageView, m_nameLabel, m_aliasLabel, m_firmLabel, m_userStatusDot, m_badgeLabel, m_outLabel})
        m_header->addSubview(part);
    if (withButtons) setupActionButtons();
    m_tableView->setTableHeaderView(m_header);
    // Asked for after the labels exist: an answer that came before them could not write the
    // out-of-office line, since dataUpdated skips a missing m_outLabel.
    if (m_dataProvider) m_dataProvider->requestDetails();
    // Shows at once what the provider knows already, without waiting for the details.
    updateUI();
}

// Without a known presence the dot shows status 0 and the badge is hidden. Presence can arrive
// before the view does, so both the dot and the badge label are tested for null.
void F2ContactInfoViewController::redrawPresence() {
    if (m_userStatusDot) m_userStatusDot->setImage(F2UserPresenceImage::imageForPresenceStatus(m_presence ? m_presence->presence : 0));
    updateBadge(m_presence ? m_presence->badge : std::nullopt);
}

// Copies the provider's current values into the header, rebuilds the actions that depend on them
// and reloads the table. It does nothing before the view is loaded; loadView calls it again at its
// end.
void F2ContactInfoViewController::updateUI() {
    if (!m_dataProvider || !isViewLoaded()) return;
    setTitle(platform::text::capitalized(m_dataProvider->name()));
    m_nameLabel->setText(infoUpper(m_dataProvider->name()));
    const std::string jobTitle = m_dataProvider->jobTitle();
    // The job title takes the alias's place only if the provider has a people id and the title is
    // not empty. A person with a title but people id 0 still shows the alias.
    m_aliasLabel->setText(infoUpper(m_dataProvider->peopleid() && !jobTitle.empty() ? jobTitle : m_dataProvider->alias()));
    m_firmLabel->setText(infoUpper(m_dataProvider->firm()));
    if (cardIsPad()) {
        setupToolbarItems();
        // Header buttons made at view load know no person yet: rebuilt with the items, or they
        // would stay disabled for good.
        if (m_displayButtons) setupActionButtons();
    } else {
        const auto navigation = navigationController();
        // On the phone the buttons are rebuilt here only while the card is the screen on show in
        // its navigation controller.
        if (navigation && navigation->visibleViewController().get() == this) setupActionButtons();
    }
    m_tableView->reloadData();
}

// Colours the badge by its prefix and upper-cases it when one matches: "OUT: noon" gives a red
// "OUT: NOON". The test is case-sensitive and comes before the upper-casing, so "Out: noon" falls
// to the last branch, green and unchanged.
void F2ContactInfoViewController::updateBadge(const std::optional<std::string>& text) {
    if (!m_badgeLabel) return;
    if (!text || text->empty()) {
        // Hiding is enough; the old text stays in the label and is overwritten when the next badge
        // is shown.
        m_badgeLabel->setHidden(true);
        return;
    }
    m_badgeLabel->setHidden(false);
    if (cardStartsWith(*text, "OUT:")) {
        m_badgeLabel->setText(infoUpper(*text));
        m_badgeLabel->setTextColor(UIColorF2Theme::F2red());
    } else if (cardStartsWith(*text, "IN:")) {
        m_badgeLabel->setText(infoUpper(*text));
        m_badgeLabel->setTextColor(UIColorF2Theme::F2green());
    } else if (cardStartsWith(*text, "<<")) {
        m_badgeLabel->setText(infoUpper(*text));
        m_badgeLabel->setTextColor(Color::rgb(0, 1, 1));
    } else {
        m_badgeLabel->setText(*text);
        m_badgeLabel->setTextColor(UIColorF2Theme::F2green());
    }
}

// --- What the provider reports.

void F2ContactInfoViewController::dataUpdated() {
    // The biography and news answer on their services' threads: the card's state and header are
    // the main thread's.
    if (!platform::Thread::isMain()) {
        // Held weakly, so a card closed before the main queue gets to this call is neither kept
        // alive nor touched.
        const std::weak_ptr<F2ContactInfoViewController> weak = self();
        platform::dispatch::Queue::main()->async([weak] {
            if (const auto card = weak.lock()) card->dataUpdated();
        });
        return;
    }
    if (!m_dataProvider) return;
    // A person counts as valid once a name is known. This flag enables the header buttons and lets
    // gotPresenceForUuid accept a presence.
    m_isValidPerson = !m_dataProvider->name().empty();
    // Looks for a photo only until an id is known, so further reports do not fetch the same image
    // again. With an id the image is requested directly; without one the core is asked for the id
    // by uuid, and didGetPhotoId goes on from there.
    if (m_photoId < 1) {
        m_photoId = m_dataProvider->photoID();
        if (m_peopleCore) {
            if (m_photoId < 1) {
                if (m_dataProvider->uuid() > 0) m_peopleCore->requestPhotoIdForUuid(static_cast<std::uint32_t>(m_dataProvider->uuid()));
            } else {
                m_peopleCore->requestImageForPhotoId(static_cast<std::uint32_t>(m_photoId));
            }
        }
    }
    const std::string code = m_dataProvider->outCode();
    // The reason is looked up by the first character alone, but the code is shown whole: for "A1",
    // if "A" has the text "reason", the line reads "A1 (reason)". An unknown first character
    // leaves the line as it was.
    if (!code.empty() && m_outLabel)
        if (const auto text = F2FonInfo::outCodeText(code.substr(0, 1))) m_outLabel->setText(code + " (" + *text + ")");
    const std::weak_ptr<F2ContactInfoViewController> weak = self();
    // Queued although this is already the main thread, so the table is reloaded after the
    // provider's report has returned and not from within it.
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto card = weak.lock()) card->updateUI();
    });
}

// The changed contacts are not inspected; any change leads to a full rebuild of the provider.
void F2ContactInfoViewController::bridgeContactsUpdated(const ContactList&) { contactsUpdated(); }

// Looks the same person up again in the changed contacts and builds a fresh provider from the
// result. A contact that was added or removed thereby gains or loses its SPDL child.
void F2ContactInfoViewController::contactsUpdated() {
    if (!m_dataProvider) return;
    // Has to be read while the old provider is still held, because attachProvider lets go of it
    // and the new one is built from this personage.
    const auto personage = m_dataProvider->obtainPersonage();
    const auto person = personage ? KXAMessagePerson::initWithPersonage(*personage) : nullptr;
    const auto contact = person ? resolveContact(m_contactHandler, person->uuid(), person->alias(), person->email()) : nullptr;
    // Cut off first, so that late answers to the old provider no longer reach the card.
    m_dataProvider->setDelegate({});
    attachProvider(buildCompositeDataProvider(person, contact, userContext(), m_contactHandler));
    // The table still points at the old provider here; without these two calls it would go on
    // showing the old rows, or none.
    if (m_tableView) {
        m_tableView->setDataSource(m_dataProvider);
        m_tableView->setDelegate(m_dataProvider);
    }
    // The handler was given the old provider in setUp and decides from its provider whether adding
    // or removing is offered, so it is updated before the buttons are rebuilt.
    if (m_SPDLModifyHandler) m_SPDLModifyHandler->updateProvider(m_dataProvider);
    m_dataProvider->requestDetails();
    // Before the view is loaded the new provider is all that is needed, as loadView picks it up.
    if (!isViewLoaded()) return;
    if (cardIsPad()) setupToolbarItems();
    else setupActionButtons();
    m_tableView->reloadData();
}

// Subscribes again for the uuid the provider has now. The old subscription goes first, so repeated
// calls leave one, and a person with uuid 0 ends up with none.
void F2ContactInfoViewController::refreshUserPresence() {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    service->unsubscribe(this);
    if (m_dataProvider && m_dataProvider->uuid() != 0)
        service->subscribe(std::static_pointer_cast<F2PeoplePresenceSubscriber>(self()),
                           static_cast<std::uint32_t>(m_dataProvider->uuid()));
}

void F2ContactInfoViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    refreshUserPresence();
}

// Stops presence while the card is off screen; viewWillAppear starts it again.
void F2ContactInfoViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    if (const auto context = userContext())
        if (const auto& service = context->peoplePresenceService()) service->unsubscribe(this);
}

void F2ContactInfoViewController::gotPresenceForUuid(F2PeoplePresenceService&, const PersonPresence& presence,
                                                     std::uint32_t uuid) {
    // The provider may have been replaced since the subscription was made, so a presence for
    // another uuid is not stored. The redraw below then simply repeats the one held.
    if (m_dataProvider && m_dataProvider->uuid() != 0 && m_dataProvider->uuid() == uuid && m_isValidPerson)
        m_presence = presence;
    redrawPresence();
}

// Moves the presence subscription to the new uuid and marks the contact in the master list. Uuid 0
// ends the subscription and leaves the list's selection alone.
void F2ContactInfoViewController::uuidChanged(MSG::UUID uuid) {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (service) service->unsubscribe(this);
    if (uuid == 0) return;
    if (service) service->subscribe(std::static_pointer_cast<F2PeoplePresenceSubscriber>(self()), static_cast<std::uint32_t>(uuid));
    // The list is left as it is if there is no handler, if the handler does not know the uuid, or
    // if the master screen cannot take a selection.
    if (const auto contact = m_contactHandler ? m_contactHandler->GetContactByUUID(uuid) : nullptr)
        if (auto* target = masterSelectionTarget()) target->setSelectedContact(contact);
}

void F2ContactInfoViewController::didGetPhotoId(F2PeopleCore& core, std::uint32_t photoId, std::uint32_t, platform::Date) {
    // Id 0 stands for no photo; the placeholder then stays.
    if (photoId > 0) core.requestImageForPhotoId(photoId);
}

void F2ContactInfoViewController::didGetImage(F2PeopleCore&, const std::shared_ptr<Image>& image, std::uint32_t, platform::Date) {
    // A null image keeps the placeholder. An image that arrives before loadView is dropped, as
    // there is no view to take it.
    if (!image || !m_imageView) return;
    // Fills the 60 by 75 frame and keeps the photo's proportions; the layer's mask cuts off what
    // sticks out.
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setImage(image);
}

// --- Availability.

bool F2ContactInfoViewController::canZQ() const {
    // A group has no uuid of its own to chat with; zqButtonPressed opens its room by name.
    return m_dataProvider && (m_dataProvider->uuid() > 0 || m_dataProvider->isGroup());
}

bool F2ContactInfoViewController::canMsg() const {
    // A uuid or an email address is enough to write to someone; a group with neither cannot be
    // written to.
    return m_dataProvider && (m_dataProvider->uuid() > 0 || !m_dataProvider->email().empty());
}

bool F2ContactInfoViewController::canShowMessageToFrom() const {
    // Tests the personage rather than the provider's fields, because showMessagesForFolderId
    // filters by exactly this object.
    const auto personage = m_dataProvider ? m_dataProvider->obtainPersonage() : nullptr;
    return personage && (personage->uuid != 0 || !personage->email.empty());
}

bool F2ContactInfoViewController::userHasAppt() const { return m_dataProvider && m_dataProvider->uuid() > 0; }

bool F2ContactInfoViewController::canViewAppt() const {
    const auto context = userContext();
    // The firm is that of the signed-in user, not of the person shown. It decides whether the
    // appointments button is placed at all, while userHasAppt decides whether it is enabled.
    return context && context->firmId() == kApptFirmId;
}

bool F2ContactInfoViewController::canAddSPDL() const { return m_SPDLModifyHandler && m_SPDLModifyHandler->canAddToSPDL(); }

bool F2ContactInfoViewController::canRemoveSPDL() const {
    return m_SPDLModifyHandler && m_SPDLModifyHandler->canRemoveFromSPDL();
}

// --- Buttons and items.

std::shared_ptr<Button> F2ContactInfoViewController::makeTableButton(const std::string& title, bool enabled,
                                                                     std::function<void(Control&)> action) {
    auto button = Button::create(ButtonType::Custom, Rect{});
    const auto bundle = R2Ezo::bundle();
    // The outer 8 points of the picture keep their size and the middle stretches, so the corners
    // stay sharp at any button width.
    const EdgeInsets caps{8, 8, 8, 8};
    const auto image = [&](const char* name) {
        const auto found = bundle->imageNamed(name);
        // A picture not found in the bundle gives a button without a background for that state,
        // not a failure.
        return found ? found->stretchable(caps) : nullptr;
    };
    button->setBackgroundImage(image("global_btn_black_8_1_8_normal.png"), ControlState::Normal);
    button->setBackgroundImage(image("global_btn_black_8_1_8_selected.png"), ControlState::Highlighted);
    button->setBackgroundImage(image("global_btn_black_8_1_8_disabled.png"), ControlState::Disabled);
    button->setTitle(title);
    button->titleLabel()->setFont(cardFontOf(&UIFontF2Theme::F2avenirBlack, 14));
    button->setTitleColor(UIColorF2Theme::F2white(), ControlState::Normal);
    button->setTitleColor(UIColorF2Theme::F2gray10(), ControlState::Disabled);
    button->setTitleColor(UIColorF2Theme::F2loginMiscButtonText(), ControlState::Highlighted);
    button->setTitleColor(UIColorF2Theme::F2loginMiscButtonText(), ControlState::Selected);
    button->setEnabled(enabled);
    // A disabled button gets no action at all, so enabling it later would have no effect. The
    // buttons are rebuilt through makeButtonsView instead.
    if (enabled && action)
        button->addAction(ControlEvents::TouchUpInside, [action = std::move(action)](Control& sender, const Event*) { action(sender); });
    return button;
}

// Builds the whole block of buttons from the current state of the provider and hooks. Nothing is
// updated in place: whatever changes availability has to call setupActionButtons, which replaces
// the block.
std::shared_ptr<View> F2ContactInfoViewController::makeButtonsView() {
    const std::weak_ptr<F2ContactInfoViewController> weak = self();
    // Turns a member function into a button action that holds the card weakly; a strong pointer
    // would make the card and its own buttons keep each other alive.
    const auto run = [weak](void (F2ContactInfoViewController::*call)()) {
        return [weak, call](Control&) {
            if (const auto card = weak.lock()) ((*card).*call)();
        };
    };
    // False until a provider report brings a name, so the buttons first made by loadView may be
    // disabled; updateUI makes them anew.
    const bool valid = m_isValidPerson;
    // A feature not in this build leaves its button disabled.
    const auto& hooks = F2ContactsHooks::shared();
    const bool chat = static_cast<bool>(hooks.segueForNewChatRoom);
    const bool compose = static_cast<bool>(hooks.composeWithRecipient);
    const bool lists = static_cast<bool>(hooks.messageListForFilter);
    m_sendZqButton = makeTableButton("Send ZQ", valid && chat && canZQ(), run(&F2ContactInfoViewController::zqButtonPressed));
    // Passes the button along, because messageButtonPressed may need it as the anchor for its
    // address sheet.
    auto sendMsg = makeTableButton("Send MSG", valid && compose && canMsg(), [weak](Control& sender) {
        if (const auto card = weak.lock())
            card->messageButtonPressed(std::dynamic_pointer_cast<View>(sender.shared_from_this()));
    });
    auto toMessages = makeTableButton("Messages To", valid && lists && canShowMessageToFrom(),
                                      run(&F2ContactInfoViewController::showToMessagesPressed));
    auto fromMessages = makeTableButton("Messages From", valid && lists && canShowMessageToFrom(),
                                        run(&F2ContactInfoViewController::showFromMessagesPressed));
    auto appt = makeTableButton("Appointments", valid && userHasAppt(), run(&F2ContactInfoViewController::showAppt));
    // Read once, so that title, availability and action agree. If removing is possible the button
    // removes; otherwise it offers adding, disabled when that is not possible either.
    const bool remove = canRemoveSPDL();
    auto spdl = makeTableButton(remove ? "Remove SPDL" : "Add to SPDL", valid && (remove || canAddSPDL()),
                                run(remove ? &F2ContactInfoViewController::removeSPDLPressed
                                           : &F2ContactInfoViewController::addSPDLPressed));

    const double width = m_header ? m_header->bounds().size.width : view()->bounds().size.width;
    auto buttons = View::create(Rect{0, 0, width, kButtonsHeight});
    buttons->setBackgroundColor(Color::clear());
    buttons->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // Two columns with a gap at each edge and one between. For a width of 320 a column is (320 -
    // 30) / 2 = 145 wide, the left one starts at 10 and the right one at 165, ending at 310.
    const double column = (width - 3 * kButtonGap) / 2;
    const double left = kButtonGap, right = 2 * kButtonGap + column;
    const auto place = [&](const std::shared_ptr<Button>& button, double x, int row) {
        // Rows start at 10, 64 and 118: a first gap, then 44 points of button and 10 of gap for
        // each row above.
        button->setFrame(Rect{x, kButtonGap + row * (kButtonHeight + kButtonGap), column, kButtonHeight});
        // The left column keeps its distance to the left edge and the right column to the right
        // edge, while both widen with the header.
        button->setAutoresizingMask(x == left ? AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleWidth
                                              : AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleWidth);
        buttons->addSubview(button);
    };
    place(m_sendZqButton, left, 0);
    place(sendMsg, right, 0);
    place(toMessages, left, 1);
    place(fromMessages, right, 1);
    // When this button is left out its place stays empty; the SPDL button keeps to the right
    // column.
    if (canViewAppt()) place(appt, left, 2);
    place(spdl, right, 2);
    return buttons;
}

// Replaces the header's button block. The old one is taken out first, or the new buttons would lie
// on top of it. Before loadView there is no header and nothing happens.
void F2ContactInfoViewController::setupActionButtons() {
    if (!m_header) return;
    if (m_buttons) m_buttons->removeFromSuperview();
    m_buttons = nullptr;
    // The old block is already gone here, so on the pad clearing the flag and calling this again
    // removes the buttons.
    if (cardIsPad() && !m_displayButtons) return;
    m_buttons = makeButtonsView();
    Rect frame = m_buttons->frame();
    // Puts the block right under the photo: 15 + 75 = 90 points from the top.
    frame.origin.y = kImagePadding + kImageHeight;
    frame.size.width = m_header->bounds().size.width;
    m_buttons->setFrame(frame);
    m_header->addSubview(m_buttons);
}

// Builds the bar items for what can be done with this person now. An action that is not possible
// gets no item, unlike the header, where its button is shown disabled.
void F2ContactInfoViewController::setupToolbarItems() {
    // A weak target, so that items held by the stack item do not keep the card alive.
    const std::weak_ptr<const void> target = std::static_pointer_cast<const void>(std::shared_ptr<const F2ContactInfoViewController>(self()));
    const std::weak_ptr<F2ContactInfoViewController> weak = self();
    const auto call = [weak](void (F2ContactInfoViewController::*action)()) {
        return [weak, action](Control&, const Event*) {
            if (const auto card = weak.lock()) ((*card).*action)();
        };
    };
    // For actions that open a sheet: the pressed item is passed on as the view to present from.
    const auto withSender = [weak](void (F2ContactInfoViewController::*action)(const std::shared_ptr<View>&)) {
        return [weak, action](Control& sender, const Event*) {
            if (const auto card = weak.lock()) ((*card).*action)(std::dynamic_pointer_cast<View>(sender.shared_from_this()));
        };
    };
    std::vector<std::shared_ptr<F2ActionItem>> items;
    const auto& hooks = F2ContactsHooks::shared();
    if (canMsg() && hooks.composeWithRecipient) items.push_back(F2ActionItemF2Toolbar::composeItemTarget(target, withSender(&F2ContactInfoViewController::messageButtonPressed)));
    if (canZQ() && hooks.segueForNewChatRoom) items.push_back(F2ActionItemF2Toolbar::zqItemTarget(target, call(&F2ContactInfoViewController::zqButtonPressed)));
    if (m_dataProvider && !m_dataProvider->name().empty() && canShowMessageToFrom() && hooks.messageListForFilter) {
        // Made once and kept over rebuilds, because the screens of showToMessagesPressed and
        // showFromMessagesPressed are presented from it. The other items are made anew each time.
        if (!m_messagesToFromButton)
            m_messagesToFromButton =
                F2ActionItemF2Toolbar::msgToFromItemTarget(target, withSender(&F2ContactInfoViewController::moreButtonPressed));
        items.push_back(m_messagesToFromButton);
    }
    if (canAddSPDL()) {
        m_spdlAddButton = F2ActionItemF2Toolbar::plusItemTarget(target, call(&F2ContactInfoViewController::addSPDLPressed));
        m_spdlAddButton->setTitle("Add SPDL");
        items.push_back(m_spdlAddButton);
    }
    if (canRemoveSPDL()) {
        m_spdlRemoveButton = F2ActionItemF2Toolbar::trashItemTarget(target, call(&F2ContactInfoViewController::removeSPDLPressed));
        m_spdlRemoveButton->setTitle("Remove SPDL");
        items.push_back(m_spdlRemoveButton);
    }
    const auto item = stackItem();
    if (cardIsPad()) {
        // The pad's list is handed over in reverse: compose, ZQ, messages becomes messages, ZQ,
        // compose.
        std::reverse(items.begin(), items.end());
        item->setRightActionItemPadding(10);
        item->setRightActionItems(items);
    } else if (item) {
        F2AppStackItem::BarItems bar;
        // The phone's toolbar takes bar button items, so each action item is wrapped as a custom
        // view.
        for (const auto& actionItem : items) bar.push_back(platform::ui::BarButtonItem::createWithCustomView(actionItem));
        item->setToolbarItems(bar);
    }
    // On the pad this keeps the reversed order.
    m_actionItems = items;
}

// --- Actions.

void F2ContactInfoViewController::zqButtonPressed() {
    // Without a name there is no person or group to chat with yet.
    if (!m_dataProvider || m_dataProvider->name().empty()) return;
    const auto& hooks = F2ContactsHooks::shared();
    if (!hooks.segueForNewChatRoom) return;
    // A group is addressed by name with uuid 0, a person by uuid with an empty name.
    const auto segue = m_dataProvider->isGroup()
                           ? hooks.segueForNewChatRoom(MSG::UUID(0), m_dataProvider->name())
                           : hooks.segueForNewChatRoom(MSG::UUID(static_cast<std::uint32_t>(m_dataProvider->uuid())), {});
    if (!segue) return;
    // Prefers the app stack the card belongs to; without one the segue starts from the card
    // itself.
    if (const auto stack = F2ViewControllerAppStack::appStack(self())) stack->performSegue(segue, true);
    else F2ViewControllerSegue::performSegue(self(), segue, true);
    // Closed last, because the segue above is performed through the card, which may be what the
    // popover shows.
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

// Opens a new message to the person. If the presenting stack has a screen presented over it, that
// one is dismissed first and the segue waits for the dismissal to end; otherwise it starts at
// once.
void F2ContactInfoViewController::composeTo(const std::shared_ptr<KXAMessagePerson>& person) {
    const auto& hooks = F2ContactsHooks::shared();
    if (!person || !hooks.composeWithRecipient) return;
    const auto segue = hooks.composeWithRecipient(person, {}, {}, m_messageManager);
    if (!segue) return;
    const auto presenting = presentingAppStack();
    if (presenting && presenting->presentedViewController()) {
        // The card may go away with the dismissed screen, and the segue is performed only if it is
        // still there.
        const std::weak_ptr<F2ContactInfoViewController> weak = self();
        presenting->dismissViewController(true, [weak, segue] {
            if (const auto card = weak.lock()) F2ViewControllerSegue::performSegue(card, segue, true);
        });
        return;
    }
    F2ViewControllerSegue::performSegue(self(), segue, true);
}

// Decides by the number of email rows: with none or one it composes to the personage straight
// away, with two or more it asks which address to use. Three addresses give a sheet of three
// buttons and Cancel.
void F2ContactInfoViewController::messageButtonPressed(const std::shared_ptr<View>& sender) {
    if (!m_dataProvider || !m_tableView) return;
    const std::size_t rows = m_dataProvider->numberOfRows(*m_tableView, ContactSectionEmails);
    // Neither an address nor a uuid means there is nobody to send to. A person with a uuid but no
    // address row goes on.
    if (rows == 0 && m_dataProvider->uuid() < 1) return;
    if (rows <= 1) {
        const auto personage = m_dataProvider->obtainPersonage();
        if (!personage) return;
        const auto& hooks = F2ContactsHooks::shared();
        if (!hooks.composeWithRecipient) return;
        if (const auto segue = hooks.composeWithRecipient(KXAMessagePerson::initWithPersonage(*personage), {}, {}, m_messageManager))
            F2ViewControllerSegue::performSegue(self(), segue, true);
        return;
    }
    auto sheet = F2ActionSheet::create(cardIsPad() ? "" : "Select an address to MSG");
    const std::weak_ptr<F2ContactInfoViewController> weak = self();
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string address =
            m_dataProvider->valueForRowAtIndexPath(IndexPath::forRow(row, ContactSectionEmails)).value_or("");
        // The address is copied into the action, so a change of the table's rows while the sheet
        // is open cannot alter what the button does.
        sheet->addButtonWithTitle(address, [weak, address] {
            if (const auto card = weak.lock()) card->launchComposeControllerWithEmailAddress(address);
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    // With a sender the sheet is attached to that view, otherwise it is shown without an anchor.
    if (sender) sheet->presentFromView(sender);
    else sheet->presentAnimated(true);
}

// Offers both directions behind the one bar item; the header has a separate button for each.
void F2ContactInfoViewController::moreButtonPressed(const std::shared_ptr<View>& sender) {
    auto sheet = F2ActionSheet::create();
    const std::weak_ptr<F2ContactInfoViewController> weak = self();
    sheet->addButtonWithTitle("View Messages To", [weak] {
        if (const auto card = weak.lock()) card->showToMessagesPressed();
    });
    sheet->addButtonWithTitle("View Messages From", [weak] {
        if (const auto card = weak.lock()) card->showFromMessagesPressed();
    });
    sheet->addCancelButtonWithTitle("Cancel");
    if (sender) sheet->presentFromView(sender);
    else sheet->presentAnimated(true);
}

// Messages to the person are looked for in the user's outbox, messages from them in all incoming
// mail. The bar item may be null if it was never made, and the button block then serves as anchor.
void F2ContactInfoViewController::showToMessagesPressed() { showMessagesForFolderId(kF2TarvoMsgFolderIdOutbox, m_messagesToFromButton); }

void F2ContactInfoViewController::showFromMessagesPressed() {
    showMessagesForFolderId(kF2TarvoMsgFolderIdAllIncoming, m_messagesToFromButton);
}

// Opens the list of messages exchanged with this person in one folder. The filter joins three
// conditions: the signed-in user as owner, the folder, and the person shown.
void F2ContactInfoViewController::showMessagesForFolderId(const std::string& folderId, const std::shared_ptr<View>& fromView) {
    if (!m_dataProvider || m_dataProvider->name().empty()) return;
    const auto& hooks = F2ContactsHooks::shared();
    const auto personage = m_dataProvider->obtainPersonage();
    if (!hooks.messageListForFilter || !personage || !m_messageManager) return;
    // Read from the manager's identity, which is why the function returns above when there is no
    // manager.
    const auto owner = static_cast<std::int32_t>(m_messageManager->userIdentity()->messageUser().value);
    auto filter = F2MessageFilter::filter();
    filter->setOwner(owner);
    filter->setFolder(F2MessageFolder::folderWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(folderId, owner)));
    filter->setPersonage(F2MessageConverter::tarvoMsgPersonageFromKXAMessagePerson(*KXAMessagePerson::initWithPersonage(*personage)));
    if (const auto screen = hooks.messageListForFilter(userContext(), filter)) showPressed(screen, fromView ? fromView : m_buttons);
}

// Chooses where a screen opens, in a fixed order. The phone pushes it. On the pad a card with a
// presenting stack pushes within its own navigation, then a visible popover takes it, and failing
// both a new popover is opened.
void F2ContactInfoViewController::showPressed(const std::shared_ptr<ViewController>& screen, const std::shared_ptr<View>& fromView) {
    if (!screen) return;
    if (!cardIsPad()) {
        if (const auto stack = F2ViewControllerAppStack::appStack(self())) stack->pushViewController(screen, true);
        else if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
        return;
    }
    if (const auto presenting = presentingAppStack()) {
        // Hands the stack on, so that the new screen can open things behind the popover just as
        // this card does.
        if (auto* client = dynamic_cast<F2PresentingAppStackClient*>(screen.get())) client->setPresentingAppStack(presenting);
        if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
        return;
    }
    if (const auto popover = F2PopoverController::visiblePopover()) {
        if (const auto navigation = std::dynamic_pointer_cast<NavigationController>(popover->contentViewController()))
            navigation->pushViewController(screen, true);
        return;
    }
    // Without a view to point at, the popover is attached to the whole card.
    F2PopoverController::presentViewController(screen, fromView ? fromView : view(), F2PopoverController::kAnyDirection, true);
}

void F2ContactInfoViewController::showAppt() {
    if (!m_dataProvider) return;
    // Runs as a typed command: uuid 1234 gives "APPT 1234".
    F2ViewControllerSegue::performCommand(self(), "APPT " + std::to_string(m_dataProvider->uuid()), true);
}

void F2ContactInfoViewController::addSPDLPressed() {
    if (m_SPDLModifyHandler) m_SPDLModifyHandler->addSPDL();
}

void F2ContactInfoViewController::removeSPDLPressed() {
    if (m_SPDLModifyHandler) m_SPDLModifyHandler->removeSPDL();
}

// --- Navigation the providers ask for.

F2ContactSelectionTarget* F2ContactInfoViewController::masterSelectionTarget() const {
    // Goes from the card's stack to the master item to its controller. The result is null if any
    // of these is absent or the controller does not take selections, so callers have to test it.
    // The const cast is there because the lookup wants a non-const controller.
    const auto stack = F2ViewControllerAppStack::appStack(std::const_pointer_cast<F2ContactInfoViewController>(
        std::dynamic_pointer_cast<const F2ContactInfoViewController>(shared_from_this())));
    const auto master = stack ? stack->masterStackItem() : nullptr;
    const auto controller = master ? master->viewController() : nullptr;
    return dynamic_cast<F2ContactSelectionTarget*>(controller.get());
}

void F2ContactInfoViewController::pushCard(const std::shared_ptr<ViewController>& screen) {
    if (const auto stack = F2ViewControllerAppStack::appStack(self())) stack->pushViewController(screen, 1, true);
    else if (const auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void F2ContactInfoViewController::pushContactListForArray(const std::vector<F2FonContactInfo>& people, const std::string& title) {
    const auto& hooks = F2ContactsHooks::shared();
    // An empty list opens no screen, and neither does a build without the list hook.
    if (people.empty() || !hooks.makeFonPeopleListViewController) return;
    if (const auto screen = hooks.makeFonPeopleListViewController(people, title, m_messageManager, userContext())) pushCard(screen);
}

void F2ContactInfoViewController::launchComposeControllerWithEmailAddress(const std::string& email) {
    // Ends in composeTo, so a screen presented over the stack is dismissed before the message
    // opens.
    composeTo(KXAMessagePerson::personWithEmail(email, m_messageManager));
}

void F2ContactInfoViewController::pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>& personage) {
    if (!personage) return;
    // False keeps the buttons out of the header on the pad; the phone shows them regardless.
    pushCard(contactInfoViewControllerWithPersonage(*personage, userContext(), m_messageManager, false));
    // Moves the mark in the master list to the person now on show, if that list takes selections.
    if (auto* target = masterSelectionTarget()) target->setSelectedPersonage(*personage);
}

// Performs a segue that should replace what covers the stack. The popover goes first, then the
// presented screen, and the segue runs when that dismissal has ended. A null segue is ignored, so
// callers can pass a hook's result unchecked.
void F2ContactInfoViewController::performFromPresentingStack(const std::shared_ptr<F2Segue>& segue) {
    if (!segue) return;
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    if (const auto presenting = presentingAppStack()) {
        // Captures the stack and not the card, because the card may disappear with the dismissal
        // while the segue still has to run.
        const std::weak_ptr<F2AppStackController> weakStack = presenting;
        presenting->dismissViewController(true, [weakStack, segue] {
            if (const auto stack = weakStack.lock()) stack->performSegue(segue, true);
        });
        return;
    }
    F2ViewControllerSegue::performSegue(self(), segue, true);
}

void F2ContactInfoViewController::launchNewsForSUID(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                                                    std::uint32_t) {
    const auto& hooks = F2ContactsHooks::shared();
    if (hooks.storySegue) performFromPresentingStack(hooks.storySegue(suid, headlineList));
}

void F2ContactInfoViewController::launchNewsForPersonId(std::uint32_t personId, const std::string& name) {
    const auto& hooks = F2ContactsHooks::shared();
    // Id 0 means the person is not known to the news, and no list is opened.
    if (personId == 0 || !hooks.newsListSegue) return;
    // The list is asked for by a query text: person 42 gives "NI ?42".
    performFromPresentingStack(hooks.newsListSegue("NI ?" + std::to_string(personId), name));
}

// --- Entry points.

void F2ContactInfoViewController::contactInfoOnTappedWithPersonage(const MSG::cPersonage& personage,
                                                                   const std::shared_ptr<View>& fromView,
                                                                   const std::shared_ptr<F2UserContext>& userContext,
                                                                   const std::shared_ptr<KXAMessageManager>& messageManager,
                                                                   const std::shared_ptr<F2AppStackController>& appStack) {
    // Made with buttons, since on the pad this card opens in a popover. The phone pushes it onto
    // the given stack, and without a stack shows nothing.
    const auto card = contactInfoViewControllerWithPersonage(personage, userContext, messageManager, true);
    if (cardIsPad()) {
        // Set before the card is shown, so that composeTo, showPressed and
        // performFromPresentingStack can find the stack behind the popover.
        card->setPresentingAppStack(appStack);
        const auto navigation = F2ModalNavigationController::create(card);
        navigation->setPreferredContentSize(card->contentSizeForViewInPopover());
        F2PopoverController::presentViewController(navigation, fromView,
                                                   1u /* up */, true);
    } else if (appStack) {
        appStack->pushViewController(card, true);
    }
}

namespace {

// A segue without a user context gives null, which the card factories accept: the card then has no
// contact handler.
std::shared_ptr<KXAMessageManager> cardMessageManagerOf(F2Segue& segue) {
    const auto context = segue.userContext();
    return context ? context->messageManager() : nullptr;
}

// With a stack the card becomes or joins the detail side; a segue that has just a navigation
// controller pushes it there. With neither, the card is not shown.
void cardShowAsDetail(F2Segue& segue, const std::shared_ptr<ViewController>& card) {
    if (const auto& stack = segue.appStack()) stack->setOrPushDetailViewController(card, true);
    else if (const auto& navigation = segue.navigationController()) navigation->pushViewController(card, true);
}

// Takes the same path as masterSelectionTarget, but starts from the segue's stack and so does not
// depend on the card having been placed. Null if there is no master screen that takes selections.
F2ContactSelectionTarget* cardMasterTarget(F2Segue& segue) {
    const auto& stack = segue.appStack();
    const auto master = stack ? stack->masterStackItem() : nullptr;
    const auto controller = master ? master->viewController() : nullptr;
    return dynamic_cast<F2ContactSelectionTarget*>(controller.get());
}

// Shared body of the two contactInfoWithPersonage segues; an absent segment marks the person in
// the list without naming a segment.
std::shared_ptr<F2Segue> cardSegue(const MSG::cPersonage& personage, bool popToRoot, std::optional<int> segment) {
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(true);
    // The personage is copied, as the segue may be performed long after the caller's object is
    // gone.
    segue->setPerform([personage, popToRoot, segment](F2Segue& s) {
        // Cleared without animation, before the card is placed, so that the user sees one
        // transition.
        if (popToRoot && s.appStack()) s.appStack()->popToRootViewControllerAnimated(false);
        const auto card = F2ContactInfoViewController::contactInfoViewControllerWithPersonage(personage, s.userContext(),
                                                                                               cardMessageManagerOf(s), false);
        cardShowAsDetail(s, card);
        // Marks the list after the card is placed, when the stack is in its final state.
        if (auto* target = cardMasterTarget(s)) {
            if (segment) target->setSelectedPersonageAndSegment(personage, *segment);
            else target->setSelectedPersonage(personage);
        }
    });
    return segue;
}

}  // namespace

std::shared_ptr<F2Segue> F2ContactInfoViewController::contactInfoWithPersonage(const MSG::cPersonage& personage, bool popToRoot) {
    return cardSegue(personage, popToRoot, std::nullopt);
}

std::shared_ptr<F2Segue> F2ContactInfoViewController::contactInfoWithPersonage(const MSG::cPersonage& personage, int segment,
                                                                               bool popToRoot) {
    return cardSegue(personage, popToRoot, segment);
}

// Differs from contactInfoWithPersonage in leaving the master list's selection alone: the card is
// pushed with the master view hidden.
std::shared_ptr<F2Segue> F2ContactInfoViewController::softContactInfoWithPersonage(const MSG::cPersonage& personage) {
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setPerform([personage](F2Segue& s) {
        const auto card = contactInfoViewControllerWithPersonage(personage, s.userContext(), cardMessageManagerOf(s), false);
        // Both flags are set before the push, so the stack finds them when it takes the card in.
        // They also undo the false that setUp put into the first one.
        card->stackItem()->setHidesMasterViewWhenNotRoot(true);
        card->stackItem()->setHidesMasterView(true);
        if (const auto& stack = s.appStack()) stack->pushViewController(card, 1, true);
    });
    return segue;
}

// Opens the card of a contact known by alias. The lookup happens when the segue is performed, so
// it uses the contacts as they are then.
std::shared_ptr<F2Segue> F2ContactInfoViewController::contactInfoWithSPDL(const std::string& alias) {
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(true);
    segue->setRequiresAppStack(true);
    segue->setPerform([alias](F2Segue& s) {
        const auto manager = cardMessageManagerOf(s);
        const auto handler = manager ? manager->contactHandler() : nullptr;
        const auto contact = handler ? handler->GetContactByAlias(alias) : nullptr;
        // An unknown alias, or no handler to ask, opens nothing; there is no personage to fall
        // back on here.
        if (!contact) return;
        const auto person = KXAMessagePerson::personWithContact(contact, manager);
        const auto card = initWithUserContext(s.userContext(), manager,
                                              buildCompositeDataProvider(person, contact, s.userContext(), manager), false);
        if (const auto& stack = s.appStack()) stack->setOrPushDetailViewController(card, true);
        // The contact itself is at hand, so the list is given that and not a personage to search
        // for.
        if (auto* target = cardMasterTarget(s)) target->setSelectedContact(contact);
    });
    return segue;
}
