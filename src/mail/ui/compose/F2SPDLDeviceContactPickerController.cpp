/*
 * Gathers several contact sources behind one search bar and table, and passes the chosen person to
 * a delegate. initWithContactHandler fills m_contactSelectors, and viewDidLoad hands that list to
 * the search controller, so the sources must be in place before the view loads. Typed text goes
 * from the search bar through a timer to updateSearch() and on to the search controller. A choice
 * comes back through the callback of its source into chose(), which tells the delegate and sees to
 * the closing.
 */
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"
#include "src/contacts/ui/F2SearchableRecentSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/ui/compose/F2SearchableDeviceContactSelector.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;

std::shared_ptr<F2SPDLDeviceContactPickerController> F2SPDLDeviceContactPickerController::initWithContactHandler(
    std::shared_ptr<MSG::cContactHandler> contactHandler, bool showDeviceContacts, bool showKestrolanUsers,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto picker = std::make_shared<F2SPDLDeviceContactPickerController>(userContext);
    // The picker owns the selectors and they own these callbacks; a strong pointer here would make
    // a cycle and the picker would never be freed. Once it is gone the callbacks do nothing.
    std::weak_ptr<F2SPDLDeviceContactPickerController> weak = picker;
    auto& sources = picker->m_contactSelectors;
    sources.push_back(F2SearchableSPDLSelector::initWithSelectionCallback(
        [weak](const F2SearchableSPDLSelector::ContactPtr& contact, int) {
            if (auto self = weak.lock(); self && contact) self->chose(std::make_shared<MSG::cPersonage>(contact), nullptr);
        },
        F2SortedContactList::listWithContactHandler(contactHandler, false), contactHandler, userContext));
    sources.push_back(F2SearchableRecentSelector::initWithSelectionCallback(
        [weak](const std::shared_ptr<KXAMessagePerson>& person) {
            // Recent recipients use the second argument of chose(), the other sources the first;
            // the unused one is null.
            if (auto self = weak.lock(); self && person) self->chose(nullptr, person);
        },
        userContext));
    if (showDeviceContacts) {
        auto device = F2SearchableDeviceContactSelector::initWithCallback(
            [weak](const F2SearchableDeviceContactSelector::Choice& choice) {
                auto self = weak.lock();
                if (!self) return;
                // Only the name and the address are filled in; the other members keep their
                // defaults.
                auto person = std::make_shared<MSG::cPersonage>();
                person->name = choice.displayName;
                person->email = choice.email;
                self->chose(person, nullptr);
            },
            userContext ? userContext->msgSettingsStore() : nullptr, userContext);
        // Set before the view loads, because viewDidLoad already searches for the empty text and
        // this decides whether that lists the device contacts.
        device->setShowAllContactsWhenNotSearching(true);
        sources.push_back(device);
    }
    // The directory lookup needs the manager's sender, so without a user context or a manager this
    // source is left out even when asked for.
    if (showKestrolanUsers && userContext && userContext->tarvoManager()) {
        sources.push_back(F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            [weak](const MSG::cPersonage& person) {
                // The person arrives by reference, so the delegate is given a copy of its own that
                // it can hold on to.
                if (auto self = weak.lock()) self->chose(std::make_shared<MSG::cPersonage>(person), nullptr);
            },
            userContext, F2SearchableKestrolanUserSelector::senderLookup(userContext->tarvoManager()->sender())));
    }
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) {
        // The button sits in the picker's own navigation item, so its handler holds the picker
        // weakly as well.
        picker->navigationItem()->setRightBarButtonItem(
            ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem&) {
                if (auto self = weak.lock()) self->cancelTapped();
            }));
    }
    return picker;
}

F2SPDLDeviceContactPickerController::F2SPDLDeviceContactPickerController(const std::shared_ptr<F2UserContext>& userContext)
    : userContext_(userContext) {}

F2SPDLDeviceContactPickerController::~F2SPDLDeviceContactPickerController() {
    // Stops a search still waiting in the run loop when the picker goes away.
    if (searchTimer_) searchTimer_->invalidate();
}

void F2SPDLDeviceContactPickerController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    const auto root = view();
    // Black stands in when no theme is loaded; bar and table are laid out the same either way.
    const auto background = KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : ui::Color::black();
    root->setBackgroundColor(background);
    const auto self = std::static_pointer_cast<F2SPDLDeviceContactPickerController>(shared_from_this());
    m_searchBar = F2SearchBar::searchBar();
    auto bar = m_searchBar->frame();
    // Only the width is taken from the view; the bar keeps its own height, from which the table's
    // top is worked out.
    bar.size.width = root->bounds().size.width;
    m_searchBar->setFrame(bar);
    m_searchBar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
    m_searchBar->setDelegate(self);
    // The search runs as the text changes: Return only puts the keyboard away.
    m_searchBar->setReturnKeyType(ui::ReturnKeyType::Done);
    root->addSubview(m_searchBar);
    // The table gets what the bar leaves: a bar at 0 that is 44 high in a view of 480 puts the
    // table at 44 with a height of 436.
    const double top = m_searchBar->frame().origin.y + m_searchBar->frame().size.height;
    m_tableView = F2TableView::create({0, top, root->bounds().size.width, root->bounds().size.height - top}, ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(background);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setRowHeight(60);
    root->insertSubviewBelow(m_tableView, m_searchBar.get());
    // The user context is held weakly and may be gone by now, in which case null is passed.
    m_contactSelectionSearchController =
        F2ContactSelectionSearchController::initWithContactSelectors(m_contactSelectors, userContext_.lock(), m_tableView);
    m_contactSelectionSearchController->startMonitoring();
    // Fills the table at once, without the typing delay. The delegate is set only afterwards, so
    // the picker is not told of anything reported during this call.
    m_contactSelectionSearchController->updateSearchText("");
    m_contactSelectionSearchController->setDelegate(self);
}

platform::InterfaceOrientationMask F2SPDLDeviceContactPickerController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                               : platform::InterfaceOrientationMask::AllButUpsideDown;
}

bool F2SPDLDeviceContactPickerController::becomeFirstResponder() {
    // The search bar is made in viewDidLoad; without this line m_searchBar could still be null
    // here.
    loadViewIfNeeded();
    return m_searchBar->becomeFirstResponder();
}

// The text passed in is not used: updateSearch() reads the bar when the timer fires and so gets
// the newest text.
void F2SPDLDeviceContactPickerController::searchBarTextDidChange(F2SearchBar&, const std::string&) { updateSearchWithDelay(true); }

void F2SPDLDeviceContactPickerController::tableViewWillBeginDragging(ui::TableView&) {
    // Scrolling the results puts the keyboard away to show more of them.
    if (m_searchBar && m_searchBar->isFirstResponder()) m_searchBar->resignFirstResponder();
}

void F2SPDLDeviceContactPickerController::updateSearchWithDelay(bool delay) {
    // Each call drops the search still waiting. With a 0.3 s delay, "a" typed at 0.0 s and "an" at
    // 0.2 s give one search, for "an", at 0.5 s. Passing false also cancels the wait, then
    // searches immediately.
    if (searchTimer_) searchTimer_->invalidate();
    searchTimer_.reset();
    if (!delay) {
        updateSearch();
        return;
    }
    std::weak_ptr<F2SPDLDeviceContactPickerController> weak =
        std::static_pointer_cast<F2SPDLDeviceContactPickerController>(shared_from_this());
    searchTimer_ = platform::RunLoop::main().scheduleTimer(kSearchDelaySeconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->updateSearch();
    });
}

void F2SPDLDeviceContactPickerController::updateSearch() {
    // Both are null until the view has loaded; a call before that does nothing.
    if (m_contactSelectionSearchController && m_searchBar) m_contactSelectionSearchController->updateSearchText(m_searchBar->text());
}

// Leaves without telling the delegate anything.
void F2SPDLDeviceContactPickerController::cancelTapped() { dismissViewController(true); }

void F2SPDLDeviceContactPickerController::chose(const std::shared_ptr<MSG::cPersonage>& person,
                                                const std::shared_ptr<KXAMessagePerson>& messagePerson) {
    // Locked once for the whole method, so the delegate stays alive through the call to it. With
    // no delegate left, keepOpen stays false and the picker is dismissed.
    const auto delegate = m_contactPickerDelegate.lock();
    bool keepOpen = false;
    if (delegate) {
        if (messagePerson && delegate->respondsToMessagePersonSelection()) {
            keepOpen = delegate->contactPickerNavigationControllerSelectedMessagePerson(*this, messagePerson);
        } else if (messagePerson) {
            // A delegate without the person form takes the recent recipient as its engine person.
            const auto personage = messagePerson->personage();
            // A recent recipient without an engine person is passed on as an empty one, so the
            // delegate does not get null on this path.
            keepOpen = delegate->contactPickerNavigationController(
                *this, personage ? std::make_shared<MSG::cPersonage>(*personage) : std::make_shared<MSG::cPersonage>());
        } else {
            keepOpen = delegate->contactPickerNavigationController(*this, person);
        }
    }
    if (!keepOpen) dismissViewController(true);
    // Only the popover that holds the picker; another screen's stays.
    if (const auto popover = f2PopoverController(*this)) popover->dismissPopoverAnimated(true);
}
