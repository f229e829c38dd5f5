/*
 * Shows the subscribers of one ticket and lets the user pick someone to add. The view made in
 * loadView has two jobs: it fills the screen and, passed to the picker as its delegate, receives
 * the choice. The add button leads through onAdd to a static factory that builds the picker from
 * the user's contacts and search selectors. Whether a contact or a directory person is chosen, the
 * same delegate call follows, with the picker and a 32-bit UUID.
 */
#include "src/tickets/ui/F2DuvoSubscriberViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/contacts/ui/F2SearchableKestrolanUserSelector.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tickets/ui/DuvoSubscriberView.h"

using namespace platform::ui;

std::shared_ptr<F2DuvoSubscriberViewController> F2DuvoSubscriberViewController::initWithDuvoNumber(
    std::int32_t number, const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2DuvoSubscriberViewController>(number, userContext);
}

F2DuvoSubscriberViewController::F2DuvoSubscriberViewController(std::int32_t number, const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), mDuvoNumber(number) {
    setPreferredContentSize({320, 650});
}

void F2DuvoSubscriberViewController::loadView() {
    const auto context = userContext();
    setView(DuvoSubscriberView::create(mDuvoNumber, context ? context->transactionManager() : nullptr));
}

void F2DuvoSubscriberViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle("Subscribers");
    // The controller keeps the button and the button keeps its handler, so a strong capture here
    // would be a cycle that never frees the controller.
    std::weak_ptr<F2DuvoSubscriberViewController> weak = sharedAs<F2DuvoSubscriberViewController>();
    m_addItem = BarButtonItem::createWithSystemItem(BarButtonSystemItem::Add, [weak](BarButtonItem&) {
        if (const auto self = weak.lock()) self->onAdd();
    });
    navigationItem()->setRightBarButtonItem(m_addItem);
}

// Tests for a loaded view first, so asking does not itself load one; the result is null until
// then.
std::shared_ptr<DuvoSubscriberView> F2DuvoSubscriberViewController::subscriberView() const {
    return isViewLoaded() ? std::dynamic_pointer_cast<DuvoSubscriberView>(viewIfLoaded()) : nullptr;
}

void F2DuvoSubscriberViewController::onAdd() {
    // If the view is not loaded, the delegate is null and the picker still opens, but a choice in
    // it goes nowhere.
    auto picker = contactSelectionViewControllerWithUserContext(userContext(), subscriberView());
    if (!picker) return;
    picker->setTitle("Add Subscriber");
    if (const auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

std::shared_ptr<F2ContactSelectionViewController> F2DuvoSubscriberViewController::contactSelectionViewControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2DuvoSubscriberContactDelegate>& delegate) {
    const auto manager = userContext ? userContext->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    const auto contacts = F2SortedContactList::listWithContactHandler(handler, true);
    auto picker = F2ContactSelectionViewController::initWithContacts(contacts, handler, userContext);
    std::weak_ptr<F2DuvoSubscriberContactDelegate> weakDelegate = delegate;
    // The picker is given these callbacks below, so capturing it strongly would make it own
    // itself.
    std::weak_ptr<F2ContactSelectionViewController> weakPicker = picker;
    F2ContactSelectionViewController::ContactCallback contactCallback =
        [weakDelegate, weakPicker](const std::shared_ptr<const MSG::cContact>& contact, int) {
            const auto d = weakDelegate.lock();
            const auto p = weakPicker.lock();
            if (d && p && contact) d->contactViewController(*p, static_cast<std::int32_t>(contact->getUUID()));
        };
    F2ContactSelectionViewController::PersonCallback personCallback = [weakDelegate, weakPicker](const MSG::cPersonage& person) {
        const auto d = weakDelegate.lock();
        const auto p = weakPicker.lock();
        if (d && p) d->contactViewController(*p, static_cast<std::int32_t>(person.uuid));
    };
    F2ContactSelectionViewController::Selectors selectors;
    selectors.push_back(F2SearchableSPDLSelector::initWithSelectionCallback(contactCallback, contacts, handler, userContext));
    // The directory selector needs the manager's sender for its lookup; without a manager the
    // picker offers the contact selector alone.
    if (userContext && userContext->tarvoManager()) {
        selectors.push_back(F2SearchableKestrolanUserSelector::initWithSelectionCallback(
            personCallback, userContext, F2SearchableKestrolanUserSelector::senderLookup(userContext->tarvoManager()->sender())));
    }
    // The callbacks may be moved only here, after the selectors have been built from them; moved
    // earlier, the selectors would get emptied ones.
    picker->setupSpdlSelectionCallback(std::move(contactCallback), std::move(personCallback), std::move(selectors));
    return picker;
}
