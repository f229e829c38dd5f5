#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "src/mail/ui/KXAContactListController.h"

class KXAMessageManager;

class KXAContactListWrapperDelegate {
public:
    virtual ~KXAContactListWrapperDelegate() = default;
    virtual void contactSelected(const KXAContactOrganizer::ContactPtr& contact) = 0;
};

// The address-book list as a screen: hosts the list controller's table and passes the chosen
// entry on to its own delegate.
class KXAContactListWrapper : public platform::ui::ViewController, public KXAContactListControllerDelegate {
public:
    static std::shared_ptr<KXAContactListWrapper> initWithKXAManager(const std::shared_ptr<KXAMessageManager>& manager,
                                                                     bool showGroups);
    KXAContactListWrapper();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    void contactSelected(KXAContactListController& controller, const KXAContactOrganizer::ContactPtr& contact) override;
    std::optional<std::string> desiredContact() override { return std::nullopt; }
    void setDesiredContact(const std::optional<std::string>&) override {}

    std::shared_ptr<KXAContactListWrapperDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXAContactListWrapperDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<KXAContactListController>& contactList() const { return m_contactList; }
    void setContactList(std::shared_ptr<KXAContactListController> list) { m_contactList = std::move(list); }

private:
    std::shared_ptr<KXAContactListController> m_contactList;
    std::weak_ptr<KXAContactListWrapperDelegate> m_delegate;
};
