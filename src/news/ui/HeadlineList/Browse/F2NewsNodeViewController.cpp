/*
 * Turns a tree of news nodes into table sections and keeps them in step with the nodes, the
 * selection and the detail pane. Control starts in start(), which observes and refreshes the root
 * node and builds the sections; viewDidLoad then adds the table and loading view and catches up
 * with the node's state. Node updates, expansion and collapse lead to generateSections() followed
 * by reloadData(), in that order, because the table reads its rows straight from the rebuilt
 * sections. Selecting a row first tries a detail screen from the segues and falls back to pushing
 * another tree. The pad and phone forms add their own selection and search handling on top.
 */
#include "src/news/ui/HeadlineList/Browse/F2NewsNodeViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/ui/HeadlineList/F2NewsNodeViewControllerProtocol.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "src/news/ui/Slots/F2NewsBrowseScreens.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/news/ui/HeadlineList/Views/F2NewsNodeCell.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// A node with an article list id is a list: its descendants are shown under it in the same table,
// while other nodes keep theirs for a screen of their own.
bool isExactlyArticleList(const F2NewsNode& node) { return node.articleListIdOrNull() != nullptr; }

}  // namespace

std::shared_ptr<F2NewsNodeSection> F2NewsNodeSection::sectionWithGroup(std::shared_ptr<F2NewsNode> group) {
    return std::make_shared<F2NewsNodeSection>(std::move(group));
}

void F2NewsNodeViewController::installBrowseScreens() {
    auto access = [](const std::shared_ptr<F2UserContext>& context) {
        return F2NewsAppAccess::withNewsApp(F2NewsApp::newsAppOfUserContext(context));
    };
    F2NewsBrowseScreens::Makers makers;
    makers.nodeScreen = [access](const std::shared_ptr<F2UserContext>& context, const std::shared_ptr<F2NewsNode>& node) {
        return std::static_pointer_cast<F2ViewController>(controllerWithUserContext(context, access(context), node));
    };
    makers.selectNode = [](F2ViewController& screen, const std::shared_ptr<F2NewsNode>& node) {
        // The maker receives a general screen, so the cast decides: a screen that is not a browse
        // tree is left untouched.
        if (auto tree = dynamic_cast<F2NewsNodeViewController*>(&screen)) tree->setSelectedNode(node);
    };
    makers.expandNode = [](F2ViewController& screen, const std::shared_ptr<F2NewsNode>& node) {
        if (auto tree = dynamic_cast<F2NewsNodeViewController*>(&screen)) tree->expandNode(node);
    };
    makers.phoneNodeScreen = [access](const std::shared_ptr<F2UserContext>& context, const std::shared_ptr<F2NewsNode>& node,
                                      std::shared_ptr<F2NewsSearchParameters> parameters) -> std::shared_ptr<F2ViewController> {
        // Without the modal search the entry is better served by the search list itself.
        if (!F2NewsModalSearchSlot::isFilled()) return nullptr;
        return std::static_pointer_cast<F2ViewController>(
            F2NewsNodeViewControllerPhone::controllerWithUserContext(context, access(context), node, std::move(parameters)));
    };
    F2NewsBrowseScreens::setMakers(std::move(makers));
}

std::shared_ptr<F2NewsNodeViewController> F2NewsNodeViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2NewsAppAccess>& newsApp,
    const std::shared_ptr<F2NewsNode>& node) {
    std::shared_ptr<F2NewsNodeViewController> screen;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        screen = std::make_shared<F2NewsNodeViewControllerPad>(userContext, newsApp, node);
    else
        screen = std::make_shared<F2NewsNodeViewControllerPhone>(userContext, newsApp, node);
    screen->start();
    return screen;
}

void F2NewsNodeViewController::start() {
    if (m_node) {
        // Observing before refreshing means that an update sent during the refresh itself is not
        // missed. The observer is passed as a shared pointer, which the constructor could not yet
        // provide.
        m_node->addObserver(sharedAs<platform::Object>());
        m_node->refresh(false);
    }
    generateSections();
}

F2NewsNodeViewController::F2NewsNodeViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   const std::shared_ptr<F2NewsAppAccess>& newsApp,
                                                   std::shared_ptr<F2NewsNode> node)
    : F2ViewController(userContext), m_node(std::move(node)), m_newsApp(newsApp) {
    if (m_node && m_node->title()) setTitle(*m_node->title());
    setSettingsAppName("News");
}

// The nodes are shared and can outlive this screen, so the screen takes itself off both the
// section nodes and its root. A rebuild still waiting in the run loop is cancelled through the
// token's address.
F2NewsNodeViewController::~F2NewsNodeViewController() {
    platform::RunLoop::main().cancelPerforms(&m_rebuildToken);
    observeSections(false);
    if (m_node) m_node->removeObserver(this);
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>());
    }
}

bool F2NewsNodeViewController::isPad() const { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

void F2NewsNodeViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    auto table = F2TableView::create(root ? root->bounds() : Rect{}, TableViewStyle::Plain);
    table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    table->setDelegate(sharedAs<F2NewsNodeViewController>());
    table->setDataSource(sharedAs<F2NewsNodeViewController>());
    table->setIndependantHighlightColorEnabled(isPad());
    if (root) root->addSubview(table);
    setTableView(table);
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    // Updates that came before the view existed were ignored by this method, since it needs the
    // table and the loading view. Calling it last shows a state the node reached in the meantime.
    updateViewBasedOnNodeState();
}

void F2NewsNodeViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    if (m_node) m_node->refresh(force);
}

void F2NewsNodeViewController::setSelectedNode(const std::shared_ptr<F2NewsNode>& node) {
    // Compares pointers, not node equality: choosing the same object again does no rebuild and
    // does not scroll.
    if (node == m_selectedNode) return;
    m_selectedNode = node;
    generateSections();
    reloadData();
    if (!m_tableView) return;
    // On the pad reloadData() has just selected the new node's row, so the path read here is that
    // row's. With no selected row the table stays where it is.
    if (auto selected = m_tableView->indexPathForSelectedRow())
        m_tableView->scrollToRow(*selected, TableViewScrollPosition::Middle, false);
}

void F2NewsNodeViewController::expandNode(const std::shared_ptr<F2NewsNode>& node) {
    if (!node) return;
    // The list holds each node once, so expanding a node twice adds nothing, though the table is
    // still rebuilt.
    if (std::find(m_expandedNodes.begin(), m_expandedNodes.end(), node) == m_expandedNodes.end()) m_expandedNodes.push_back(node);
    generateSections();
    reloadData();
}

void F2NewsNodeViewController::expandNode(const std::shared_ptr<F2NewsNode>& node, const std::shared_ptr<F2NewsNode>& selectNode) {
    // The selection is stored directly instead of through setSelectedNode(), so that the rebuild
    // in expandNode() picks up both changes in one pass, without a scroll to the middle.
    m_selectedNode = selectNode;
    expandNode(node);
    if (!m_tableView || !m_selectedNode) return;
    const auto path = indexPathOfNode(*m_selectedNode);
    if (!path) return;
    const auto visible = m_tableView->indexPathsForVisibleRows();
    if (visible.empty()) return;
    // Scrolls just far enough to reveal the row. With rows 5 to 14 of one section visible, row 3
    // is brought to the top, row 20 to the bottom, and row 8 causes no movement.
    if (*path < visible.front())
        m_tableView->scrollToRow(*path, TableViewScrollPosition::Top, false);
    else if (visible.back() < *path)
        m_tableView->scrollToRow(*path, TableViewScrollPosition::Bottom, false);
}

void F2NewsNodeViewController::collapseNode(const std::shared_ptr<F2NewsNode>& node) {
    if (!node) return;
    // Drops the node and every expanded node that can be reached below it, so reopening it later
    // does not bring back old inner expansions. This changes the list alone; the caller must
    // rebuild the sections and reload.
    std::erase_if(m_expandedNodes, [&](const std::shared_ptr<F2NewsNode>& expanded) {
        return expanded == node || node->pathToNode(expanded).has_value();
    });
}

// Adds or removes this screen as observer of every group and row in the present sections. Removal
// must work from the destructor, where no shared pointer to the screen can be had, so it passes
// the plain pointer and leaves self null.
void F2NewsNodeViewController::observeSections(bool observe) {
    const auto self = observe ? sharedAs<platform::Object>() : nullptr;
    auto apply = [&](const std::shared_ptr<F2NewsNode>& node) {
        if (!node) return;
        if (observe)
            node->addObserver(self);
        else
            node->removeObserver(this);
    };
    for (const auto& section : m_sections) {
        apply(section->group());
        for (const auto& row : section->nodes()) apply(row);
    }
}

// Collects descendants depth first, each child directly before its own descendants, which gives
// the row order. Temporary children are listed just when their parent is expanded. Take a node
// with a permanent child B and a temporary child T, neither having children: collapsed it yields
// B, expanded it yields both in child order. The expanded flag covers the direct children; deeper
// levels look up their own.
std::vector<std::shared_ptr<F2NewsNode>> F2NewsNodeViewController::childNodesOfNode(const F2NewsNode& node, bool expanded) const {
    std::vector<std::shared_ptr<F2NewsNode>> found;
    for (const auto& child : node.childNodes()) {
        if (expanded || !child->isTemporary()) found.push_back(child);
        const bool childExpanded = std::find(m_expandedNodes.begin(), m_expandedNodes.end(), child) != m_expandedNodes.end();
        auto below = childNodesOfNode(*child, childExpanded);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

void F2NewsNodeViewController::generateSections() {
    // The old sections must be detached before they are replaced, or nodes that drop out would go
    // on reporting here. The expiry test skips observation while the screen has no shared owner.
    if (!weak_from_this().expired()) observeSections(false);
    std::vector<std::shared_ptr<F2NewsNodeSection>> sections;
    std::shared_ptr<F2NewsNodeSection> current;
    auto isExpanded = [&](const std::shared_ptr<F2NewsNode>& node) {
        return std::find(m_expandedNodes.begin(), m_expandedNodes.end(), node) != m_expandedNodes.end();
    };
    // Needs an open section in current; the loop below makes sure of one before calling it. Rows
    // that are not lists are added alone, since their children belong to a deeper screen.
    auto appendWithDescendants = [&](const std::shared_ptr<F2NewsNode>& row) {
        current->appendNode(row);
        if (!isExactlyArticleList(*row)) return;
        for (auto& descendant : childNodesOfNode(*row, isExpanded(row))) current->appendNode(std::move(descendant));
    };
    if (m_node) {
        for (const auto& child : m_node->childNodes()) {
            const auto group = child->isGroup() ? child : nullptr;
            // A group with children opens a section of its own. Any other child joins the section
            // already open, and one is made if there is none. For example, a plain child A
            // followed by a group G holding B and C gives an untitled section with A, then a
            // section titled by G with B and C.
            if (group && !group->childNodes().empty()) {
                current = F2NewsNodeSection::sectionWithGroup(group);
                sections.push_back(current);
            } else if (!current) {
                current = F2NewsNodeSection::sectionWithGroup(group);
                sections.push_back(current);
            }
            if (group) {
                for (const auto& row : group->childNodes()) appendWithDescendants(row);
            } else {
                appendWithDescendants(child);
            }
        }
    }
    m_sections = std::move(sections);
    // Observation resumes after the swap, because observeSections() walks m_sections and must see
    // the new rows.
    if (!weak_from_this().expired()) observeSections(true);
}

void F2NewsNodeViewController::reloadData() {
    if (!m_tableView) return;
    m_tableView->reloadData();
    // The selection is put back from the stored node after the reload, without scrolling. The
    // phone form does not do this, as its rows are not kept highlighted beside a detail pane.
    if (isPad() && m_selectedNode) {
        if (auto path = indexPathOfNode(*m_selectedNode)) m_tableView->selectRow(*path, false, TableViewScrollPosition::None);
    }
}

std::optional<IndexPath> F2NewsNodeViewController::indexPathOfNode(const F2NewsNode& node) const {
    const auto parent = node.parentNode();
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const auto& rows = m_sections[s]->nodes();
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r]->isEqualToNode(node) && rows[r]->parentNode() == parent) return IndexPath::forRow(r, s);
    }
    return std::nullopt;
}

bool F2NewsNodeViewController::shouldPushNodeInNewNodeViewController(const F2NewsNode& node) const {
    // A node with state qualifies even when it has no children yet, because the deeper screen can
    // show its loading or empty message while they arrive.
    return !node.childNodes().empty() || dynamic_cast<const F2NewsNodeWithState*>(&node) != nullptr;
}

bool F2NewsNodeViewController::shouldBeObservingNode(const F2NewsNode& node) const {
    if (m_node && m_node->isEqualToNode(node)) return true;
    for (const auto& section : m_sections) {
        if (section->group() && section->group()->isEqualToNode(node)) return true;
        for (const auto& row : section->nodes())
            if (row->isEqualToNode(node)) return true;
    }
    return false;
}

void F2NewsNodeViewController::nodeDidUpdate(F2NewsNode& node) {
    // An update from a node that is neither the root, a group heading nor a row here is dropped
    // before any rebuild is scheduled.
    if (!shouldBeObservingNode(node)) return;
    auto& runLoop = platform::RunLoop::main();
    // Cancelling the waiting rebuild before scheduling the next merges a burst: five updates in
    // one turn leave one rebuild. Deferring it also keeps m_sections unchanged while a node is
    // still notifying its observers. The weak reference stops the queued block from keeping a
    // closed screen alive.
    runLoop.cancelPerforms(&m_rebuildToken);
    std::weak_ptr<F2NewsNodeViewController> weak = sharedAs<F2NewsNodeViewController>();
    runLoop.performAfter(
        0,
        [weak] {
            if (auto self = weak.lock()) {
                self->generateSections();
                self->reloadData();
            }
        },
        &m_rebuildToken);
    // The loading or empty state is shown at once, without waiting for the rebuild, and just for
    // the root node.
    if (m_node && m_node->isEqualToNode(node)) updateViewBasedOnNodeState();
}

void F2NewsNodeViewController::updateViewBasedOnNodeState() {
    const auto stateful = std::dynamic_pointer_cast<F2NewsNodeWithState>(m_node);
    if (!stateful || !m_tableView || !m_loadingView) return;
    // State 1 covers the view with the loading message, and state 2 puts the empty message in the
    // table footer. Any other state removes both. The node's own texts win over the defaults.
    switch (stateful->state()) {
    case 1:
        m_loadingView->showLoadingInView(view(), stateful->loadingMessage().value_or(kDefaultLoadingMessage),
                                         F2ModalLoadingView::defaultOverlayAlpha(), true, {});
        break;
    case 2:
        m_loadingView->hideLoadingAnimated(true);
        m_tableView->setTableFooterView(errorHeaderWithText(stateful->emptyMessage().value_or(kDefaultEmptyMessage)));
        break;
    default:
        m_loadingView->hideLoadingAnimated(true);
        m_tableView->setTableFooterView(nullptr);
        break;
    }
}

std::shared_ptr<View> F2NewsNodeViewController::errorHeaderWithText(const std::string& text) {
    const double width = view() ? view()->bounds().size.width : 0;
    auto header = View::create(Rect{0, 0, width, 44});
    if (m_tableView) header->setBackgroundColor(m_tableView->backgroundColor());
    header->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto label = Label::create(Rect{0, 0, width - 20, 44});
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2gray2());
    label->setBackgroundColor(header->backgroundColor());
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
    label->sizeToFit();
    // sizeToFit() shrinks the label to its text, so it is centred again by hand and rounded to
    // whole points. With a width of 320 and a fitted size of 200 by 21, x is (320 - 200) / 2 = 60
    // and y is floor(11.5) = 11.
    Rect frame = label->frame();
    frame.origin.y = std::floor((44 - frame.size.height) / 2);
    frame.origin.x = std::round((width - frame.size.width) / 2);
    frame.size.width = std::round(frame.size.width);
    frame.size.height = std::round(frame.size.height);
    label->setFrame(frame);
    header->addSubview(label);
    return header;
}

std::shared_ptr<F2NewsNode> F2NewsNodeViewController::nodeAt(const IndexPath& indexPath) const {
    // Both indexes are checked, so a path that no longer matches the sections gives null. The
    // callers test for that before they use the node.
    if (indexPath.section() >= m_sections.size()) return nullptr;
    const auto& rows = m_sections[indexPath.section()]->nodes();
    return indexPath.row() < rows.size() ? rows[indexPath.row()] : nullptr;
}

std::size_t F2NewsNodeViewController::numberOfRows(TableView&, std::size_t section) {
    return section < m_sections.size() ? m_sections[section]->nodes().size() : 0;
}

std::optional<std::string> F2NewsNodeViewController::titleForHeader(TableView&, std::size_t section) {
    if (section >= m_sections.size() || !m_sections[section]->group()) return std::nullopt;
    return m_sections[section]->group()->title();
}

std::shared_ptr<F2TableViewCell> F2NewsNodeViewController::reuseOrCreateCellWithIdentifier(TableView& tableView,
                                                                                           const std::string& identifier) {
    if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell(identifier))) return cell;
    return F2NewsNodeCell::create(identifier);
}

std::shared_ptr<TableViewCell> F2NewsNodeViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto node = nodeAt(indexPath);
    const auto app = newsApp();
    const bool isSearch = node && app && app->nseNode() && node == app->nseNode();
    // The search row has its own reuse identifier, so its icon does not turn up on ordinary rows
    // through a recycled cell.
    auto cell = reuseOrCreateCellWithIdentifier(tableView, isSearch ? "nseCell" : "cell");
    if (!node) return cell;
    if (isSearch) {
        auto icon = Image::named("news_search_icon");
        cell->imageView()->setImage(icon);
        cell->imageView()->setHighlightedImage(icon ? UIImageF2Utils::imageWithOverlayColor(icon, Color::black()) : nullptr);
    }
    cell->textLabel()->setText(node->title().value_or(std::string()));
    if (isExactlyArticleList(*node)) {
        // The level counts steps below this screen's direct children. With the screen's node at
        // depth 1, a row at depth 2 gets 2 - 1 - 1 = 0 and a row at depth 3 gets 1. The casts make
        // the subtraction signed.
        const int level = static_cast<int>(node->depth()) - static_cast<int>(m_node ? m_node->depth() : 0) - 1;
        if (level != 0) {
            // The themed background view paints over the cell's own colour, and the table's
            // first setup repaints that; the cell keeps this one through both, and reuse clears it.
            cell->setCellBackgroundColor(Color::white(0.145, 1));
            cell->cellEtchedColor = Color::white(0.2, 1);
        }
        if (auto nodeCell = std::dynamic_pointer_cast<F2NewsNodeCell>(cell)) nodeCell->setIndentationLevel(level);
        cell->setAccessoryType(TableViewCellAccessoryType::None);
    } else {
        cell->setAccessoryType(shouldPushNodeInNewNodeViewController(*node) ? TableViewCellAccessoryType::DisclosureIndicator
                                                                             : TableViewCellAccessoryType::None);
    }
    return cell;
}

bool F2NewsNodeViewController::isSavedSearch(const F2NewsNode& node) const {
    const auto app = newsApp();
    const auto saved = app ? app->savedSearchesNode() : nullptr;
    if (!saved) return false;
    // Matches by object identity, so an equal node elsewhere in the tree is not taken for a saved
    // search and cannot be deleted from its row.
    for (const auto& child : saved->childNodes())
        if (child.get() == &node) return true;
    return false;
}

bool F2NewsNodeViewController::canEdit(TableView&, const IndexPath& indexPath) {
    const auto node = nodeAt(indexPath);
    return node && isSavedSearch(*node);
}

void F2NewsNodeViewController::commitEditingStyle(TableView&, TableViewCellEditingStyle style, const IndexPath& indexPath) {
    const auto node = nodeAt(indexPath);
    // The table's request is checked again here: nothing happens unless the row still holds a
    // saved search and the action is a delete.
    if (!node || style != TableViewCellEditingStyle::Delete || !isSavedSearch(*node)) return;
    const auto listId = node->articleListIdOrNull();
    if (!listId) return;
    const auto app = newsApp();
    // When the deleted search is the selected one, a replacement is chosen while the old rows are
    // still in place: the row after it, or the one before it if it was last, or the search node if
    // it was the section's sole row. With rows A, B, C, deleting B selects C and deleting C
    // selects B.
    if (m_selectedNode && m_selectedNode->isEqualToNode(*node)) {
        const auto& rows = m_sections[indexPath.section()]->nodes();
        std::shared_ptr<F2NewsNode> next;
        if (rows.size() < 2)
            next = app ? app->nseNode() : nullptr;
        else if (indexPath.row() + 1 < rows.size())
            next = rows[indexPath.row() + 1];
        else if (indexPath.row() > 0)
            next = rows[indexPath.row() - 1];
        m_selectedNode = next;
        if (next) {
            if (auto segues = F2NewsSegues::shared())
                openDetailViewController(segues->detailViewControllerForNode(next, app, userContext()));
        }
    }
    // Removal comes last because the neighbours above are found through the present index path.
    // The rows are not edited here; they change when the sections are next rebuilt.
    if (app) app->removeSavedSearchWithQuery(F2NewsArticleListId::F2ArticleListIdQuery(*listId));
}

void F2NewsNodeViewController::openDetailViewController(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return;
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ViewController>())) stack->setOrPushDetailViewController(controller, true);
}

void F2NewsNodeViewController::didSelect(TableView&, const IndexPath& indexPath) {
    const auto node = nodeAt(indexPath);
    if (!node) return;
    m_selectedNode = node;
    // collapseNode() returns nothing, so the change in size tells whether something was collapsed.
    // The rebuild and the short fade are skipped when the rows stay the same. The node is held by
    // its own pointer, so it remains valid even though the index path may now mean another row.
    const auto expandedBefore = m_expandedNodes.size();
    collapseNode(node);
    if (m_expandedNodes.size() != expandedBefore) {
        generateSections();
        reloadData();
        if (auto root = view()) {
            auto fade = Transition::create(Transition::kFade);
            fade->setDuration(0.15);
            fade->setTimingFunction(TimingFunction::easeOut());
            root->layer()->addAnimation(fade, "fade");
        }
    }
    std::shared_ptr<ViewController> detail;
    if (auto segues = F2NewsSegues::shared()) detail = segues->detailViewControllerForNode(node, newsApp(), userContext());
    // A detail screen takes precedence. A node with children that also has a detail screen
    // therefore opens that screen and pushes no deeper tree.
    if (detail) {
        // The title is set before the screen is opened, so its stack item already carries this
        // tree's title when it goes on the stack.
        if (auto item = F2ViewControllerAppStack::stackItem(detail); item && m_node && m_node->title())
            item->setMasterViewTitle(*m_node->title());
        openDetailViewController(detail);
        return;
    }
    if (!shouldPushNodeInNewNodeViewController(*node)) return;
    auto deeper = controllerWithUserContext(userContext(), newsApp(), node);
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<ViewController>()))
        stack->pushViewController(deeper, F2AppStackContextMaster, true);
}

void F2NewsNodeViewController::didTapRowAtIndexPath(F2TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath));
    // Acts on a tap on a row whose cell is selected: the flash confirms the tap, and the master
    // pane slides away to uncover the detail.
    if (!cell || !cell->isSelected()) return;
    cell->flashCell();
    if (auto split = F2SplitViewController::f2SplitViewController(sharedAs<ViewController>())) split->concealMasterAnimated(true);
}

// --- Pad

void F2NewsNodeViewControllerPad::viewWillAppear(bool animated) {
    F2NewsNodeViewController::viewWillAppear(animated);
    selectDetailNode();
}

void F2NewsNodeViewControllerPad::didScroll(ScrollView&) {
    if (auto root = view()) {
        // Scrolling ends editing in the whole window, which also closes a keyboard belonging to
        // another pane.
        if (auto window = root->window()) window->endEditing(true);
    }
}

void F2NewsNodeViewControllerPad::selectDetailNode() {
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<ViewController>());
    auto top = stack ? stack->topViewControllerForContext(F2AppStackContextDetail) : nullptr;
    // The list on top of the detail pane decides the selection. If the top screen does not present
    // a node, the tree's own selection is applied again.
    if (auto listed = std::dynamic_pointer_cast<F2NewsNodeViewControllerProtocol>(top))
        selectDetailNode(listed->node());
    else
        selectDetailNode(selectedNode());
}

void F2NewsNodeViewControllerPad::selectDetailNode(std::shared_ptr<F2NewsNode> node) {
    // A temporary node has no row until its parent is expanded, so it must be expanded before the
    // lookup below. The size test guards the access to the path's second entry, which is the node
    // expanded.
    if (node && this->node() && this->node()->depth() >= 2 && node->isTemporary()) {
        if (auto path = this->node()->pathToNode(node); path && path->size() >= 2) expandNode((*path)[1]);
    }
    // Reloading selects the row of the old selection again, which is why that row is deselected
    // further down. Going from A to B, the reload selects A, the next step selects B, and A is
    // then cleared.
    reloadData();
    if (node && tableView()) {
        if (auto path = indexPathOfNode(*node))
            tableView()->selectRow(*path, false, TableViewScrollPosition::Middle);
        else
            node = nullptr;
    }
    const auto& selected = selectedNode();
    if (selected && (!node || !selected->isEqualToNode(*node)) && tableView()) {
        if (auto path = indexPathOfNode(*selected)) tableView()->deselectRow(*path, true);
    }
    // The quiet setter is used because the table already shows the result; setSelectedNode() would
    // rebuild and reload it again.
    setSelectedNodeQuietly(node);
}

// --- Phone

std::shared_ptr<F2NewsNodeViewControllerPhone> F2NewsNodeViewControllerPhone::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2NewsAppAccess>& newsApp,
    const std::shared_ptr<F2NewsNode>& node, std::shared_ptr<F2NewsSearchParameters> newsSearchParameters) {
    auto screen = std::make_shared<F2NewsNodeViewControllerPhone>(userContext, newsApp, node);
    screen->start();
    // Both fields are set before the caller receives the screen, since viewDidLoad() reads them
    // once. start() does not load the view, so setting them after it is early enough.
    screen->m_showSearchOnStartup = true;
    screen->m_initialSearchParams = std::move(newsSearchParameters);
    return screen;
}

void F2NewsNodeViewControllerPhone::viewDidLoad() {
    F2NewsNodeViewController::viewDidLoad();
    m_searchBar = F2SearchBar::searchBar();
    m_searchBar->setDelegate(sharedAs<F2NewsNodeViewControllerPhone>());
    m_searchBar->setPlaceholderText(kSearchPlaceholder);
    Rect frame = m_searchBar->frame();
    frame.size.height = 44;
    m_searchBar->setFrame(frame);
    // The base viewDidLoad() has to run first, as it creates the table that carries the bar as its
    // header.
    if (tableView()) tableView()->setTableHeaderView(m_searchBar);
    std::weak_ptr<F2SearchBar> bar = m_searchBar;
    m_search = F2NewsModalSearchSlot::searchWithBaseViewController(
        sharedAs<ViewController>(), m_initialSearchParams,
        {.willShowNewsSearch = [bar] { if (auto b = bar.lock()) b->setShowCancelButton(true, true); },
         .willHideNewsSearch = [bar] { if (auto b = bar.lock()) b->setShowCancelButton(false, true); },
         .didShowNewsSearch = {},
         .didHideNewsSearch = {}});
    if (m_showSearchOnStartup && m_search) m_search->showNewSearch();
}

void F2NewsNodeViewControllerPhone::viewWillAppear(bool animated) {
    F2NewsNodeViewController::viewWillAppear(animated);
    // Reloads first so that the path is looked up in current rows, then fades out the highlight of
    // the row the user came back from. The stored selection stays as it was.
    reloadData();
    if (selectedNode() && tableView()) {
        if (auto path = indexPathOfNode(*selectedNode())) tableView()->deselectRow(*path, true);
    }
}

void F2NewsNodeViewControllerPhone::refresh(bool force) {
    F2NewsNodeViewController::refresh(force);
    if (m_search) m_search->refresh(force);
}

// Returns false on both paths, so the bar itself does not start editing: it serves as a button,
// and typing happens in the screen it opens.
bool F2NewsNodeViewControllerPhone::searchBarShouldBeginEditing(F2SearchBar&) {
    if (m_search) {
        m_search->showNewSearch();
        return false;
    }
    // No modal search in this build: the bar opens the news search list.
    const auto app = newsApp();
    const auto segues = F2NewsSegues::shared();
    if (app && segues && app->nseNode()) openDetailViewController(segues->detailViewControllerForNode(app->nseNode(), app, userContext()));
    return false;
}
