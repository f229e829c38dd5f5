/*
 * Builds the pad's index map as one tree grid that shares its space with a heat map. The rows come
 * from addRowsForNode, which goes below a node when isRowExpanded accepts it, so a tap on a sector
 * or group first edits m_expandedNodes and then reloads. nodeAt leads from an index path back to
 * the node of its row; drawing, highlighting and selection depend on it and on the table currently
 * held. Sorting runs beside this: a popover hands back options, which are stored before the grid
 * is reloaded from the root.
 */
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPad.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/markets/ui/IMAP/F2IMAPNode.h"
#include "src/markets/ui/IMAP/F2TableGridIMAPRow.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"

using platform::ui::IndexPath;

std::shared_ptr<F2IMAP2ViewControllerPad> F2IMAP2ViewControllerPad::initWithSecurityModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2IMAP2ViewControllerPad>(model, userContext);
    screen->stackItem()->setHidesActionBar(false);
    auto control = F2SegmentedControl::create({0, 0, 220, 34});
    // Both side margins flex, so the control keeps its width and stays centred if its holder is
    // widened.
    control->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin |
                                 platform::ui::AutoresizingMask::FlexibleRightMargin);
    std::vector<KXSegmentedControl::Item> items;
    items.emplace_back(std::string("Securities"));
    items.emplace_back(std::string("Heatmap"));
    control->setItems(std::move(items));
    control->setSelectedSegment(0);
    control->setStyle(2);
    // The screen holds the control and the control holds this callback, so a strong pointer here
    // would form a cycle and neither would be freed.
    std::weak_ptr<F2IMAP2ViewControllerPad> weak = screen;
    control->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t segment) {
        if (auto self = weak.lock()) self->selectSegment(segment);
    });
    screen->m_toggleHeatmapControl = control;
    auto wrapper = F2ActionItem::create(0);
    wrapper->setFrame({0, 0, 232, 44});
    // Centres the control in its wrapper: 6 + 220 + 6 = 232 across and 5 + 34 + 5 = 44 down.
    control->setFrame({6, 5, 220, 34});
    wrapper->addSubview(control);
    screen->stackItem()->setLeftActionItems(F2AppStackItem::ActionItems{wrapper});
    return screen;
}

// Needs the control that initWithSecurityModel creates; the inherited constructor alone leaves it
// null.
void F2IMAP2ViewControllerPad::viewDidLoad() {
    F2IMAP2ViewController::viewDidLoad();
    // The switch stays off until reloadDataWithNode has run once, since before that there is no
    // content to switch between.
    m_toggleHeatmapControl->setEnabled(false);
    auto frame = m_gridView->frame();
    // Moves the left edge in by 10 and takes the same 10 off the width, so the right edge stays
    // put: a view 1024 wide gives x = 10 and width 1014.
    frame.origin.x = 10;
    frame.size.width = view()->bounds().size.width - 10;
    m_gridView->setFrame(frame);
    m_expandedImage = platform::ui::Image::named("grid_expanded_indicator.png");
    m_expansionImage = platform::ui::Image::named("grid_expansion_indicator.png");
    // An image that did not load stays null together with its highlighted copy, and cellForRow
    // then leaves no room for it.
    if (m_expandedImage) m_expandedImageHighlighted = UIImageF2Utils::imageWithOverlayColor(m_expandedImage, platform::ui::Color::black());
    if (m_expansionImage)
        m_expansionImageHighlighted = UIImageF2Utils::imageWithOverlayColor(m_expansionImage, platform::ui::Color::black());
}

// The segment is stored first because toggleContent compares it with what is hidden.
void F2IMAP2ViewControllerPad::selectSegment(std::uint32_t segment) {
    m_selectedSegment = segment;
    toggleContent();
}

void F2IMAP2ViewControllerPad::toggleContent() {
    if (!m_gridView || !m_pieView) return;
    // Only a change of segment flips: choosing the segment shown twice does nothing.
    if ((m_selectedSegment == 0 && m_gridView->isHidden()) || (m_selectedSegment == 1 && m_pieView->isHidden()))
        F2IMAP2ViewController::toggleContent();
}

// The root counts as expanded without being in the map, so its children are listed from the start.
// The lookup goes by id, not by pointer, because a new reply may bring new node objects for the
// same ids.
bool F2IMAP2ViewControllerPad::isRowExpanded(const std::string& nodeId) const {
    return (m_rootNode && nodeId == m_rootNode->nodeId()) || m_expandedNodes.contains(nodeId);
}

// Adds the node and then, if it is expanded, its children, depth first. With A open and B closed
// under the root, the rows are root, A, A's children, B. Closing a node hides what lies below it
// but leaves those ids in the map, so reopening it shows the earlier shape.
void F2IMAP2ViewControllerPad::addRowsForNode(const std::shared_ptr<F2IMAPNode>& node, F2TableGridSection& section) {
    section.appendRow(F2TableGridIMAPRow::rowWithNode(node));
    if (!isRowExpanded(node->nodeId())) return;
    for (const auto& child : node->childNodes()) addRowsForNode(child, section);
}

// The node passed in counts only while no root is held; after that the grid is built from the
// root, whichever node the caller names.
void F2IMAP2ViewControllerPad::reloadDataWithNode(const std::shared_ptr<F2IMAPNode>& node, bool flash) {
    F2IMAP2ViewController::reloadDataWithNode(m_rootNode ? m_rootNode : node, flash);
    m_toggleHeatmapControl->setEnabled(true);
}

// Gives null when there is no table, when the section or row is out of range, or when the row is
// not an index map row. Callers take null to mean that there is nothing to draw or select.
std::shared_ptr<F2IMAPNode> F2IMAP2ViewControllerPad::nodeAt(const IndexPath& path) const {
    if (!m_table) return nullptr;
    const auto& sections = m_table->visibleSections();
    const auto section = IndexPathF2GridView::gridSection(path);
    if (section >= sections.size()) return nullptr;
    const auto& rows = sections[section]->visibleRows();
    const auto row = IndexPathF2GridView::gridRow(path);
    const auto* imapRow = row < rows.size() ? dynamic_cast<const F2TableGridIMAPRow*>(rows[row].get()) : nullptr;
    return imapRow ? imapRow->node() : nullptr;
}

std::shared_ptr<F2GridViewCell> F2IMAP2ViewControllerPad::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                     std::size_t section) {
    auto cell = F2IMAP2ViewController::cellForRow(grid, row, column, section);
    // The indicator and indent belong to the name column; row 0 and the other columns stay as the
    // base class made them.
    if (column != kF2IMAPColIndexName || row == 0) return cell;
    auto market = std::dynamic_pointer_cast<F2MarketDataGridCell>(cell);
    auto node = nodeAt(IndexPathF2GridView::indexPathWithGridSection(section, row, column));
    if (!market || !node) return cell;
    const auto mode = F2GridUI::currentMode();
    double left = F2GridUI::widthColumnPaddingForMode(mode);
    std::shared_ptr<platform::ui::Image> image, highlighted;
    if (isRowExpanded(node->nodeId()) && !node->isLeaf()) {
        image = m_expandedImage;
        highlighted = m_expandedImageHighlighted;
    } else if (!node->isLeaf()) {
        image = m_expansionImage;
        highlighted = m_expansionImageHighlighted;
    }
    if (auto imageView = market->imageView()) {
        // Set even when null, so that a cell already carrying an indicator loses it when it shows
        // a leaf.
        imageView->setImage(image);
        imageView->setHighlightedImage(highlighted);
    }
    if (image) {
        left += kImageLeftPadding;
        market->setPaddingImageRight(kImageRightPadding);
    }
    // Indents start at depth 2: depths 1, 2 and 3 give 0, 1 and 2 steps. The test keeps depth 0
    // from going below zero.
    left += F2GridUI::widthOfIndentForMode(mode, node->depth() > 0 ? node->depth() - 1 : 0);
    market->setPaddingHorizontalLeft(left);
    return cell;
}

std::shared_ptr<F2TableGridHeaderCell> F2IMAP2ViewControllerPad::cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                                     std::size_t headerRow) {
    auto cell = F2IMAP2ViewController::cellForHeaderColumn(grid, headerColumn, headerRow);
    if (!cell || !m_table) return cell;
    // Rounds the outer top corners of the header. Adding 1 to the column, rather than taking 1
    // from the size, avoids unsigned wrap when there are no columns.
    if (headerColumn == 0) cell->maskCorners(F2RectCornerTopLeft, {4, 4});
    else if (headerColumn + 1 == m_table->columns().size()) cell->maskCorners(F2RectCornerTopRight, {4, 4});
    return cell;
}

bool F2IMAP2ViewControllerPad::willHighlightCellAtIndexPath(F2GridView&, const IndexPath& path) {
    auto node = nodeAt(path);
    if (!node || node == m_rootNode) return false;
    if (!node->isLeaf()) return true;
    // A leaf reacts only if a segue exists for its id; sectors and groups need none, as they open
    // in place.
    return F2ViewControllerSegue::segueForCommand(sharedAs<platform::ui::ViewController>(), node->nodeId()) != nullptr;
}

bool F2IMAP2ViewControllerPad::willSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    return willHighlightCellAtIndexPath(grid, path);
}

void F2IMAP2ViewControllerPad::didSelectCellAtIndexPath(F2GridView&, const IndexPath& path) {
    auto node = nodeAt(path);
    if (!node || node == m_rootNode) return;
    const auto rowPath = IndexPathF2GridView::indexPathWithGridSection(IndexPathF2GridView::gridSection(path),
                                                                      IndexPathF2GridView::gridRow(path));
    if (!node->isLeaf()) {
        // erase returns the number of entries removed, so 1 means the node was open and is now
        // closed, and 0 means it was closed and is added.
        if (!m_expandedNodes.erase(node->nodeId())) m_expandedNodes.emplace(node->nodeId(), node);
        // The path stays valid across the reload because rows come and go below the tapped one:
        // opening row 3 with four children fills rows 4 to 7. It is cleared afterwards so that a
        // toggled row does not remain the selected one.
        m_selectedPath = rowPath;
        reloadDataWithNode(m_rootNode, false);
        m_gridView->setSelected(false, rowPath, true);
        m_selectedPath.reset();
        return;
    }
    if (openMember(node->nodeId(), true)) m_selectedPath = rowPath;
}

void F2IMAP2ViewControllerPad::dismissSortPopover() {
    if (m_sortPopover) m_sortPopover->dismissPopoverAnimated(true);
    m_sortPopover.reset();
}

void F2IMAP2ViewControllerPad::showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric) {
    // With a popover up, a tap on a header closes it and opens nothing, even if the tap was on
    // another column.
    if (m_sortPopover) {
        dismissSortPopover();
        m_sortViewController.reset();
        return;
    }
    m_sortViewController = F2GridSortViewController::create(userContext(), options, isNumeric, false);
    m_sortViewController->setDelegate(sharedAs<F2IMAP2ViewControllerPad>());
    auto navigation = platform::ui::NavigationController::create(m_sortViewController);
    m_sortPopover = F2PopoverController::presentViewController(navigation, cell.sharedAs<platform::ui::View>());
}

void F2IMAP2ViewControllerPad::sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController&, GridSortOptions options) {
    dismissSortPopover();
    m_sortViewController.reset();
    // The options are a copy, so they outlive the sort screen released just above. They are kept
    // even without a root, when there is nothing to reload.
    m_sortOptions = options;
    if (m_rootNode) reloadDataWithNode(m_rootNode, false);
}

void F2IMAP2ViewControllerPad::sortOptionsViewControllerDidCancel(F2GridSortViewController&) {
    dismissSortPopover();
    m_sortViewController.reset();
}
