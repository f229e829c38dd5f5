/*
 * Runs the People screen, where a search bar and a row of source segments decide which controller
 * fills one shared table. Segment 0 stands for all sources and the later ones for one source each,
 * and a segment's number is also its position in m_searchControllers. Typed text reaches the
 * search controllers after a delay, while contactSourceChanged reads the segment and the bar's
 * text and hands the table to the A-Z list or to a search controller. Text and segment set before
 * the views exist are kept in the m_persisted fields and replayed by updateContactSourceSelector.
 * Search mode itself is stored in the list controller.
 */
#include "src/contacts/ui/F2ContactSelectionViewController.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/NavigationController.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2AutoCompleteSelector.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactSelectionListController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/contacts/ui/F2SearchableBIOSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/uihelpers/TextViews/F2TextLabelViewController.h"

using namespace platform::ui;

namespace {

bool selectionIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Changes ASCII letters only; the bytes of a multi-byte character are all outside a to z and pass
// through unharmed.
std::string selectionUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

constexpr double kBarHeight = 44;
constexpr double kTallBarHeight = 64;

}  // namespace

// Called from both the factory and loadView, so a class is registered only when its name is not
// yet taken.
void F2ContactSelectionViewController::registerLayoutClasses() {
    F2ThemeLayoutClasses::registerAll();
    if (!LayoutFile::hasViewClass("F2SegmentedControl"))
        LayoutFile::registerViewClass("F2SegmentedControl", [](const Rect& frame) { return F2SegmentedControl::create(frame); });
    if (!LayoutFile::hasViewClass("F2TableView"))
        LayoutFile::registerViewClass("F2TableView", [](const Rect& frame) { return F2TableView::create(frame); });
}

std::shared_ptr<F2ContactSelectionViewController> F2ContactSelectionViewController::initWithContacts(
    std::shared_ptr<F2SortedContactList> contacts, std::shared_ptr<MSG::cContactHandler> contactHandler,
    const std::shared_ptr<F2UserContext>& userContext) {
    registerLayoutClasses();
    // The keyboard and privilege registrations need a shared pointer to the screen, which does not
    // exist yet inside the constructor, so they are made here. A screen built with the constructor
    // alone has neither.
    auto screen = std::make_shared<F2ContactSelectionViewController>(std::move(contacts), std::move(contactHandler), userContext);
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(screen));
    auto& hooks = F2ContactsHooks::shared();
    // Adding the search to the home screen adds the People widget, when the feature offers it.
    if (hooks.peopleWidgetData) screen->stackItem()->setWidgetData(hooks.peopleWidgetData());
    if (hooks.addPrivilegeObserver) hooks.addPrivilegeObserver(std::static_pointer_cast<F2PeoplePrivilegeObserver>(screen));
    screen->ringFwdPrivilegeChangedTo(hooks.ringFwdPrivileged());
    return screen;
}

// A null list is replaced by an empty one, so hasContacts and contactsChanged can use m_contacts
// without a check. The handler may stay null; initializeSelectors and the destructor test for it.
F2ContactSelectionViewController::F2ContactSelectionViewController(std::shared_ptr<F2SortedContactList> contacts,
                                                                   std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                                   const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext),
      m_contacts(contacts ? std::move(contacts) : F2SortedContactList::create({}, true)),
      m_contactHandler(std::move(contactHandler)) {}

// Weak pointers to the screen have already expired at this point and self() can no longer be used,
// so each registration is withdrawn by raw address. The contacts callback is withdrawn only if
// initializeSelectors made it.
F2ContactSelectionViewController::~F2ContactSelectionViewController() {
    if (m_registeredForContacts && m_contactHandler) m_contactHandler->UnregisterContactsUpdatedCallback(this);
    stopAllMonitoring();
    // Delayed searches are filed under the controller's address, so they are dropped while that
    // address still belongs to the controller.
    for (const auto& controller : m_searchControllers) platform::RunLoop::main().cancelPerforms(controller.get());
    if (const auto& hooks = F2ContactsHooks::shared(); hooks.removePrivilegeObserver) hooks.removePrivilegeObserver(this);
    KXKeyboard::desubscribe(this);
}

void F2ContactSelectionViewController::keyboardWillShow(const platform::Notification& notification) {
    if (const auto table = tableView()) KXKeyboard::adjustInsetsOfScrollView(*table, notification);
}

void F2ContactSelectionViewController::keyboardWillHide(const platform::Notification& notification) {
    if (const auto table = tableView()) KXKeyboard::adjustInsetsOfScrollView(*table, notification);
}

// shared_from_this comes from a base class and has to be cast down. It throws when no shared
// pointer owns the screen, so nothing run by the constructor may call this.
std::shared_ptr<F2ContactSelectionViewController> F2ContactSelectionViewController::self() {
    return std::dynamic_pointer_cast<F2ContactSelectionViewController>(shared_from_this());
}

// --- Configurations.

void F2ContactSelectionViewController::setupSelectors(const std::vector<Selectors>& groups) {
    // One controller is made per group, in order, and that order must match the segments: group 0
    // serves segment 0, group 1 serves segment 1, and so on.
    m_searchControllers.clear();
    for (const auto& group : groups)
        m_searchControllers.push_back(F2ContactSelectionSearchController::initWithContactSelectors(group, userContext()));
    // Only the controller over all sources gets the more-section delegate. It alone shortens its
    // sections and offers "SEE MORE"; the others list their results without that cap.
    if (!m_searchControllers.empty())
        m_searchControllers.front()->setMoreSectionDelegate(std::static_pointer_cast<F2MoreSectionDelegate>(self()));
}

void F2ContactSelectionViewController::setupSpdlSelectionCallback(ContactCallback contactCallback, PersonCallback personCallback,
                                                                 Selectors selectors) {
    m_contactSelectionCallback = std::move(contactCallback);
    m_personSelectionCallback = std::move(personCallback);
    m_contactSelectors = std::move(selectors);
    // For sources x and y the groups are {x, y}, {x} and {y}, which serve segments 0, 1 and 2.
    std::vector<Selectors> groups{m_contactSelectors};
    for (const auto& selector : m_contactSelectors) groups.push_back({selector});
    setupSelectors(groups);
    // The list controller is replaced here in any case, with the caller's callback copied into it,
    // whereas initializeSelectors keeps an existing one.
    m_listController = F2ContactSelectionListController::initWithContacts(m_contacts, m_contactSelectionCallback, userContext(),
                                                                          m_contactHandler);
    m_persistedSelectedSegment = 0;
}

// The selectors built by initializeSelectors read these members when a row is tapped, so callbacks
// set later still take effect for them.
void F2ContactSelectionViewController::setPersonSelectionCallback(ContactCallback contactCallback, PersonCallback personCallback) {
    m_contactSelectionCallback = std::move(contactCallback);
    m_personSelectionCallback = std::move(personCallback);
}

// Builds the sources, the search controllers and, if there is none, the list controller. It can be
// run again, as privilegeChanged does, and must not be called from the constructor because it uses
// self(). The callbacks hold the screen weakly: the screen owns the selectors, and a strong
// pointer back would keep both alive for good.
void F2ContactSelectionViewController::initializeSelectors() {
    const std::weak_ptr<F2ContactSelectionViewController> weak = self();
    const auto context = userContext();
    if (m_contactHandler) {
        // Withdrawing first keeps a second run from leaving this screen registered twice.
        m_contactHandler->UnregisterContactsUpdatedCallback(this);
        m_contactHandler->RegisterContactsUpdatedCallback(this, [weak](const std::shared_ptr<const MSG::cContactHandler::ContactList>& list) {
            if (const auto screen = weak.lock(); screen && list) screen->contactsChanged(*list);
        });
        m_registeredForContacts = true;
    }
    const auto& hooks = F2ContactsHooks::shared();
    auto spdl = F2SearchableSPDLSelector::initWithSelectionCallback(
        [weak](const std::shared_ptr<const MSG::cContact>& contact, int presence) {
            const auto screen = weak.lock();
            if (screen && screen->m_contactSelectionCallback) screen->m_contactSelectionCallback(contact, presence);
        },
        m_contacts, m_contactHandler, context);
    // The order of this list matters twice: it sets the segment order, and a person found by an
    // earlier source is removed from the later ones. The address book therefore wins over the
    // rest.
    Selectors selectors{spdl};
    std::vector<Selectors> groups;
    std::shared_ptr<F2SearchableContactSelector> fonSelector;
    // This source exists only with the privilege, so segment numbers are not tied to sources: bio
    // is segment 3 when it is present and segment 2 when it is not.
    if (hooks.fonPrivileged()) {
        auto fon = F2SearchableFonSelector::initWithSelectionCallback(
            [weak](std::uint32_t nameId) {
                const auto screen = weak.lock();
                if (!screen) return;
                // The search field gives up the keyboard before the card opens.
                if (const auto bar = screen->searchBar()) bar->resignFirstResponder();
                const auto person = KXAMessagePerson::personWithFonId(static_cast<std::int32_t>(nameId), "");
                // An id that yields no person, or a person without a personage, opens nothing.
                if (person && person->personage())
                    F2ViewControllerSegue::performSegue(screen, F2ContactInfoViewController::contactInfoWithPersonage(*person->personage(), false),
                                                        true);
            },
            context);
        // Remembered separately because the grouping below has to recognise this selector among
        // the others.
        fonSelector = fon;
        selectors.push_back(fon);
    }
    auto bio = F2SearchableBIOSelector::initWithSelectionCallback(
        [weak](const std::shared_ptr<MSG::cPersonage>& personage) {
            const auto screen = weak.lock();
            if (screen && personage && screen->m_personSelectionCallback) screen->m_personSelectionCallback(*personage);
        },
        context);
    selectors.push_back(bio);
    if (hooks.prosPrivileged()) {
        auto pros = F2SearchableProsSelector::initWithSelectionCallback(
            [weak](std::uint32_t contactNum, std::uint32_t prospectNum) {
                const auto screen = weak.lock();
                const auto& h = F2ContactsHooks::shared();
                if (!screen || !h.segueForProsCommand) return;
                // The callback receives the contact number first, but the command takes the
                // prospect number before it, so the two swap places here.
                const auto segue = h.segueForProsCommand("3", std::to_string(prospectNum), std::to_string(contactNum));
                if (const auto bar = screen->searchBar()) bar->resignFirstResponder();
                if (segue) F2ViewControllerSegue::performSegue(screen, segue, true);
            },
            context);
        selectors.push_back(pros);
    }
    // Kept as a member because updateContactSourceSelector titles the segments from it; it has to
    // match the groups built below.
    m_contactSelectors = selectors;
    groups.push_back(selectors);
    // With all four sources this adds {spdl}, {spdl, fon}, {bio} and {pros} after the full group,
    // five groups for five segments. Without the directory fonSelector is null, matches no
    // selector, and every source gets a group of its own.
    for (const auto& selector : selectors) {
        // The directory's segment shows the address book's results too, each in its own section.
        if (selector == fonSelector) groups.push_back({spdl, selector});
        else groups.push_back({selector});
    }
    setupSelectors(groups);
    // An existing list controller survives a second run, and with it the search mode, which is
    // stored there.
    if (!m_listController)
        m_listController = F2ContactSelectionListController::initWithContacts(
            m_contacts,
            [weak](const std::shared_ptr<const MSG::cContact>& contact, int presence) {
                const auto screen = weak.lock();
                if (screen && screen->m_contactSelectionCallback) screen->m_contactSelectionCallback(contact, presence);
            },
            context, m_contactHandler);
    // Segment numbers may mean other sources after a rebuild, so the remembered one goes back to
    // "ALL".
    m_persistedSelectedSegment = 0;
}

// The order matters: the sources are rebuilt, then the segments are titled from them, then the
// table goes to one of the new controllers, as the old ones have been released. Since the rebuild
// sets the remembered segment to 0, the user ends up on "ALL".
void F2ContactSelectionViewController::privilegeChanged() {
    initializeSelectors();
    updateContactSourceSelector();
    contactSourceChanged();
}

void F2ContactSelectionViewController::ringFwdPrivilegeChangedTo(bool privileged) {
    setSettingsAppName(privileged ? kF2AppNamePeople : "");
    if (const auto item = stackItem()) item->setTitle(item->title());  // tells the stack item's delegates
}

// Updates may come on any thread. The sorting is done on the calling thread and only the reload
// moves to the main one. The list controller is held weakly, so a reload still queued when the
// screen goes away does nothing.
void F2ContactSelectionViewController::contactsChanged(const std::vector<std::shared_ptr<const MSG::cContact>>& contacts) {
    const auto sorted = m_contacts->listWithContacts(contacts);
    const std::weak_ptr<F2ContactSelectionListController> weakList = m_listController;
    auto apply = [weakList, sorted] {
        if (const auto list = weakList.lock()) list->reloadContacts(sorted);
    };
    // On the main thread the reload runs at once instead of waiting for a turn of the queue.
    if (platform::Thread::isMain()) apply();
    else platform::dispatch::Queue::main()->async(std::move(apply));
}

std::shared_ptr<F2ContactSelectionViewController> F2ContactSelectionViewController::viewControllerForSearchString(
    const std::optional<std::string>& text, int segment, const std::shared_ptr<F2UserContext>& userContext,
    std::shared_ptr<MSG::cContactHandler> contactHandler) {
    // The message manager's handler is used only when the caller passes none. If neither gives one
    // the result is null, which the segues check before they touch the stack.
    if (!contactHandler && userContext && userContext->messageManager()) contactHandler = userContext->messageManager()->contactHandler();
    if (!contactHandler) return nullptr;
    auto screen = initWithContacts(F2SortedContactList::listWithContactHandler(contactHandler, true), contactHandler, userContext);
    screen->m_observesDirectoryPrivileges = true;
    screen->setTitle("People");
    const std::weak_ptr<F2ContactSelectionViewController> weak = screen;
    screen->setPersonSelectionCallback(
        [weak](const std::shared_ptr<const MSG::cContact>& contact, int) {
            const auto s = weak.lock();
            if (s && contact) F2ViewControllerSegue::performSegue(s, F2ContactInfoViewController::contactInfoWithSPDL(contact->getAlias()), true);
        },
        [weak](const MSG::cPersonage& personage) {
            if (const auto s = weak.lock())
                F2ViewControllerSegue::performSegue(s, F2ContactInfoViewController::contactInfoWithPersonage(personage, false), true);
        });
    // This has to come before setSearchString: it sets the remembered segment to 0, which would
    // wipe the requested one, and it creates the list controller that stores search mode.
    screen->initializeSelectors();
    if (text) screen->setSearchString(text, segment);
    return screen;
}

// --- Segues of the People app.

std::shared_ptr<F2Segue> F2ContactSelectionViewController::launchSegue() {
    // Opens the app without a search. In state 0 the stack gets a new screen; in state 2 on the
    // pad both of its positions go back to their roots; in other cases the stack stays as it is,
    // so what the user had open is kept.
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack) return;
        if (stack->state() == 0) {
            if (const auto screen = viewControllerForSearchString(std::nullopt, 0, s.userContext()))
                stack->setViewController(screen, s.animated());
            // On the pad position 1 would have nothing to show until a contact is picked, so a
            // text screen fills it. The background falls back to black when there is no theme.
            if (selectionIsPad()) {
                auto placeholder = std::make_shared<F2TextLabelViewController>(
                    "No contact selected.", "Contact Details", Image::named("people_ic_no_contact.png"), s.userContext());
                const auto theme = KXTheme::theme();
                placeholder->view()->setBackgroundColor(theme ? theme->generalBackgroundColor() : Color::black());
                stack->setViewController(placeholder, 1, s.animated());
            }
        } else if (selectionIsPad() && stack->state() == 2) {
            stack->popToRootViewControllerAnimated(true, 0);
            stack->popToRootViewControllerAnimated(true, 1);
        }
    });
    return segue;
}

std::shared_ptr<F2Segue> F2ContactSelectionViewController::launchSegueForSearchString(const std::optional<std::string>& text,
                                                                                      int segment) {
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([text, segment](F2Segue& s) {
        const auto& stack = s.appStack();
        if (!stack) return;
        const auto root = std::dynamic_pointer_cast<F2ContactSelectionViewController>(stack->rootViewController());
        // The current root is reused when there is text to search for or when its list has
        // contacts. With no text and an empty list a new screen is built instead, as it is in
        // state 0.
        if (stack->state() != 0 && (text || (root && root->hasContacts()))) {
            // The search is set before popping, so the root already shows it when it comes into
            // view.
            if (root) root->setSearchString(text, segment);
            stack->popToRootViewControllerAnimated(s.animated());
            return;
        }
        if (const auto screen = viewControllerForSearchString(text, segment, s.userContext())) stack->setViewController(screen, s.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2ContactSelectionViewController::spdlSegue() {
    // Only returns to the root of the current stack; unlike the launch segues it never creates a
    // screen.
    auto segue = F2Segue::segueWithApp(kF2AppNamePeople);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        if (const auto& stack = s.appStack()) stack->popToRootViewControllerAnimated(s.animated());
    });
    return segue;
}

// --- State.

bool F2ContactSelectionViewController::hasContacts() const { return m_contacts->count() > 0; }

// Without a list controller this reads as false and setInSearchMode has no effect, so the
// controller has to exist before a search is set up.
bool F2ContactSelectionViewController::inSearchMode() const { return m_listController && m_listController->inSearchMode(); }

void F2ContactSelectionViewController::setInSearchMode(bool inSearchMode) {
    if (m_listController) m_listController->setInSearchMode(inSearchMode);
}

// The outlets are empty until the layout has been loaded. Code that can run earlier,
// setSearchString above all, has to check them for null.
std::shared_ptr<F2SearchBar> F2ContactSelectionViewController::searchBar() const { return outletAs<F2SearchBar>("searchBar"); }
std::shared_ptr<F2SegmentedControl> F2ContactSelectionViewController::contactSourceSelector() const {
    return outletAs<F2SegmentedControl>("contactSourceSelector");
}
std::shared_ptr<F2TableView> F2ContactSelectionViewController::tableView() const { return outletAs<F2TableView>("tableView"); }
std::shared_ptr<View> F2ContactSelectionViewController::tableViewContainer() const { return outlet("tableViewContainer"); }

// Before the selector exists the remembered segment is the answer. Once it exists, having nothing
// selected counts as segment 0, and the remembered value is no longer looked at.
int F2ContactSelectionViewController::selectedSegment() const {
    const auto selector = contactSourceSelector();
    if (!selector || selector->selectedSegment() == KXSegmentedControl::kNoSegment) return selector ? 0 : m_persistedSelectedSegment;
    return static_cast<int>(selector->selectedSegment());
}

// Negative numbers become 0. This moves the selection only; the callers here follow it with
// contactSourceChanged to hand over the table.
void F2ContactSelectionViewController::selectSegment(int segment) {
    if (const auto selector = contactSourceSelector()) selector->setSelectedSegment(static_cast<std::uint32_t>(std::max(segment, 0)));
}

std::vector<std::string> F2ContactSelectionViewController::segmentTitles() const {
    std::vector<std::string> titles;
    if (const auto selector = contactSourceSelector())
        for (const auto& item : selector->items())
            if (const auto* title = std::get_if<std::string>(&item)) titles.push_back(*title);
    return titles;
}

// Chooses who fills the table, from the segment and the text in the bar. It can be called at any
// time: before the table or the list controller exists it does nothing, and a controller that is
// already active is not activated again.
void F2ContactSelectionViewController::contactSourceChanged() {
    const auto table = tableView();
    if (!table || !m_listController) return;
    const int segment = selectedSegment();
    const std::string text = searchBar() ? searchBar()->text() : std::string();
    F2SelectionController* chosen = nullptr;
    std::shared_ptr<F2ContactSelectionSearchController> chosenSearch;
    // With an empty bar, segments 0 and 1 show the A-Z list. Segment 2 with an empty bar, or
    // segment 0 with "sm" typed, goes to the search controller of that number.
    if (segment <= 1 && text.empty()) {
        chosen = m_listController.get();
    } else if (segment >= 0 && static_cast<std::size_t>(segment) < m_searchControllers.size()) {
        m_listController->resignBeingActive();
        chosenSearch = m_searchControllers[static_cast<std::size_t>(segment)];
        chosen = chosenSearch.get();
    }
    // A segment beyond the controllers leaves chosen null: all monitoring stops and no controller
    // takes the table. Otherwise the others stop monitoring before the chosen one takes over, so a
    // controller without the table does not go on watching.
    if (!chosen || !chosen->isActive()) {
        if (chosen != m_listController.get()) m_listController->stopMonitoring();
        for (const auto& controller : m_searchControllers)
            if (controller.get() != chosen) controller->stopMonitoring();
        if (chosen) chosen->becomeActiveFor(table);
    }
    // The phone shows no lasting highlight, so a change of source clears it in every controller.
    // That call reloads the table as well.
    if (!selectionIsPad()) setSelectedContact(nullptr);
    m_persistedSelectedSegment = segment;
}

// No text means no search. Text, even empty, turns search mode on, and so does a segment other
// than 0. Once the bar exists the change is applied at once; before that it is stored for
// updateContactSourceSelector.
void F2ContactSelectionViewController::setSearchString(const std::optional<std::string>& text, int segment) {
    // This works before the views are loaded too: the mode is recorded then, and viewWillAppear
    // lays out the bar from it.
    if ((text && !inSearchMode()) || (!text && segment != 0)) activateSearchBarAnimated(false);
    if (const auto bar = searchBar()) {
        selectSegment(segment);
        bar->setText(text.value_or(""));
        // Empty text is not passed on, so the controllers keep their last search; the cancel
        // button clears them itself.
        if (text && !text->empty())
            for (const auto& controller : m_searchControllers) controller->updateSearchText(*text);
        // Runs after the segment and the bar's text are set, since it reads both.
        contactSourceChanged();
        return;
    }
    // An empty string is stored as no text, so a stored search always has something to look for.
    if (text && !text->empty()) {
        m_persistedSearchText = text;
    } else {
        m_persistedSearchText.reset();
        m_persistedSearchBarIsFirstResponder = false;
    }
    m_persistedSelectedSegment = segment;
}

// Fills the segments from the current sources and applies whatever was stored while there were no
// views. Without the selector nothing is used up, so a stored search waits for the next call.
void F2ContactSelectionViewController::updateContactSourceSelector() {
    const auto selector = contactSourceSelector();
    if (!selector) return;
    // Read before the items are replaced. If segment 4 of five was selected and one source went
    // away, 4 is not below the new count of 4 and the selection falls back to 0.
    const std::uint32_t previous = selector->selectedSegment();
    std::vector<KXSegmentedControl::Item> items{std::string("ALL")};
    // A source without a name still gets an item, with an empty title, so the numbering keeps
    // matching the controllers.
    for (const auto& source : m_contactSelectors) items.emplace_back(selectionUpper(source->displayName().value_or("")));
    const std::size_t count = items.size();
    selector->setItems(std::move(items));
    selector->setSelectedSegment(previous < count ? previous : 0);
    if (m_persistedSearchText) {
        // Copied because setSearchString takes its text by reference and may write to this same
        // member.
        const auto text = m_persistedSearchText;
        setSearchString(text, m_persistedSelectedSegment);
        m_persistedSearchText.reset();
        // The stored search is dropped once applied; otherwise the next appearance would bring it
        // back over what the user has typed since.
        m_persistedSearchBarIsFirstResponder = false;
    } else if (selectedSegment() != m_persistedSelectedSegment) {
        selectSegment(m_persistedSelectedSegment);
        contactSourceChanged();
    }
    selector->setNeedsDisplay();
}

// Gives the table all the room below the source selector, so the selector must be in place first.
// A selector at y 64 and 40 high in a view of 568 puts the container at 104 with a height of 464.
void F2ContactSelectionViewController::layoutContainer() {
    const auto selector = contactSourceSelector();
    const auto container = tableViewContainer();
    if (!selector || !container) return;
    const Rect s = selector->frame();
    const double bottom = s.origin.y + s.size.height;
    container->setFrame(Rect{0, bottom, s.size.width, view()->bounds().size.height - bottom});
}

void F2ContactSelectionViewController::activateSearchBarAnimated(bool animated) {
    // Set before the outlets are checked, so the mode holds even when there is nothing to lay out
    // yet.
    setInSearchMode(true);
    const auto bar = searchBar();
    const auto selector = contactSourceSelector();
    if (!bar || !selector) return;
    bar->setShowCancelButton(true, animated);
    // Searching takes the navigation bar's room (a screen in a popover keeps it).
    if (!F2PopoverController::visiblePopover() || F2PopoverController::visiblePopover()->contentViewController().get() != this)
        if (const auto item = stackItem()) item->setHidesNavigationBar(true);
    // Without the navigation bar the search bar reaches up under the status bar (its field stays
    // at the bottom of the taller bar); a presented screen starts under the status bar too. A
    // picker's own navigation bar stays shown: then the bar keeps its usual height below it.
    const auto item = stackItem();
    const auto navigation = navigationController();
    const bool barAbove = navigation && !navigation->isNavigationBarHidden();
    // If a navigation bar is showing, the height is 44. If it is hidden on system 7 or later, or
    // the screen is presented, it is 64. Hiding must come first, because this test reads the stack
    // item's new state.
    const bool underStatusBar =
        !barAbove && ((F2DeviceSystemMajorVersion() >= 7 && item && item->hidesNavigationBar()) || presentingViewController() != nullptr);
    const double height = underStatusBar ? kTallBarHeight : kBarHeight;
    const std::weak_ptr<F2ContactSelectionViewController> weak = self();
    // Without animation the duration is 0 and the same block sets the final frames. Starting from
    // the current state lets a quick cancel turn round from where the bar is. The selector is
    // placed from the bar's new frame and the container from the selector's, so the three steps
    // must keep this order.
    View::animate(animated ? NavigationController::kHideShowBarDuration : 0, 0,
                  ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear, [weak, bar, selector, height] {
                      Rect barFrame = bar->frame();
                      barFrame.size.height = height;
                      bar->setFrame(barFrame);
                      Rect s = selector->frame();
                      s.origin.y = barFrame.origin.y + barFrame.size.height;
                      selector->setFrame(s);
                      if (const auto screen = weak.lock()) screen->layoutContainer();
                  }, {});
}

void F2ContactSelectionViewController::deactivateSearchBarAnimated(bool animated) {
    // Clears the bar, selects "ALL" and gives the table back to the list. No text together with
    // segment 0 is the one combination that does not switch search mode on again.
    setSearchString(std::nullopt, 0);
    setInSearchMode(false);
    if (const auto item = stackItem()) item->setHidesNavigationBar(false);
    const auto bar = searchBar();
    const auto selector = contactSourceSelector();
    if (!bar || !selector) return;
    bar->resignFirstResponder();
    bar->setShowCancelButton(false, animated);
    const std::weak_ptr<F2ContactSelectionViewController> weak = self();
    View::animate(animated ? NavigationController::kHideShowBarDuration : 0, 0,
                  ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveLinear, [weak, bar, selector] {
                      Rect barFrame = bar->frame();
                      barFrame.size.height = kBarHeight;
                      bar->setFrame(barFrame);
                      Rect s = selector->frame();
                      // The phone's source selector slides behind the bar; the pad's stays below it.
                      s.origin.y = selectionIsPad() ? barFrame.origin.y + barFrame.size.height
                                                    : barFrame.origin.y + barFrame.size.height - s.size.height;
                      selector->setFrame(s);
                      if (const auto screen = weak.lock()) screen->layoutContainer();
                  }, {});
}

// All controllers are told, not just the active one, so the highlight is still there after a
// change of segment. Null clears it. The reload redraws the rows already on screen.
void F2ContactSelectionViewController::setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact) {
    if (m_listController) m_listController->setSelectedContact(contact);
    for (const auto& controller : m_searchControllers) controller->setSelectedContact(contact);
    if (const auto table = tableView()) table->reloadData();
}

void F2ContactSelectionViewController::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage) {
    // Choosing a person also puts the keyboard away, which choosing a contact does not.
    if (const auto bar = searchBar()) bar->resignFirstResponder();
    if (m_listController) m_listController->setSelectedPersonage(personage);
    for (const auto& controller : m_searchControllers) controller->setSelectedPersonage(personage);
    if (const auto table = tableView()) table->reloadData();
}

void F2ContactSelectionViewController::setSelectedPersonage(const MSG::cPersonage& personage) {
    // The caller's object may not outlive the call, so the controllers get a shared copy of it.
    setSelectedPersonage(std::make_shared<const MSG::cPersonage>(personage));
}

void F2ContactSelectionViewController::setSelectedPersonageAndSegment(const MSG::cPersonage& personage, int segment) {
    setSelectedPersonage(std::make_shared<const MSG::cPersonage>(personage), segment);
}

// The highlight comes last because contactSourceChanged clears it on the phone. The overload for a
// personage keeps the same order for the same reason.
void F2ContactSelectionViewController::setSelectedContact(const std::shared_ptr<const MSG::cContact>& contact, int segment) {
    selectSegment(segment);
    contactSourceChanged();
    setSelectedContact(contact);
}

void F2ContactSelectionViewController::setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& personage, int segment) {
    selectSegment(segment);
    contactSourceChanged();
    setSelectedPersonage(personage);
}

void F2ContactSelectionViewController::stopAllMonitoring() {
    if (m_listController) m_listController->stopMonitoring();
    for (const auto& controller : m_searchControllers) controller->stopMonitoring();
}

// --- Events.

void F2ContactSelectionViewController::searchBarTextDidBeginEditing(F2SearchBar& bar) {
    // In search mode the bar is already laid out, so editing it again must not repeat the
    // animation.
    if (inSearchMode()) return;
    bar.becomeFirstResponder();
    activateSearchBarAnimated(true);
}

// Each change cancels the search still waiting and starts the delay anew. Typing "smi" with pauses
// shorter than kSearchDelay runs one search per controller, for "smi".
void F2ContactSelectionViewController::searchBarTextDidChange(F2SearchBar&, const std::string& text) {
    auto& loop = platform::RunLoop::main();
    for (const auto& controller : m_searchControllers) {
        loop.cancelPerforms(controller.get());
        // Held weakly, so a rebuild of the sources during the delay turns the waiting call into a
        // no-op.
        const std::weak_ptr<F2ContactSelectionSearchController> weak = controller;
        loop.performAfter(kSearchDelay, [weak, text] {
            if (const auto c = weak.lock()) c->updateSearchText(text);
        }, controller.get());
    }
    // Not delayed: the first character swaps the list for a search controller straight away, and
    // deleting the last one on segment 0 or 1 brings the list back.
    contactSourceChanged();
}

void F2ContactSelectionViewController::searchBarCancelButtonClicked(F2SearchBar&) {
    auto& loop = platform::RunLoop::main();
    for (const auto& controller : m_searchControllers) {
        // A waiting search has to go first, or it would run after the clearing and bring the old
        // text back. The text is cleared here because deactivateSearchBarAnimated empties the bar
        // without telling the controllers.
        loop.cancelPerforms(controller.get());
        controller->updateSearchText("");
    }
    deactivateSearchBarAnimated(true);
}

void F2ContactSelectionViewController::didSelectMoreSection(F2ContactSelectionSearchController&, std::size_t section) {
    // Segment 0 is "ALL", so a source's segment is one above its section there: "SEE MORE" in
    // section 2 opens segment 3.
    selectSegment(static_cast<int>(section) + 1);
    contactSourceChanged();
}

// --- View.

void F2ContactSelectionViewController::loadView() {
    // The view classes must be known before the base class loads the layout, and the outlets used
    // below exist only after that.
    registerLayoutClasses();
    F2ViewController::loadView();
    if (const auto bar = searchBar()) bar->setDelegate(std::static_pointer_cast<F2SearchBarDelegate>(self()));
    if (const auto selector = contactSourceSelector()) {
        // The selector belongs to this screen's view, so a strong capture would keep the screen
        // alive through its own control.
        const std::weak_ptr<F2ContactSelectionViewController> weak = self();
        selector->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t) {
            if (const auto screen = weak.lock()) screen->contactSourceChanged();
        });
    }
}

void F2ContactSelectionViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    if (const auto table = tableView()) {
        table->setIndependantHighlightColorEnabled(selectionIsPad());
        // Search rows that give no height of their own, such as "SEE MORE" and loading rows, take
        // this one.
        table->setRowHeight(F2ContactCellView::F2ContactCellViewHeight);
    }
    if (const auto bar = searchBar()) bar->setCancelButtonAnimationDuration(0.2);
}

void F2ContactSelectionViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Comes first because a stored search can turn search mode on, and the choice of bar layout
    // below depends on that mode.
    updateContactSourceSelector();
    const auto bar = searchBar();
    const auto selector = contactSourceSelector();
    if (bar && m_persistedSearchBarIsFirstResponder) bar->becomeFirstResponder();
    // The idle phone layout slides the selector up behind the bar, which hides it only if it is
    // drawn beneath.
    if (selector && !selectionIsPad()) view()->sendSubviewToBack(selector.get());
    if (selector) selector->setStyle(1);
    if (bar) bar->setReturnKeyType(ReturnKeyType::Done);
    // Outside search mode each appearance resets the screen: deactivating also empties the bar and
    // goes back to "ALL".
    if (inSearchMode()) activateSearchBarAnimated(false);
    else deactivateSearchBarAnimated(false);
    if (bar) bar->setPlaceholderText(kPlaceholder);
    // On the pad the selector sits directly below the bar in either mode, so the table's room is
    // worked out again from there.
    if (selectionIsPad() && bar && selector) {
        Rect s = selector->frame();
        s.origin.y = bar->frame().origin.y + bar->frame().size.height;
        selector->setFrame(s);
        layoutContainer();
    }
    if (const auto table = tableView()) {
        // On the phone the tapped row is released when the user comes back to the list; the pad
        // keeps its row selected.
        if (!selectionIsPad())
            if (const auto selected = table->indexPathForSelectedRow()) table->deselectRow(*selected, animated);
        table->flashScrollIndicators();
    }
}

void F2ContactSelectionViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (!selectionIsPad() && m_listController) m_listController->setSelectedContact(nullptr);
    // Hands the table to a controller if none that fits the segment and text has it yet.
    contactSourceChanged();
}

void F2ContactSelectionViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    stopAllMonitoring();
    // updateContactSourceSelector compares this with the selector on the next appearance and
    // restores it if they differ.
    m_persistedSelectedSegment = selectedSegment();
}
