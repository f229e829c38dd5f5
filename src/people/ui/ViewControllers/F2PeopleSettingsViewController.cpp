/*
 * Lists the user's extensions with the destination each one forwards to. The factory creates the
 * data service and starts a round at once: the defaults query brings the first entry and the list
 * of other extensions, and each of those with a number gets its own query, whose reply adds a row.
 * Queries are recognised by address, so a success reply from before a refresh can be told from a
 * current one. Replies may arrive before the view exists, so rows are kept in m_ringEntries and
 * the table is reloaded from there.
 */
#include "src/people/ui/ViewControllers/F2PeopleSettingsViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/ui/ViewControllers/Ring/F2RingFwdTableViewCell.h"
#include "src/people/ui/ViewControllers/Ring/F2RingOptionsViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::IndexPath;

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

// The amber note under a RING table's section; also the destinations screen's.
std::shared_ptr<platform::ui::View> f2RingFooterNote(const platform::ui::TableView& table, const std::string& text, double top) {
    // The label is narrower than the table by more than twice the inset, so the right margin is
    // the wider one. On a table 320 wide outside the pad, the label starts at 20 and is 270 wide,
    // which leaves 30 on the right.
    const double inset = onPad() ? 40 : 20;
    const double width = table.bounds().width() - (onPad() ? 100 : 50);
    auto footer = platform::ui::View::create({0, 0, table.bounds().width(), 60 + top});
    auto label = platform::ui::Label::create(text);
    label->setFrame({inset, top, width, 60});
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(platform::ui::Color::clear());
    label->setNumberOfLines(0);
    // Sizing comes last because it depends on the text, the font and the number of lines set
    // above.
    label->sizeToFit();
    footer->addSubview(label);
    return footer;
}

// The data service is made here because it takes a weak pointer to the finished screen as its
// delegate. The cache needs both a user context and its tarvoManager; without them the service
// gets a null cache, and without a context also a sender over a null transport. Loading starts
// before the view is shown.
std::shared_ptr<F2PeopleSettingsViewController> F2PeopleSettingsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2PeopleSettingsViewController>(userContext);
    screen->setTitle("People Settings");
    const auto context = userContext;
    std::shared_ptr<F2KeyValueDatabase> cache;
    if (context && context->tarvoManager())
        cache = F2KeyValueDatabase::create(context->uuid(), context->tarvoManager(), F2KeyValueDatabaseContextRing);
    screen->m_dataService = std::make_shared<F2RingDataService>(std::weak_ptr<F2RingDataServiceDelegate>(screen),
                                                                Tarvo::Sender::create(context ? context->transport() : nullptr), cache);
    screen->load();
    return screen;
}

F2PeopleSettingsViewController::F2PeopleSettingsViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2SettingsViewControllerBase(userContext) {}

F2PeopleSettingsViewController::~F2PeopleSettingsViewController() = default;

// Begins a new round: forgetting the earlier queries is what makes their late replies count as
// outdated. The new query is registered before it is handed to the service, so even a reply that
// came during the call would be accepted.
void F2PeopleSettingsViewController::load() {
    m_roundQueries.clear();
    m_roundHolds.clear();
    auto query = std::make_shared<F2RingGetDefaultsQuery>();
    m_roundQueries.push_back(query.get());
    m_roundHolds.push_back(query);
    if (m_dataService) m_dataService->getCallForwardingDefaultsForQuery(query);
}

// Compares addresses and never reads through the pointer, so both query types can share one list.
// This is reliable because m_roundHolds keeps the round's queries alive, and a live object's
// address can't be given to another.
bool F2PeopleSettingsViewController::isCurrentRound(const void* query) const {
    return std::find(m_roundQueries.begin(), m_roundQueries.end(), query) != m_roundQueries.end();
}

// The entries are cleared before load, so that an answer arriving during the call isn't wiped. The
// final reload empties the table while the replies are awaited.
void F2PeopleSettingsViewController::refresh(bool byUser) {
    F2SettingsViewControllerBase::refresh(byUser);
    m_ringEntries.clear();
    load();
    reload();
}

void F2PeopleSettingsViewController::viewDidLoad() {
    F2SettingsViewControllerBase::viewDidLoad();
    view()->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : platform::ui::Color::black());
}

// Redraws on each appearance, so a destination that was changed on an entry's toList while another
// screen was on top is shown on return.
void F2PeopleSettingsViewController::viewWillAppear(bool animated) {
    F2SettingsViewControllerBase::viewWillAppear(animated);
    reload();
}

// The table may not exist yet, since loading starts in the factory; entries gathered by then are
// drawn when the view appears.
void F2PeopleSettingsViewController::reload() {
    if (tableView()) tableView()->reloadData();
}

std::size_t F2PeopleSettingsViewController::numberOfRows(platform::ui::TableView&, std::size_t) { return m_ringEntries.size(); }

std::optional<std::string> F2PeopleSettingsViewController::titleForHeader(platform::ui::TableView&, std::size_t) {
    return m_ringEntries.empty() ? "" : "CALL FORWARDING";
}

std::shared_ptr<platform::ui::View> F2PeopleSettingsViewController::viewForFooter(platform::ui::TableView& tableView, std::size_t) {
    return f2RingFooterNote(tableView, "Adjust where your calls are forwarded to when you are away from your desk.", 10);
}

// Matches the footer's own height: 60 plus the top of 10 that viewForFooter passes.
std::optional<double> F2PeopleSettingsViewController::heightForFooter(platform::ui::TableView&, std::size_t) { return 70.0; }

std::optional<double> F2PeopleSettingsViewController::heightForRow(platform::ui::TableView&, const IndexPath&) { return 50.0; }

std::shared_ptr<platform::ui::TableViewCell> F2PeopleSettingsViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                        const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2RingFwdTableViewCell>(tableView.dequeueReusableCell("F2RingTableViewCell"));
    if (!cell) cell = F2RingFwdTableViewCell::create("F2RingTableViewCell");
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    const auto& entry = m_ringEntries.at(indexPath.row());
    cell->fromTypeLabel()->setText(entry.from ? "From " + entry.from->type() : "");
    cell->fromNumberLabel()->setText(entry.from ? entry.from->number() : "");
    // A missing list and a list without a selection both end as an empty detail text. With a
    // selection of type "Mobile" and display number "1234" the row reads "Mobile 1234".
    const auto& to = entry.toList ? entry.toList->selection() : nullptr;
    cell->detailTextLabel()->setText(to ? to->type() + " " + to->displayNumber() : "");
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) cell->detailTextLabel()->setFont(*font);
    return cell;
}

void F2PeopleSettingsViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    // The entries can shrink between drawing and tapping, as refresh clears them.
    if (indexPath.row() >= m_ringEntries.size()) return;
    const auto& entry = m_ringEntries[indexPath.row()];
    auto options = F2RingOptionsViewController::initWithFromOption(entry.from, entry.toList, userContext());
    if (const auto navigation = navigationController())
        navigation->pushViewController(options, true);
    else if (const auto stack = presentingAppStack())
        stack->pushViewController(options, 1, true);
}

// The selected extension becomes a row straight away, together with toList. Item 0 isn't queried,
// as the selection stands for it; the others are asked for one by one. With four extensions of
// which item 2 has no number, queries go out for items 1 and 3, and three rows result if both
// succeed. A null fromList adds no rows.
void F2PeopleSettingsViewController::didGetDefaultsForQuery(const F2RingGetDefaultsQuery& query, const List& fromList,
                                                            const List& toList) {
    if (!isCurrentRound(&query)) return;  // an answer of the round before a refresh
    if (fromList && fromList->selection()) m_ringEntries.push_back({fromList->selection(), toList});
    if (fromList)
        for (std::size_t i = 1; i < fromList->count(); ++i) {
            const auto& option = fromList->objectAtIndex(i);
            if (option->number().empty()) continue;
            auto extension = std::make_shared<F2RingGetForExtnQuery>(option);
            // Registered before the request, as in load, or a reply that came during the call
            // would be dropped as outdated.
            m_roundQueries.push_back(extension.get());
            m_roundHolds.push_back(extension);
            m_dataService->getCallForwardingForExtnForQuery(extension);
        }
    reload();
}

// Logs the error and tells the user. Entries gathered so far stay listed, so one failed extension
// doesn't remove the others.
void F2PeopleSettingsViewController::failedToGetDefaultsForQuery(const F2RingGetDefaultsQuery&, const platform::Error& error) {
    KXLOG_ERROR(KXConsoleCategory::RING, "%s", error.localizedDescription().c_str());
    auto alert = F2AlertView::alertViewWithTitle("Failed to retrieve data", error.localizedDescription());
    alert->addButtonWithTitle("OK", {});
    alert->show();
}

// Rows are appended in the order the replies come, which can differ from the order of the
// extensions. The extension is taken from the query itself, since the reply carries just the
// destinations.
void F2PeopleSettingsViewController::didGetForExtnForQuery(const F2RingGetForExtnQuery& query, const List& toList) {
    if (!isCurrentRound(&query)) return;
    m_ringEntries.push_back({query.extension, toList});
    reload();
}

// The empty query merely fills the parameter; the shared handler doesn't read it.
void F2PeopleSettingsViewController::failedToGetForExtnForQuery(const F2RingGetForExtnQuery&, const platform::Error& error) {
    failedToGetDefaultsForQuery(F2RingGetDefaultsQuery(), error);
}
