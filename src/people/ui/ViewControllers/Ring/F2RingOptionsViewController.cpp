/*
 * Lets the user pick where calls to one number are forwarded and saves the pick through
 * F2RingDataService. A tap on a listed option goes through doSelect(), which marks it as
 * attempted, locks the screen and sends the request; a typed extension arrives by
 * didSetExtension() and is sent without the lock. Both end in didSetForQuery() or
 * failedToSetForQuery(). The list's own selection changes on success alone, so after a failure the
 * table falls back to the old choice.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingOptionsViewController.h"

#include "platform/ui/Label.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::IndexPath;

std::shared_ptr<platform::ui::View> f2RingFooterNote(const platform::ui::TableView& table, const std::string& text, double top);

std::shared_ptr<F2RingOptionsViewController> F2RingOptionsViewController::initWithFromOption(
    std::shared_ptr<F2RingOption> from, std::shared_ptr<F2RingOptionList> toList, const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2RingOptionsViewController>(std::move(from), std::move(toList), userContext);
    // Kept out of the constructor because it needs a shared_ptr that already owns the screen, to
    // give the service a weak delegate.
    screen->start();
    return screen;
}

F2RingOptionsViewController::F2RingOptionsViewController(std::shared_ptr<F2RingOption> from, std::shared_ptr<F2RingOptionList> toList,
                                                         const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_from(std::move(from)), m_options(std::move(toList)) {}

F2RingOptionsViewController::~F2RingOptionsViewController() {
    // The table may live on in its view tree after this screen is gone, so it must not keep links
    // to it. It is null if the view never loaded.
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

void F2RingOptionsViewController::start() {
    setTitle("From " + (m_from ? m_from->type() : std::string()));
    stackItem()->setHidesMasterView(false);
    stackItem()->setHidesMasterViewWhenNotRoot(false);
    const auto context = userContext();
    std::shared_ptr<F2KeyValueDatabase> cache;
    if (context && context->tarvoManager())
        cache = F2KeyValueDatabase::create(context->uuid(), context->tarvoManager(), F2KeyValueDatabaseContextRing);
    m_dataService = std::make_shared<F2RingDataService>(std::weak_ptr<F2RingDataServiceDelegate>(sharedAs<F2RingOptionsViewController>()),
                                                        Tarvo::Sender::create(context ? context->transport() : nullptr), cache);
    // Starts equal to the saved choice, so that a typed extension, which does not set it
    // beforehand, never meets an unset value when a selection exists.
    m_attemptedSelection = m_options ? m_options->selection() : nullptr;
}

void F2RingOptionsViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), platform::ui::TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    auto self = sharedAs<F2RingOptionsViewController>();
    m_tableView->setDelegate(std::static_pointer_cast<F2TableViewDelegate>(self));
    m_tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    root->addSubview(m_tableView);
}

void F2RingOptionsViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) m_tableView->reloadData();
}

std::size_t F2RingOptionsViewController::numberOfSections(platform::ui::TableView&) {
    // Section 0 has no rows and exists for its footer note, section 1 lists the options, and
    // section 2 offers the custom extension and is there only if the list has a prototype for it.
    return m_options && m_options->customExtensionPrototype() ? 3 : 2;
}

std::size_t F2RingOptionsViewController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    if (section == 2) return 1;
    // With four options and a prototype the sections have 0, 4 and 1 rows. A null list gives no
    // option rows, which is why cellForRow() can use m_options unchecked.
    return section == 1 && m_options ? m_options->count() : 0;
}

std::shared_ptr<platform::ui::View> F2RingOptionsViewController::viewForFooter(platform::ui::TableView& tableView, std::size_t section) {
    if (section != 0) return nullptr;
    return f2RingFooterNote(tableView, "Please select the number you would like to forward your calls to.", 0);
}

std::optional<double> F2RingOptionsViewController::heightForFooter(platform::ui::TableView&, std::size_t section) {
    return section == 0 ? std::optional<double>(30.0) : std::nullopt;
}

std::optional<double> F2RingOptionsViewController::heightForRow(platform::ui::TableView&, const IndexPath&) { return 40.0; }

std::shared_ptr<platform::ui::TableViewCell> F2RingOptionsViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                     const IndexPath& indexPath) {
    if (indexPath.section() == 2) {
        auto use = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("UseExtensionCell"));
        if (!use) use = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, "UseExtensionCell");
        use->textLabel()->setText("Use custom tie-extension");
        if (const auto font = UIFontF2Theme::F2avenirBlack(13)) use->textLabel()->setFont(*font);
        use->textLabel()->setTextColor(UIColorF2Theme::F2white());
        use->setBackgroundColor(platform::ui::Color::clear());
        use->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        // Set on each pass, since a reused cell may still be inert from a save that has ended.
        use->setUserInteractionEnabled(!m_saving);
        return use;
    }
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("OptionCell"));
    if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "OptionCell");
    const auto& option = m_options->objectAtIndex(indexPath.row());
    cell->textLabel()->setText(option->type());
    cell->detailTextLabel()->setText(option->displayNumber());
    if (const auto font = UIFontF2Theme::F2avenirBlack(13)) cell->textLabel()->setFont(*font);
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    cell->setBackgroundColor(platform::ui::Color::clear());
    // Options are compared by pointer, so the check mark needs the very object held in the list;
    // an equal copy would not be marked. During a save the mark shows the attempted option,
    // otherwise the confirmed one.
    const bool chosen = m_saving ? option == m_attemptedSelection : option == m_options->selection();
    cell->setAccessoryType(chosen ? platform::ui::TableViewCellAccessoryType::Checkmark : platform::ui::TableViewCellAccessoryType::None);
    // The chosen row is inert because picking it again would change nothing, and during a save all
    // option rows are.
    cell->setUserInteractionEnabled(!chosen && !m_saving);
    return cell;
}

void F2RingOptionsViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    // A second request during a save would overwrite m_attemptedSelection, and the first answer
    // would then confirm the wrong option.
    if (m_saving || !m_options) return;
    if (indexPath.section() == 2) {
        // The entry screen gets this screen as a weak delegate and reports the typed text to
        // didSetExtension().
        auto entry = F2RingSetExtensionViewController::initWithUserContext(
            userContext(), std::weak_ptr<F2RingSetExtensionDelegate>(sharedAs<F2RingOptionsViewController>()));
        auto navigation = F2NavigationController::create(entry);
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
        presentViewController(navigation, true);
        return;
    }
    // The row is checked against the current count before it is used as an index.
    if (indexPath.section() != 1 || indexPath.row() >= m_options->count()) return;
    doSelect(m_options->objectAtIndex(indexPath.row()));
}

void F2RingOptionsViewController::didSetExtension(const std::string& tieExtension) {
    const auto& prototype = m_options ? m_options->customExtensionPrototype() : nullptr;
    // The prototype supplies the type and selected flag of the new option; the typed text becomes
    // its number. Without a prototype no option can be built and nothing is sent.
    if (!prototype) return;
    // The entry screen stays up until the service answers; no overlay meanwhile.
    m_dataService->setCallForwardingForQuery(
        std::make_shared<F2RingSetQuery>(m_from, std::make_shared<F2RingOption>(prototype->type(), tieExtension, prototype->selected())));
}

void F2RingOptionsViewController::doSelect(const std::shared_ptr<F2RingOption>& option) {
    m_attemptedSelection = option;
    // Must be set before the table reloads below, since cellForRow() reads it to place the mark
    // and to turn rows off.
    m_saving = true;
    m_dataService->setCallForwardingForQuery(std::make_shared<F2RingSetQuery>(m_from, option));
    enableBlockingOverlay();
    if (m_tableView) m_tableView->reloadData();  // the choice checked, every row inert until the answer
}

void F2RingOptionsViewController::enableBlockingOverlay() {
    // Created on first use and kept for later saves. If the nib gives no view, the save goes on
    // without an overlay, and m_saving still blocks the rows.
    if (!m_loadingView) {
        m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
        if (m_loadingView) {
            m_loadingView->setLoadingAlpha(0.5);
            m_loadingView->setOverlayColor(platform::ui::Color::black());
        }
    }
    if (m_loadingView && isViewLoaded()) m_loadingView->showLoadingInView(view(), "", 0.6, true, {});
    // Without the back button the user cannot leave by it while the answer is pending.
    navigationItem()->setHidesBackButton(true, true);
}

void F2RingOptionsViewController::disableBlockingOverlay() {
    navigationItem()->setHidesBackButton(false, true);
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
}

void F2RingOptionsViewController::didSetForQuery(const F2RingSetQuery& query) {
    // Cleared before the reload at the end, or the rows would stay inert.
    m_saving = false;
    disableBlockingOverlay();
    // Closes the extension entry screen if it is still up; after a tap on a listed option there is
    // normally nothing presented.
    if (presentedViewController()) dismissViewController(true);
    // didSetExtension() leaves m_attemptedSelection alone, so it is set from the query here.
    // Without this, typing 5550 while Mobile is selected would save 5550 but leave Mobile checked.
    if (query.to && query.to->isTieExtension()) {
        m_options->addCustomExtension(query.to);
        m_attemptedSelection = query.to;
    }
    // m_options is not null here: both ways of sending a request return early without a list.
    m_options->setSelection(m_attemptedSelection);
    if (m_tableView) m_tableView->reloadData();
}

// The list's selection was never touched, so clearing m_saving and reloading moves the mark back
// to it. A presented entry screen is not dismissed, so the typed extension can be corrected and
// sent again.
void F2RingOptionsViewController::failedToSetForQuery(const F2RingSetQuery&, const platform::Error& error) {
    m_saving = false;
    disableBlockingOverlay();
    KXLOG_ERROR(KXConsoleCategory::RING, "%s", error.localizedDescription().c_str());
    auto alert = F2AlertView::alertViewWithTitle("Failed to save option", error.localizedDescription());
    alert->addButtonWithTitle("OK", {});
    alert->show();
    if (m_tableView) m_tableView->reloadData();
}
