#include "src/mail/ui/KXAContactListWrapper.h"

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"

std::shared_ptr<KXAContactListWrapper> KXAContactListWrapper::initWithKXAManager(
    const std::shared_ptr<KXAMessageManager>& manager, bool showGroups) {
    auto wrapper = std::make_shared<KXAContactListWrapper>();
    wrapper->setTitle(KXCustomLocalizedStringWithTable("SPDL Contacts", {}, "SPDL Contacts title"));
    wrapper->m_contactList = KXAContactListController::initWithMessageManager(manager, showGroups);
    wrapper->m_contactList->setDelegate(wrapper->sharedAs<KXAContactListWrapper>());
    return wrapper;
}

KXAContactListWrapper::KXAContactListWrapper() = default;

void KXAContactListWrapper::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto& table = m_contactList->tableView();
    table->setClipsToBounds(true);
    table->setFrame(view()->bounds());
    view()->addSubview(table);
}

void KXAContactListWrapper::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    m_contactList->refreshData();
}

platform::InterfaceOrientationMask KXAContactListWrapper::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::All;
}

void KXAContactListWrapper::contactSelected(KXAContactListController&, const KXAContactOrganizer::ContactPtr& contact) {
    if (const auto delegate = m_delegate.lock()) delegate->contactSelected(contact);
}
