#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/people/Model/PersonPresence.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/contacts/ui/F2ContactSelectionTarget.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace MSG {
class cContact;
class cContactHandler;
struct cPersonage;
}  // namespace MSG
namespace platform::ui {
class Button;
class Control;
class ImageView;
class Label;
class View;
}  // namespace platform::ui
class ContactDataProvider;
class F2ActionItem;
class F2ContactHandlerCallbackBridge;
class F2PeopleCore;
class F2SPDLModifyHandler;
class F2Segue;
class F2TableView;
class KXAMessageManager;
class KXAMessagePerson;

// The contact card: one person (or address-book group) as a header — photo, presence dot, name,
// alias or job title, firm, presence badge, out-of-office code — over a grouped table drawn by
// its provider (in practice an F2CompositeDataProvider), with the actions "Send ZQ", "Send MSG",
// "Messages To"/"Messages From", "Appointments" (the service's own staff) and "Add to SPDL" /
// "Remove SPDL": header buttons on the phone (and on the pad when made with buttons), action-bar
// items on the pad. It follows its provider (details, ids), the address book (an entry added or
// removed rebuilds the providers), presence and the directory photo. Main thread.
class F2ContactInfoViewController : public F2ViewController,
                                    public ContactDataProviderDelegate,
                                    public F2ContactHandlerCallbackBridgeDelegate,
                                    public F2PeopleCoreDelegate,
                                    public F2PeoplePresenceSubscriber {
public:
    static constexpr double kHeaderHeight = 100;
    static constexpr double kHeaderHeightWithButtons = 262;
    static constexpr double kButtonsHeight = 172;
    static constexpr std::int32_t kApptFirmId = 9001;

    // A card over a provider the caller built; the provider is owned and its delegate is the card.
    // No chat segue factory is taken: the chat action asks the user context for its own when it
    // runs, so a factory kept here would never be read.
    static std::shared_ptr<F2ContactInfoViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<KXAMessageManager> messageManager,
        std::shared_ptr<ContactDataProvider> dataProvider, bool displayButtons,
        std::shared_ptr<MSG::cContactHandler> contactHandler = nullptr);
    // The usual card of a person: the address-book entry it resolves to, then the providers.
    static std::shared_ptr<F2ContactInfoViewController> contactInfoViewControllerWithPersonage(
        const MSG::cPersonage& personage, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageManager>& messageManager, bool displayButtons);
    // The same over an explicit address book (the message manager's by default).
    static std::shared_ptr<F2ContactInfoViewController> contactInfoViewControllerWithPersonage(
        const MSG::cPersonage& personage, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageManager>& messageManager, const std::shared_ptr<MSG::cContactHandler>& contactHandler,
        bool displayButtons);
    // The providers of a card in the order that decides row owners: directory (when allowed),
    // address-book entry and its news, the person's news, biography, internet e-mail.
    static std::shared_ptr<ContactDataProvider> buildCompositeDataProvider(
        const std::shared_ptr<KXAMessagePerson>& person, const std::shared_ptr<const MSG::cContact>& contact,
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager);
    static std::shared_ptr<ContactDataProvider> buildCompositeDataProvider(
        const std::shared_ptr<KXAMessagePerson>& person, const std::shared_ptr<const MSG::cContact>& contact,
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<MSG::cContactHandler>& contactHandler);
    // By user id, then alias, then e-mail (both without case); 0 and empty texts never match.
    static std::shared_ptr<const MSG::cContact> resolveContact(const std::shared_ptr<KXAMessageManager>& messageManager,
                                                               std::uint32_t uuid, const std::string& alias,
                                                               const std::string& email);
    static std::shared_ptr<const MSG::cContact> resolveContact(const std::shared_ptr<MSG::cContactHandler>& handler,
                                                               std::uint32_t uuid, const std::string& alias,
                                                               const std::string& email);

    // Entry points of other features.
    static void contactInfoOnTappedWithPersonage(const MSG::cPersonage& personage,
                                                 const std::shared_ptr<platform::ui::View>& fromView,
                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                 const std::shared_ptr<KXAMessageManager>& messageManager,
                                                 const std::shared_ptr<F2AppStackController>& appStack);
    static std::shared_ptr<F2Segue> contactInfoWithPersonage(const MSG::cPersonage& personage, bool popToRoot);
    static std::shared_ptr<F2Segue> contactInfoWithPersonage(const MSG::cPersonage& personage, int segment, bool popToRoot);
    static std::shared_ptr<F2Segue> softContactInfoWithPersonage(const MSG::cPersonage& personage);
    static std::shared_ptr<F2Segue> contactInfoWithSPDL(const std::string& alias);

    F2ContactInfoViewController(const std::shared_ptr<F2UserContext>& userContext,
                                std::shared_ptr<KXAMessageManager> messageManager, bool displayButtons);
    ~F2ContactInfoViewController() override;

    // Values.
    const std::shared_ptr<ContactDataProvider>& dataProvider() const { return m_dataProvider; }
    std::shared_ptr<platform::ui::TableView> tableView() const override;
    const std::shared_ptr<F2PeopleCore>& peopleCore() const { return m_peopleCore; }
    void setPeopleCore(std::shared_ptr<F2PeopleCore> core);
    void setShowButtonsInTable(bool show);
    bool displayButtons() const { return m_displayButtons; }
    bool isValidPerson() const { return m_isValidPerson; }
    std::int32_t photoId() const { return m_photoId; }
    const std::optional<PersonPresence>& presence() const { return m_presence; }
    platform::ui::Size contentSizeForViewInPopover() const { return {320, 450}; }
    const std::shared_ptr<platform::ui::View>& header() const { return m_header; }
    const std::shared_ptr<platform::ui::View>& buttonsView() const { return m_buttons; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<platform::ui::Label>& aliasLabel() const { return m_aliasLabel; }
    const std::shared_ptr<platform::ui::Label>& firmLabel() const { return m_firmLabel; }
    const std::shared_ptr<platform::ui::Label>& badgeLabel() const { return m_badgeLabel; }
    const std::shared_ptr<platform::ui::Label>& outLabel() const { return m_outLabel; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<platform::ui::ImageView>& userStatusDot() const { return m_userStatusDot; }

    // Availability.
    bool canZQ() const;
    bool canMsg() const;
    bool canShowMessageToFrom() const;
    bool userHasAppt() const;
    bool canViewAppt() const;
    bool canAddSPDL() const;
    bool canRemoveSPDL() const;

    // Actions.
    void zqButtonPressed();
    void messageButtonPressed(const std::shared_ptr<platform::ui::View>& sender);
    void moreButtonPressed(const std::shared_ptr<platform::ui::View>& sender);
    void showToMessagesPressed();
    void showFromMessagesPressed();
    void showMessagesForFolderId(const std::string& folderId, const std::shared_ptr<platform::ui::View>& fromView);
    void showPressed(const std::shared_ptr<platform::ui::ViewController>& screen,
                     const std::shared_ptr<platform::ui::View>& fromView);
    void showAppt();
    void addSPDLPressed();
    void removeSPDLPressed();
    void setupActionButtons();
    void setupToolbarItems();
    std::shared_ptr<platform::ui::View> makeButtonsView();
    std::shared_ptr<platform::ui::Button> makeTableButton(const std::string& title, bool enabled,
                                                          std::function<void(platform::ui::Control&)> action);

    // Screen.
    void updateUI();
    void updateBadge(const std::optional<std::string>& text);
    void contactsUpdated();
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // From the provider.
    void pushContactListForArray(const std::vector<F2FonContactInfo>& people, const std::string& title) override;
    void launchComposeControllerWithEmailAddress(const std::string& email) override;
    void pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>& personage) override;
    void launchNewsForSUID(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                           std::uint32_t index) override;
    void launchNewsForPersonId(std::uint32_t personId, const std::string& name) override;
    void dataUpdated() override;
    void uuidChanged(MSG::UUID uuid) override;
    void fonidChanged(std::uint32_t) override {}
    void peopleidChanged(std::uint32_t) override {}
    void refreshUserPresence() override;
    // From the address book, the people core and presence.
    bool takesContactsUpdated() const override { return true; }
    void bridgeContactsUpdated(const ContactList& contacts) override;
    void didGetPhotoId(F2PeopleCore& core, std::uint32_t photoId, std::uint32_t uuid, platform::Date requestDate) override;
    void didGetImage(F2PeopleCore& core, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t photoId,
                     platform::Date requestDate) override;
    bool answersPresenceForUuid() const override { return true; }
    bool answersPresence() const override { return false; }
    void gotPresenceForUuid(F2PeoplePresenceService& service, const PersonPresence& presence, std::uint32_t uuid) override;

    // The items of the pad's action bar (in the order shown), or the phone's toolbar items.
    const std::vector<std::shared_ptr<F2ActionItem>>& actionItems() const { return m_actionItems; }

private:
    void attachProvider(std::shared_ptr<ContactDataProvider> provider);
    void setUp();
    std::shared_ptr<F2ContactInfoViewController> self();
    void composeTo(const std::shared_ptr<KXAMessagePerson>& person);
    void performFromPresentingStack(const std::shared_ptr<F2Segue>& segue);
    void pushCard(const std::shared_ptr<platform::ui::ViewController>& screen);
    F2ContactSelectionTarget* masterSelectionTarget() const;
    void redrawPresence();

    std::shared_ptr<KXAMessageManager> m_messageManager;
    std::shared_ptr<MSG::cContactHandler> m_contactHandler;  // the message manager's address book
    std::shared_ptr<ContactDataProvider> m_dataProvider;
    bool m_displayButtons = false;
    std::shared_ptr<F2SPDLModifyHandler> m_SPDLModifyHandler;
    std::shared_ptr<F2ContactHandlerCallbackBridge> m_contactHandlerCallbackBridge;
    std::shared_ptr<F2PeopleCore> m_peopleCore;
    std::int32_t m_photoId = 0;
    bool m_isValidPerson = false;
    std::optional<PersonPresence> m_presence;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::View> m_header;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::shared_ptr<platform::ui::ImageView> m_userStatusDot;
    std::shared_ptr<platform::ui::Label> m_nameLabel, m_aliasLabel, m_firmLabel, m_badgeLabel, m_outLabel;
    std::shared_ptr<platform::ui::View> m_buttons;
    std::shared_ptr<platform::ui::Button> m_sendZqButton;
    std::shared_ptr<F2ActionItem> m_messagesToFromButton, m_spdlAddButton, m_spdlRemoveButton;
    std::vector<std::shared_ptr<F2ActionItem>> m_actionItems;
};
