#pragma once

#include <memory>

#include "platform/ui/NavigationControllerDelegate.h"
#include "src/contacts/F2ContactHandlerCallbackBridgeDelegate.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"

namespace MSG {
class cContact;
class cContactHandler;
}  // namespace MSG
class F2ContactHandlerCallbackBridge;
class F2SearchableSPDLSelector;
class F2WidgetPrototype;

// The People app's home widget: the user's address book ("Contacts") with presence, from an
// address-book selector rebuilt on every address-book change. A tap opens the contact card in a
// page sheet over home, with "Done" on each of its screens (on the left of its root, on the right
// of deeper ones); "SEE MORE" opens the People app. Main thread only.
class F2PeopleWidget : public F2TableWidgetController,
                       public F2ContactHandlerCallbackBridgeDelegate,
                       public F2SearchableContactSelectorDelegate,
                       public platform::ui::NavigationControllerDelegate {
public:
    static constexpr const char* kWidgetKey = "People Widget";
    static constexpr const char* kTitle = "People";
    static constexpr const char* kSubtitle = "Contacts";
    static constexpr const char* kReuseIdentifier = "F2PeopleWidget";
    static constexpr double kRowHeight = 235;
    static constexpr double kPreferredHeight = 60;

    // The class's widget data and its test (the instance's own are the base's).
    static std::shared_ptr<F2WidgetData> peopleWidgetData();
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);
    static bool isEqualToPeopleWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // Over the address book of the user's message manager (none without one).
    static std::shared_ptr<F2PeopleWidget> initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                        const std::shared_ptr<F2UserContext>& userContext);
    // Over the given address book.
    static std::shared_ptr<F2PeopleWidget> initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                        const std::shared_ptr<F2UserContext>& userContext,
                                                        std::shared_ptr<MSG::cContactHandler> contactHandler);
    F2PeopleWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                   std::shared_ptr<MSG::cContactHandler> contactHandler);
    ~F2PeopleWidget() override;

    void widgetDidAppear() override;
    void widgetDidDisappear() override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    // Rebuilds the selector over the address book and searches "" (every contact); the new
    // selector monitors from the next appearance on.
    void updateContacts();
    void showContact(const std::shared_ptr<const MSG::cContact>& contact, int presence);
    void hideModalContactInfo();

    const std::shared_ptr<MSG::cContactHandler>& contactHandler() const { return m_contactHandler; }
    const std::shared_ptr<F2SearchableSPDLSelector>& dataProvider() const { return m_dataProvider; }
    // The card's navigation while it is shown (tests).
    const std::shared_ptr<platform::ui::ViewController>& presentedContactInfo() const { return m_presented; }

    // Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Address-book changes and the selector's results.
    bool takesContactsUpdated() const override { return true; }
    void bridgeContactsUpdated(const ContactList& contacts) override;
    void contactSelectorDidUpdateResults(F2SearchableContactSelector& selector) override;
    // Puts "Done" on the card's screens.
    void willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                bool animated) override;

private:
    void attachBridge();

    std::shared_ptr<MSG::cContactHandler> m_contactHandler;
    std::shared_ptr<F2ContactHandlerCallbackBridge> m_contactHandlerCallbackBridge;
    std::shared_ptr<F2SearchableSPDLSelector> m_dataProvider;
    std::shared_ptr<platform::ui::ViewController> m_presented;
};
