/*
 * Shows a list of help topics read from an index on a server and opens a topic's page when its row
 * is tapped. checkHost watches the index's host; once that is reachable, fetchIndex loads the
 * index, and indexArrived turns it into the sections that the table methods read. Without a
 * connection or a usable index a failure panel appears, and checkHostDelegate starts the whole
 * course again. Answers come back asynchronously, so the current reachability object and the fetch
 * generation decide which of them still count. Views and sections are changed on the main queue.
 */
#include "src/terminal/ui/Help/HelpViewController.h"

#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/network/Reachability.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionTask.h"
#include "platform/remotedesktop/ui/HelpWebViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;

std::shared_ptr<HelpViewController> HelpViewController::create(std::optional<std::string> indexAddress) {
    return std::make_shared<HelpViewController>(indexAddress ? *indexAddress : KXATerminalSettings::helpIndexAddress());
}

HelpViewController::HelpViewController(std::string indexAddress) : m_indexAddress(std::move(indexAddress)) {
    // Only an https address yields a host. With any other, m_host stays empty, and
    // updateInterfaceWithReachability then shows the failure without a fetch, whatever the
    // network's state.
    if (const auto url = platform::Url::parse(m_indexAddress); url && url->scheme() == "https") m_host = url->host();
    setTitle("Help");
}

// Callbacks still under way hold only weak references to this object, so a late answer finds
// nothing to update.
HelpViewController::~HelpViewController() {
    if (m_hostReachability) m_hostReachability->stop();
    if (m_indexSession) m_indexSession->finishTasksAndInvalidate();
}

// Expects an array of dictionaries, each with a "sectionTitle" and an array of "sectionItems".
// Anything but an array at the top gives no sections, which indexArrived treats as a failure. An
// entry without a title or without items still becomes a section, whereas an item that isn't a
// string is skipped.
std::vector<HelpViewController::Section> HelpViewController::sectionsOf(const platform::Value& index) {
    std::vector<Section> sections;
    const auto* array = index.arrayPtr();
    if (!array) return sections;
    for (const auto& entry : *array) {
        Section section;
        if (const auto* title = entry["sectionTitle"].string()) section.title = *title;
        if (const auto* items = entry["sectionItems"].arrayPtr()) {
            for (const auto& item : *items) {
                const auto* text = item.string();
                if (!text) continue;
                Topic topic;
                // An item reads "title;address", and whatever follows a second semicolon is
                // ignored. Without a semicolon the whole text is the title and the address stays
                // unset, so the topic opens no page.
                const auto first = text->find(';');
                topic.title = text->substr(0, first);
                if (first != std::string::npos) {
                    const auto second = text->find(';', first + 1);
                    // In "Fonts;abc;x" the semicolons are at 5 and 9, so the address starts at 6
                    // and has 9 - 5 - 1 = 3 characters, "abc". With no second one it runs to the
                    // end.
                    topic.address = text->substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
                }
                section.topics.push_back(std::move(topic));
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

void HelpViewController::loadView() {
    auto root = ui::View::create(ui::Rect{0, 0, 320, 480});
    root->setBackgroundColor(ui::Color(0.94, 0.94, 0.95, 1));
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->setAccessibilityIdentifier("kxat.screen.TerminalHelp");
    setView(root);
}

void HelpViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    std::weak_ptr<HelpViewController> weakSelf = sharedAs<HelpViewController>();
    m_reachabilityObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kChangedNotification, [weakSelf](const platform::Notification& notification) {
            auto self = weakSelf.lock();
            // Every reachability object posts under the same name, so the sender is compared with
            // the current one; changes from others, or from one that checkHost has replaced, are
            // ignored.
            if (!self || !self->m_hostReachability || notification.object.get() != self->m_hostReachability.get()) return;
            self->updateInterfaceWithReachability(*self->m_hostReachability);
        });
    m_failed = rd::HelpFailedViewController::create();
    m_failed->setDelegate(std::static_pointer_cast<rd::HelpFailedViewControllerDelegate>(sharedAs<HelpViewController>()));
    const auto bounds = view()->bounds();
    m_loadingView = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    m_loadingView->setFrame({bounds.size.width / 2 - 10, bounds.size.height / 2 - 10, 20, 20});
    m_loadingView->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                                       ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    m_loadingView->setHidesWhenStopped(true);
    m_loadingView->startAnimating();
    m_helpTableView = ui::TableView::create(bounds, ui::TableViewStyle::Grouped);
    m_helpTableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_helpTableView->setAccessibilityIdentifier("terminalHelp.topics");
    m_helpTableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<HelpViewController>()));
    m_helpTableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<HelpViewController>()));
    view()->addSubview(m_helpTableView);
    // Added after the table so that the spinner lies above it.
    view()->addSubview(m_loadingView);
    // Comes last because its outcome touches the table, the spinner and the failure panel, which
    // must all exist by then.
    checkHost();
}

void HelpViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    platform::NotificationCenter::defaultCenter().post(kWillAppearNotification);
    if (m_helpTableView) m_helpTableView->setFrame({0, 0, view()->bounds().size.width, view()->bounds().size.height});
}

void HelpViewController::checkHost() {
    if (m_hostReachability) m_hostReachability->stop();
    // Names under .invalid are reserved never to resolve, so this stands in where there is no
    // usable host and still gives updateInterfaceWithReachability an object to work with.
    m_hostReachability = platform::Reachability::forHost(m_host.empty() ? "help.invalid" : m_host);
    m_hostReachability->start();
    // The status found at the start counts as the first change.
    std::weak_ptr<HelpViewController> weakSelf = sharedAs<HelpViewController>();
    // Runs after the current main-queue work. The block keeps its own reference to the object and
    // compares it with the current one, so if checkHost runs again before the block does, only the
    // newer check takes effect.
    platform::dispatch::Queue::main()->async([weakSelf, reachability = m_hostReachability] {
        auto self = weakSelf.lock();
        if (self && self->m_hostReachability == reachability) self->updateInterfaceWithReachability(*reachability);
    });
}

// Runs for the initial status and again for each later change, so a host that comes back causes a
// new fetch. When it is lost, the panel covers just this controller's own view; a fetch already
// under way isn't cancelled, and its result can still replace the panel.
void HelpViewController::updateInterfaceWithReachability(platform::Reachability& reachability) {
    if (&reachability != m_hostReachability.get()) return;
    if (reachability.status() != platform::Reachability::Status::NotReachable && !m_host.empty()) {
        fetchIndex();
        return;
    }
    m_helpTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    showFailure(false);
    m_loadingView->stopAnimating();
}

void HelpViewController::fetchIndex() {
    if (m_indexSession) m_indexSession->finishTasksAndInvalidate();
    m_indexSession = platform::UrlSession::create({TarvoTransportSettings::gatewayCaFile()}, nullptr);
    platform::UrlRequest request;
    request.url = m_indexAddress;
    request.method = "GET";
    request.timeoutInterval = kIndexTimeout;
    // Each fetch takes the next number and its answer counts only while that number is current. If
    // one fetch took 4 and a second took 5, the first one's late answer compares 4 with 5 and is
    // dropped.
    const auto generation = ++m_fetchGeneration;
    std::weak_ptr<HelpViewController> weakSelf = sharedAs<HelpViewController>();
    auto task = m_indexSession->dataTask(std::move(request), [weakSelf, generation](const std::optional<platform::Data>& data,
                                                                                   const std::optional<platform::HttpUrlResponse>& response,
                                                                                   const std::optional<platform::Error>& error) {
        std::optional<platform::Data> body;
        // Body stays empty on an error, a status other than 200, missing data or more than
        // kMaxIndexBytes; exactly that size still passes. indexArrived therefore has one failure
        // case to handle.
        if (!error && response && response->statusCode == 200 && data && data->size() <= kMaxIndexBytes) body = data;
        // The hop to the main queue comes before the generation is compared, so the check and the
        // changes to the views can't be split by another fetch started there.
        platform::dispatch::Queue::main()->async([weakSelf, generation, body] {
            auto self = weakSelf.lock();
            if (self && self->m_fetchGeneration == generation) self->indexArrived(body);
        });
    });
    task->resume();
}

void HelpViewController::indexArrived(const std::optional<platform::Data>& data) {
    // Uses up the current number, so no answer from an earlier fetch can follow this one.
    ++m_fetchGeneration;
    // Cleared before reading, so a failed fetch or an unreadable index leaves an empty list and
    // not the topics of an earlier one.
    m_sections.clear();
    if (data) {
        try {
            m_sections = sectionsOf(platform::PropertyList::read(*data));
        } catch (const std::exception&) {
            KXLOG_WARN(KXConsoleCategory::CITRIX, "the help index could not be read");
        }
    }
    // The table asks for its counts and cells from m_sections, so it must reload whenever they
    // have been replaced, on failure too.
    m_helpTableView->reloadData();
    if (!m_sections.empty()) {
        m_helpTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
        hideFailure();
    } else {
        m_helpTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        showFailure(true);
    }
    m_loadingView->stopAnimating();
}

// The panel is taken out first, since it may still sit in the other parent. Beside this view, in
// its superview, it needs the view's frame; inside this view it needs the bounds. Without a
// superview it falls back to the inside even if overTheScreen is set.
void HelpViewController::showFailure(bool overTheScreen) {
    auto failedView = m_failed->view();
    failedView->removeFromSuperview();
    if (overTheScreen && view()->superview()) {
        failedView->setFrame(view()->frame());
        view()->superview()->addSubview(failedView);
    } else {
        failedView->setFrame(view()->bounds());
        view()->addSubview(failedView);
    }
}

void HelpViewController::hideFailure() {
    // Asking for view() would load the panel just to remove it, so viewIfLoaded is tried first.
    if (m_failed->viewIfLoaded()) m_failed->view()->removeFromSuperview();
}

// True for a panel in either parent, and false before viewDidLoad has made one.
bool HelpViewController::showsFailure() const { return m_failed && m_failed->viewIfLoaded() && m_failed->viewIfLoaded()->superview(); }

bool HelpViewController::isLoading() const { return m_loadingView && m_loadingView->isAnimating(); }

// The retry: the spinner started here runs until updateInterfaceWithReachability reports no
// connection or indexArrived has handled an answer.
void HelpViewController::checkHostDelegate() {
    hideFailure();
    m_loadingView->startAnimating();
    checkHost();
}

// Decides both the disclosure mark in cellForRow and whether didSelect opens anything, so the two
// can't disagree. A true result also means that address is set, which didSelect relies on when it
// dereferences it.
bool HelpViewController::Topic::opensPage() const {
    const auto url = address ? platform::Url::parse(*address) : std::nullopt;
    return url && url->scheme() == "https";
}

bool HelpViewController::shouldAutorotate() const { return CitrixGetApplicationDelegate().shouldAutorotate(); }

std::size_t HelpViewController::numberOfSections(ui::TableView&) { return m_sections.size(); }

std::size_t HelpViewController::numberOfRows(ui::TableView&, std::size_t section) {
    return section < m_sections.size() ? m_sections[section].topics.size() : 0;
}

std::optional<std::string> HelpViewController::titleForHeader(ui::TableView&, std::size_t section) {
    if (section >= m_sections.size()) return std::nullopt;
    return m_sections[section].title;
}

std::shared_ptr<ui::TableViewCell> HelpViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("Cell");
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "Cell");
    // at() throws for an index path outside the sections, unlike the counts and titles above,
    // which answer with 0 or nothing.
    const auto& topic = m_sections.at(indexPath.section()).topics.at(indexPath.row());
    cell->textLabel()->setText(topic.title);
    // Set in both cases because a reused cell still carries the mark of its previous topic.
    cell->setAccessoryType(topic.opensPage() ? ui::TableViewCellAccessoryType::DisclosureIndicator : ui::TableViewCellAccessoryType::None);
    return cell;
}

void HelpViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Done before the checks, so a row that opens nothing doesn't stay highlighted.
    tableView.deselectRow(indexPath, true);
    if (indexPath.section() >= m_sections.size() || indexPath.row() >= m_sections[indexPath.section()].topics.size()) return;
    const auto& topic = m_sections[indexPath.section()].topics[indexPath.row()];
    // A topic without a page, or one not over https, opens nothing (and shows no disclosure).
    if (!topic.opensPage()) return;
    auto page = rd::HelpWebViewController::create(TarvoTransportSettings::gatewayCaFile());
    page->setTitle(topic.title);
    page->setUrlAddress(*topic.address);
    // Outside a navigation controller there is nowhere to push the page, and it is discarded.
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
