/*
 * Shows up to two mail accounts as table sections of one row and opens the folder list of the
 * tapped one. The rows are not cached: the table callbacks ask the user context each time, so
 * reloadData() is enough after an account change. The chosen account is remembered as a weak
 * reference to its manager and turned into a row only when the table has to highlight it.
 * Appearing on screen clears both the highlight and that reference.
 */
#include "src/mail/ui/lists/F2MessageAccountListViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using namespace platform::ui;

std::shared_ptr<F2MessageAccountListViewController> F2MessageAccountListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2MessageAccountListViewController>(userContext);
}

F2MessageAccountListViewController::F2MessageAccountListViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle("Accounts");
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) setSettingsAppName(kF2AppNameMessage);
}

// tableView() hands out shared ownership, so the table can outlive this controller; both links are
// cut here so that it does not call back into a destroyed object.
F2MessageAccountListViewController::~F2MessageAccountListViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// Having a message manager is not enough: the account counts only once the manager has a user
// identity.
bool F2MessageAccountListViewController::hasOwnAccount() const {
    const auto context = userContext();
    return context && context->messageManager() && context->messageManager()->userIdentity();
}

bool F2MessageAccountListViewController::hasSharedAccount() const {
    const auto context = userContext();
    return context && context->hasSmsgAccount();
}

// Works before the view is loaded too: the manager is stored, and the reload in viewDidLoad()
// highlights its row. Setting the current manager again returns early and leaves the table alone.
void F2MessageAccountListViewController::setSelectedMessageManager(const std::shared_ptr<KXAMessageManager>& manager) {
    if (manager == m_selectedMessageManager.lock()) return;
    m_selectedMessageManager = manager;
    selectRowOfSelection();
}

// The inverse of the section test in didSelect(): the user's own manager maps to section 0, row 0
// and the primary shared one to section 1, row 0. Null, an unknown manager or an account that no
// longer qualifies gives no path.
std::optional<IndexPath> F2MessageAccountListViewController::indexPathForMessageManager(const std::shared_ptr<KXAMessageManager>& manager) const {
    const auto context = userContext();
    if (!context || !manager) return std::nullopt;
    if (manager == context->messageManager() && hasOwnAccount()) return IndexPath::forRow(0, 0);
    if (manager == context->primarySmsgManager() && hasSharedAccount()) return IndexPath::forRow(0, 1);
    return std::nullopt;
}

// A selection without a row leaves the table's highlight as it is.
void F2MessageAccountListViewController::selectRowOfSelection() {
    if (!m_tableView) return;
    if (const auto path = indexPathForMessageManager(selectedMessageManager())) {
        m_tableView->selectRow(path, false, TableViewScrollPosition::None);
    }
}

void F2MessageAccountListViewController::reloadData() {
    if (!m_tableView) return;
    m_tableView->reloadData();
    // The highlight is put back from the remembered manager after the reload, since the rows have
    // just been rebuilt.
    selectRowOfSelection();
}

void F2MessageAccountListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The table is wired up here and not in the constructor, where shared_from_this() is not
    // usable yet. The cast to the concrete class comes first because the two table interfaces are
    // reached through it.
    auto self = std::static_pointer_cast<F2MessageAccountListViewController>(shared_from_this());
    m_tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    // Needs the data source set above; loading before the table joins the view means it is filled
    // when first shown.
    reloadData();
    view()->addSubview(m_tableView);
}

void F2MessageAccountListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) {
        // Coming back from a folder list fades the highlight of the row that was opened, if the
        // appearance is animated.
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
    }
    // Forgotten along with the highlight, so a later reloadData() does not select the row again.
    m_selectedMessageManager.reset();
}

std::size_t F2MessageAccountListViewController::numberOfSections(TableView&) {
    // A user with both accounts gets 2 sections; with neither the result is 0 and the table stays
    // empty.
    return (hasOwnAccount() ? 1 : 0) + (hasSharedAccount() ? 1 : 0);
}

std::size_t F2MessageAccountListViewController::numberOfRows(TableView&, std::size_t) { return 1; }

std::optional<std::string> F2MessageAccountListViewController::titleForHeader(TableView&, std::size_t section) {
    return section == 0 ? "MSG" : "SMSG";
}

std::shared_ptr<TableViewCell> F2MessageAccountListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("Message");
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "Message");
    const auto context = userContext();
    std::string text;
    if (context && indexPath.section() == 0) text = context->fullName();
    if (context && indexPath.section() == 1 && context->smsgManager()) text = context->smsgManager()->primaryMasterName();
    // Set even when the text is empty, because a reused cell would otherwise keep the name from
    // its former row.
    cell->textLabel()->setText(text);
    return cell;
}

void F2MessageAccountListViewController::didSelect(TableView&, const IndexPath& indexPath) {
    const auto context = userContext();
    if (!context) return;
    const auto manager = indexPath.section() == 0 ? context->messageManager() : context->primarySmsgManager();
    // Recorded before the identity check, so selectedMessageManager() reports the tapped account
    // even when no folder list opens.
    m_selectedMessageManager = manager;
    if (!manager || !manager->userIdentity()) return;
    F2MessageFolderFilter filter;
    // The account's message user becomes the owner in the filter, which is what makes the same
    // folder screen serve either account.
    filter.owner = static_cast<std::int32_t>(manager->userIdentity()->messageUser().value);
    auto folders = F2MessageFolderList2ViewController::controllerWithUserContext(context, filter);
    F2MessageListHooks::push(std::static_pointer_cast<ViewController>(shared_from_this()), folders, true);
}
