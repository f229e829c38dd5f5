/*
 * Shows the address book in a home widget by forwarding the table's questions to a selector object
 * that holds the search results. The factory attaches a bridge that reports address-book changes
 * and then builds the first selector; each reported change builds a new one. Results come back
 * through contactSelectorDidUpdateResults, which reloads the table, and a chosen contact comes
 * back through a callback that opens a modal card. The widget is also the navigation delegate of
 * that card, which is how its screens get their "Done" button. Callbacks and delegate links hold
 * the widget weakly, so it has to be owned by a shared_ptr.
 */
#include "src/people/ui/Widgets/F2PeopleWidget.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/contacts/ui/F2CompositeDataProvider.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/contacts/ui/F2SearchableSPDLSelector.h"
#include "src/contacts/ui/SpdlDataProvider.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"

namespace {

// The page sheet of the app stack's modal container, coming up from the bottom; closed fading.
constexpr int kPageSheetStyle = 1;
constexpr int kFromBottom = 1;
constexpr int kDismissAnimation = 2;

// Yields null when either the context or its message manager is absent. The widget is still
// created then, but attachBridge leaves it without change notifications.
std::shared_ptr<MSG::cContactHandler> handlerOf(const std::shared_ptr<F2UserContext>& context) {
    const auto manager = context ? context->messageManager() : nullptr;
    return manager ? manager->contactHandler() : nullptr;
}

}  // namespace

// Builds a new object on each call, so two results must be compared with isEqual and not by
// pointer.
std::shared_ptr<F2WidgetData> F2PeopleWidget::peopleWidgetData() {
    return F2WidgetData::dataWithApp(std::string(kF2AppNamePeople), std::string(kWidgetKey), 1, platform::Value::dictionary({}));
}

std::shared_ptr<F2WidgetPrototype> F2PeopleWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string(kTitle), std::nullopt);
}

// Null data is simply not a match; otherwise the comparison is made against a newly built
// reference value.
bool F2PeopleWidget::isEqualToPeopleWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return data && data->isEqual(peopleWidgetData());
}

std::shared_ptr<F2PeopleWidget> F2PeopleWidget::initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext) {
    return initWithData(data, userContext, handlerOf(userContext));
}

// Construction has two phases because attachBridge and updateContacts call sharedAs, which needs
// an existing shared owner and so cannot run in the constructor. An instance made with the
// constructor alone has no selector and shows no contacts.
std::shared_ptr<F2PeopleWidget> F2PeopleWidget::initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                             const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<MSG::cContactHandler> contactHandler) {
    auto widget = std::make_shared<F2PeopleWidget>(data, userContext, std::move(contactHandler));
    widget->attachBridge();
    widget->updateContacts();
    return widget;
}

// m_dataProvider stays null until updateContacts runs, which is why the table and appearance
// methods test it first.
F2PeopleWidget::F2PeopleWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                               std::shared_ptr<MSG::cContactHandler> contactHandler)
    : F2TableWidgetController(std::move(data), userContext), m_contactHandler(std::move(contactHandler)) {
    setReuseIdentifier(kReuseIdentifier);
    setTitle(kTitle);
    setSubtitle(kSubtitle);
    setPreferredHeight(kPreferredHeight);
}

// The selector is shared and could outlive the widget, so monitoring is ended explicitly instead
// of relying on its destruction.
F2PeopleWidget::~F2PeopleWidget() {
    if (m_dataProvider) m_dataProvider->stopMonitoring();
}

void F2PeopleWidget::attachBridge() {
    if (!m_contactHandler) return;
    // The bridge is kept in a member for the widget's lifetime, while it receives only a weak
    // pointer back, so the two do not keep each other alive.
    m_contactHandlerCallbackBridge = F2ContactHandlerCallbackBridge::create(
        m_contactHandler, std::weak_ptr<F2ContactHandlerCallbackBridgeDelegate>(sharedAs<F2PeopleWidget>()), true);
}

void F2PeopleWidget::updateContacts() {
    std::weak_ptr<F2PeopleWidget> weak = sharedAs<F2PeopleWidget>();
    // The widget owns the selector and the selector is given this callback, so a strong capture
    // would form an ownership cycle.
    auto callback = [weak](const std::shared_ptr<const MSG::cContact>& contact, int presence) {
        if (const auto self = weak.lock()) self->showContact(contact, presence);
    };
    auto contacts = F2SortedContactList::listWithContactHandler(m_contactHandler, false);
    // The old selector must be stopped before the assignment drops the widget's pointer to it;
    // afterwards the widget could no longer reach it.
    if (m_dataProvider) m_dataProvider->stopMonitoring();
    m_dataProvider = F2SearchableSPDLSelector::initWithSelectionCallback(std::move(callback), std::move(contacts), m_contactHandler,
                                                                        userContext());
    m_dataProvider->setDelegate(std::weak_ptr<F2SearchableContactSelectorDelegate>(sharedAs<F2PeopleWidget>()));
    // The search comes last: the delegate is already set, so results delivered during the call are
    // not missed, and m_dataProvider already points to the new selector when the table reloads
    // from it.
    m_dataProvider->search("");
}

// Paired with widgetDidDisappear, so presence is followed only while the widget is on screen. Both
// act on whichever selector is current at that moment.
void F2PeopleWidget::widgetDidAppear() {
    F2TableWidgetController::widgetDidAppear();
    if (m_dataProvider) m_dataProvider->startMonitoring();
}

void F2PeopleWidget::widgetDidDisappear() {
    F2TableWidgetController::widgetDidDisappear();
    if (m_dataProvider) m_dataProvider->stopMonitoring();
}

// Needs both a launch segue from the registered app and an app stack around this widget. If the
// context, registry, app, segue or stack is missing, the tap does nothing.
void F2PeopleWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto context = userContext();
    const auto app = context && context->appRegistry() ? context->appRegistry()->appWithName(kF2AppNamePeople) : nullptr;
    const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    const auto segue = app ? app->launchSegue() : nullptr;
    if (stack && segue) stack->performSegue(segue, true);
}

// The presence argument is ignored. The card's rows come from a composite of providers: one for
// the contact itself, then a second one only if a message person can be made from the contact.
void F2PeopleWidget::showContact(const std::shared_ptr<const MSG::cContact>& contact, int) {
    const auto context = userContext();
    if (!contact || !context) return;
    const auto manager = context->messageManager();
    auto composite = F2CompositeDataProvider::initWithUserContext(context);
    composite->appendDataProvider(SpdlDataProvider::initWithContact(contact, m_contactHandler, context));
    if (const auto person = KXAMessagePerson::personWithContact(contact, manager))
        composite->appendDataProvider(F2FonDataProvider::initWithMessagePerson(person, context));
    // Runs after both providers have been appended, so the choice of rows takes in the optional
    // second one too.
    composite->determineWhichRowsToShow();
    auto card = F2ContactInfoViewController::initWithUserContext(context, manager, composite, false, m_contactHandler);
    auto navigation = F2ModalNavigationController::create(card);
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::PageSheet);
    navigation->setDelegate(std::weak_ptr<platform::ui::NavigationControllerDelegate>(sharedAs<F2PeopleWidget>()));
    // The root was shown before the delegate was set.
    willShowViewController(*navigation, *card, false);
    // Holds on to the navigation until hideModalContactInfo resets the pointer, which is also what
    // presentedContactInfo returns.
    m_presented = navigation;
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>()))
        stack->presentModalViewController(navigation, kPageSheetStyle, false, kFromBottom);
}

// Reached from the "Done" buttons. Besides closing the card it clears the row selection left by
// the tap that opened it, so the list does not keep a highlighted contact.
void F2PeopleWidget::hideModalContactInfo() {
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>()))
        stack->dismissModalViewControllerWithAnimation(kDismissAnimation);
    m_presented.reset();
    if (const auto table = tableView()) {
        // There may be no selected row, for instance after a reload while the card was open, so
        // the optional is checked before use.
        if (const auto selected = table->indexPathForSelectedRow()) table->deselectRow(*selected, true);
    }
}

// Called directly by showContact for the root and by the navigation controller for later screens.
// Each call makes a new button, since every screen has its own navigation item.
void F2PeopleWidget::willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                            bool) {
    std::weak_ptr<F2PeopleWidget> weak = sharedAs<F2PeopleWidget>();
    auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](platform::ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->hideModalContactInfo();
    });
    const auto item = controller.navigationItem();
    // With one controller on the stack, 1 < 2 puts "Done" on the left. With two or more it goes to
    // the right, leaving the left side to the back button.
    if (navigation.viewControllers().size() < 2) item->setLeftBarButtonItem(done);
    else item->setRightBarButtonItem(done);
}

// The count and the cells must come from the same selector, so both this method and cellForRow
// read m_dataProvider. Without a selector the list is empty.
std::size_t F2PeopleWidget::numberOfRows(platform::ui::TableView&, std::size_t) {
    return m_dataProvider ? m_dataProvider->resultCount() : 0;
}

std::shared_ptr<platform::ui::TableViewCell> F2PeopleWidget::cellForRow(platform::ui::TableView& tableView,
                                                                       const platform::ui::IndexPath& indexPath) {
    auto cell = m_dataProvider ? m_dataProvider->cellForRow(tableView, indexPath) : nullptr;
    // The base class supplies the cell when there is no selector or the selector returns none, so
    // the null pointer is not handed to the table.
    if (!cell) return F2TableWidgetController::cellForRow(tableView, indexPath);
    cell->setClipsToBounds(true);
    // The selector may return other kinds of cell; those fail the cast and are passed on without
    // the widget setting.
    if (const auto contactCell = std::dynamic_pointer_cast<F2ContactCellView>(cell)) contactCell->setUsedInWidget(true);
    return cell;
}

std::optional<double> F2PeopleWidget::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) { return kRowHeight; }

// Does not open the card itself: the row number goes to the selector, which was given the callback
// leading to showContact.
void F2PeopleWidget::didSelect(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    if (m_dataProvider) m_dataProvider->didSelectIndex(indexPath.row());
}

// The delivered list is not used; the whole selector is rebuilt from the contact handler instead,
// so additions, removals and renames take the same path.
void F2PeopleWidget::bridgeContactsUpdated(const ContactList&) { updateContacts(); }

// The first search runs inside the factory, when the widget may not have a table yet, so the table
// is checked before reloading.
void F2PeopleWidget::contactSelectorDidUpdateResults(F2SearchableContactSelector&) {
    if (const auto table = tableView()) table->reloadData();
}
