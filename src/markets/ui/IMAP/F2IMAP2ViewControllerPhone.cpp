/*
 * Runs the phone's index map one level at a time, with m_currentNode as the level that the grid
 * and the heat map share. In the grid, a tap reloads with a child node to go down or with the
 * parent to go up; while the heat map is shown, it reports its own moves through
 * ovenViewWillDisplayNodeId. toggleContent carries the level over to the view that comes into
 * sight. The back button depends on that level, so showHideFakeBackButton runs after it may have
 * changed.
 */
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPhone.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transition.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/markets/ui/IMAP/F2IMAPNode.h"
#include "src/markets/ui/IMAP/F2TableGridIMAPRow.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2BarButtonItemBack.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

using platform::ui::IndexPath;

std::shared_ptr<F2IMAP2ViewControllerPhone> F2IMAP2ViewControllerPhone::initWithSecurityModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2IMAP2ViewControllerPhone>(model, userContext);
    std::weak_ptr<F2IMAP2ViewControllerPhone> weak = screen;
    // The item is held by the screen and holds this callback, so the callback takes a weak pointer
    // to avoid a cycle. It is built here, and not in the constructor, because a weak pointer needs
    // the finished shared object.
    screen->m_fakeBackItem = F2BarButtonItemBack::backItemWithTitle(std::string(kBackTitle), [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapBack();
    });
    return screen;
}

F2IMAP2ViewControllerPhone::F2IMAP2ViewControllerPhone(const std::shared_ptr<QuoteSecurityModel>& model,
                                                       const std::shared_ptr<F2UserContext>& userContext)
    : F2IMAP2ViewController(model, userContext) {}

void F2IMAP2ViewControllerPhone::viewDidLoad() {
    F2IMAP2ViewController::viewDidLoad();
    // Runs after the base class because the toggle's state is read from the grid view.
    updateToolbarItems();
}

// Builds a fresh toggle item on each call and marks it selected while the grid is hidden, that is,
// while the heat map is shown. Call it again after a change of visibility, or the button shows the
// old state.
void F2IMAP2ViewControllerPhone::updateToolbarItems() {
    std::weak_ptr<F2IMAP2ViewControllerPhone> weak = sharedAs<F2IMAP2ViewControllerPhone>();
    m_toggleItem = F2ActionItemF2Toolbar::gridHeatmapItemTarget(weak, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->toggleContent();
    });
    if (m_toggleItem) m_toggleItem->setSelected(m_gridView && m_gridView->isHidden());
    if (auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(m_toggleItem)});
}

void F2IMAP2ViewControllerPhone::toggleContent() {
    // The flip comes first: both calls below read which view is hidden now.
    F2IMAP2ViewController::toggleContent();
    updateDisplayedPieNode();
    updateToolbarItems();
}

void F2IMAP2ViewControllerPhone::updateDisplayedPieNode() {
    if (!m_gridView || !m_pieView) return;
    if (!m_gridView->isHidden()) {
        // Back to the grid at the level the heat map showed last.
        if (m_currentNode) reloadDataWithNode(m_currentNode, false);
        // The rows may belong to another level than when the grid was last seen, so the old scroll
        // position means nothing; a small rectangle in the corner brings it back to the top.
        m_gridView->scrollRectToVisible({0, 0, 10, 10}, false);
    } else if (m_currentNode) {
        // The heat map opens at the grid's level, without animation, as the user has not moved
        // within it.
        m_pieView->displayNodeId(m_currentNode->nodeId(), false);
    }
}

// Finds the place of the current level in a fresh tree. The old node belongs to the old tree, so
// it is matched by id; if that id is gone, the user lands at the root. With no level yet, or a
// null root, the argument comes back as it is.
std::shared_ptr<F2IMAPNode> F2IMAP2ViewControllerPhone::levelInNewTree(const std::shared_ptr<F2IMAPNode>& root) {
    if (!root || !m_currentNode) return root;
    auto same = root->findNodeWithId(m_currentNode->nodeId());
    return same ? same : root;
}

void F2IMAP2ViewControllerPhone::ovenViewWillDisplayNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool) {
    // Only the heat map shown drives the level: a hidden one also reports the node it was given
    // with new data, which must not move the grid the user is looking at.
    if (&view != m_pieView.get() || m_pieView->isHidden() || !m_rootNode || !nodeId) return;
    // An id that the tree does not know leaves the level unchanged.
    if (auto node = m_rootNode->findNodeWithId(*nodeId)) m_currentNode = node;
    showHideFakeBackButton();
}

// Gives null when there is no table, when the section or row is out of range, or when the row is
// of another kind, so callers need just one test.
std::shared_ptr<F2IMAPNode> F2IMAP2ViewControllerPhone::nodeAt(const IndexPath& path) const {
    if (!m_table) return nullptr;
    const auto& sections = m_table->visibleSections();
    const auto section = IndexPathF2GridView::gridSection(path);
    if (section >= sections.size()) return nullptr;
    const auto& rows = sections[section]->visibleRows();
    const auto row = IndexPathF2GridView::gridRow(path);
    const auto* imapRow = row < rows.size() ? dynamic_cast<const F2TableGridIMAPRow*>(rows[row].get()) : nullptr;
    return imapRow ? imapRow->node() : nullptr;
}

std::shared_ptr<F2GridViewCell> F2IMAP2ViewControllerPhone::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                       std::size_t section) {
    auto cell = F2IMAP2ViewController::cellForRow(grid, row, column, section);
    auto node = nodeAt(IndexPathF2GridView::indexPathWithGridSection(section, row, column));
    // Compares pointers, so the row and the current level must come from the same tree. The test
    // for null keeps rows without a node from matching when no level is set.
    if (node && node == m_currentNode) {
        // The heading row of the level.
        if (auto market = std::dynamic_pointer_cast<F2MarketDataGridCell>(cell)) {
            market->setBackgroundColor(UIColorF2Theme::F2gray4());
            if (column == kF2IMAPColIndexName) market->setCellTextColor(UIColorF2Theme::F2amber());
        }
    }
    return cell;
}

// The root's row is inert because there is no level above it. The heading row of a lower level
// does react, since tapping it goes back up. Leaves are accepted here without a look at whether
// they can be opened.
bool F2IMAP2ViewControllerPhone::willHighlightCellAtIndexPath(F2GridView&, const IndexPath& path) {
    auto node = nodeAt(path);
    return node && node != m_rootNode;
}

bool F2IMAP2ViewControllerPhone::willSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    return willHighlightCellAtIndexPath(grid, path);
}

void F2IMAP2ViewControllerPhone::didSelectCellAtIndexPath(F2GridView&, const IndexPath& path) {
    auto node = nodeAt(path);
    if (!node) return;
    // Tested first: the heading of a level is usually not a leaf, and the next branch would drill
    // into the level already shown.
    if (node == m_currentNode) {
        drillOutAnimated(true);
    } else if (!node->isLeaf()) {
        drillIn(node, true);
    } else if (openMember(node->nodeId(), true)) {
        // The row is remembered only if the member did open; otherwise the earlier selection
        // stands.
        m_selectedPath = IndexPathF2GridView::indexPathWithGridSection(IndexPathF2GridView::gridSection(path),
                                                                       IndexPathF2GridView::gridRow(path));
    }
}

void F2IMAP2ViewControllerPhone::drillIn(const std::shared_ptr<F2IMAPNode>& node, bool animated) {
    // Applies to the visible grid alone; the heat map does its own drilling.
    if (!node || !m_gridView || m_gridView->isHidden()) return;
    reloadDataWithNode(node, false);
    showHideFakeBackButton();
    // Runs after the reload so that the new level slides in from the right; drillOutAnimated
    // mirrors it from the left.
    if (animated) playTransition(platform::ui::Transition::kPush, platform::ui::Transition::kFromRight, 0.4);
}

void F2IMAP2ViewControllerPhone::didTapBack() { drillOutAnimated(true); }

void F2IMAP2ViewControllerPhone::drillOutAnimated(bool animated) {
    if (m_pieView && !m_pieView->isHidden()) {
        // The heat map steps back by itself and reports the node it goes to, which is how
        // m_currentNode follows.
        m_pieView->goBackAnimated(animated);
    } else if (m_currentNode) {
        auto parent = m_currentNode->parentNode();
        // A node without a parent falls back to the root, so going up from the top reloads the
        // top.
        reloadDataWithNode(parent ? parent : m_rootNode, false);
        if (animated) playTransition(platform::ui::Transition::kPush, platform::ui::Transition::kFromLeft, 0.4);
    }
    showHideFakeBackButton();
}

// A level with a parent gets the back item. At the root, or before there is a level, the empty
// list takes it away.
void F2IMAP2ViewControllerPhone::showHideFakeBackButton() {
    const bool drilled = m_currentNode && m_currentNode->parentNode();
    platform::ui::NavigationItem::Items items;
    if (drilled && m_fakeBackItem) items.push_back(m_fakeBackItem);
    navigationItem()->setLeftBarButtonItems(items, false);
}

void F2IMAP2ViewControllerPhone::showSortOptions(GridSortOptions options, F2TableGridHeaderCell&, bool isNumeric) {
    if (m_sortViewController) {
        // The local copy keeps the sort screen alive during the call. The member is cleared only
        // when the dismissal completes, so a header tap before then still finds it and does not
        // present a second one.
        auto held = m_sortViewController;
        held->dismissViewController(true, [weak = std::weak_ptr<F2IMAP2ViewControllerPhone>(sharedAs<F2IMAP2ViewControllerPhone>())] {
            if (auto self = weak.lock()) self->m_sortViewController.reset();
        });
        return;
    }
    m_sortViewController = F2GridSortViewController::create(userContext(), options, isNumeric, false);
    m_sortViewController->setDelegate(sharedAs<F2IMAP2ViewControllerPhone>());
    auto navigation = platform::ui::NavigationController::create(m_sortViewController);
    presentViewController(navigation, true);
}
