/*
 * Turns the flat member list of one reply into a tree and serves the grid and the heat map from
 * it. Prices sit on the leaves and flow upward: a parent's total is summed from its children on
 * the first request and then kept, so the tree has to be complete before a total or a percentage
 * is asked for. Parents own their children, while children point back weakly, so the holder of the
 * root keeps the tree alive and a child held alone loses its way up. Sorting reorders the child
 * lists in place, which also changes the row order of a later pieModel().
 */
#include "src/markets/ui/IMAP/F2IMAPNode.h"

#include <cmath>
#include <map>

#include "platform/foundation/Value.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/markets/ui/IMAP/F2TableGridIMAPRow.h"

std::shared_ptr<F2IMAPNode> F2IMAPNode::nodeWithId(const std::string& nodeId, const std::string& name) {
    return std::make_shared<F2IMAPNode>(nodeId, name, std::nullopt, std::nullopt, std::nullopt);
}

std::shared_ptr<F2IMAPNode> F2IMAPNode::nodeWithId(const std::string& nodeId, const std::string& name, Number lastClose,
                                                   Number lastPrice, Number change) {
    return std::make_shared<F2IMAPNode>(nodeId, name, lastClose, lastPrice, change);
}

F2IMAPNode::F2IMAPNode(std::string nodeId, std::string name, Number lastClose, Number lastPrice, Number change)
    : m_nodeId(std::move(nodeId)), m_name(std::move(name)), m_lastClose(lastClose), m_lastPrice(lastPrice), m_change(change) {}

// Members of one sector need not be adjacent in the reply: the two maps find the node already made
// for an id, while the display order comes only from the appendChildNode() calls, not from the
// maps' key order.
std::shared_ptr<F2IMAPNode> F2IMAPNode::treeFromEntries(const std::string& rootId,
                                                       const std::vector<IMAPResponse::Entry>& entries) {
    auto root = nodeWithId(rootId, rootId);
    std::map<std::string, std::shared_ptr<F2IMAPNode>> sectors;
    std::map<std::string, std::shared_ptr<F2IMAPNode>> groups;
    for (const auto& entry : entries) {
        const std::string sectorId = "sector:" + entry.sector;
        // operator[] inserts a null pointer for a new key and returns a reference to it, so the
        // assignment below also fills the map and the next entry of this sector finds the node.
        auto& sector = sectors[sectorId];
        if (!sector) {
            sector = nodeWithId(sectorId, entry.sector);
            root->appendChildNode(sector);
        }
        // The group id contains the sector id, so one group name used in two sectors gives two
        // nodes: "Banks" in "Financials" becomes "sector:Financials:group:Banks".
        const std::string groupId = sectorId + ":group:" + entry.group;
        auto& group = groups[groupId];
        if (!group) {
            group = nodeWithId(groupId, entry.group);
            sector->appendChildNode(group);
        }
        // The previous close is derived from the entry: a last price of 102.5 with a change of 2.5
        // gives 100.
        const float lastClose = entry.lastPrice - entry.change;
        group->appendChildNode(nodeWithId(entry.security, entry.name, static_cast<double>(lastClose),
                                          static_cast<double>(entry.lastPrice), static_cast<double>(entry.change)));
    }
    return root;
}

void F2IMAPNode::appendChildNode(const std::shared_ptr<F2IMAPNode>& child) {
    // shared_from_this() requires this node to be owned by a shared_ptr already, which the
    // nodeWithId() factories ensure.
    child->setParentNode(shared_from_this());
    m_childNodes.push_back(child);
}

F2IMAPNode::Number F2IMAPNode::total(Total which) {
    Number* cache = which == Total::Close ? &m_childCloseTotal : which == Total::Last ? &m_childLastTotal : &m_childChangeTotal;
    bool* cached = which == Total::Close ? &m_closeCached : which == Total::Last ? &m_lastCached : &m_changeCached;
    // The separate flag is needed because an empty optional is a valid result: a leaf without a
    // price is remembered as empty.
    if (*cached) return *cache;
    if (!m_childNodes.empty()) {
        double sum = 0;
        // A missing child value counts as 0, so a node with children always gets a total: 100,
        // empty and 50 give 150. The recursion fills the caches of the whole subtree on its way.
        for (const auto& child : m_childNodes) sum += child->total(which).value_or(0);
        *cache = sum;
    } else {
        *cache = which == Total::Close ? m_lastClose : which == Total::Last ? m_lastPrice : m_change;
    }
    *cached = true;
    return *cache;
}

F2IMAPNode::Number F2IMAPNode::childCloseTotal() { return total(Total::Close); }
F2IMAPNode::Number F2IMAPNode::childLastTotal() { return total(Total::Last); }
F2IMAPNode::Number F2IMAPNode::childChangeTotal() { return total(Total::Change); }

double F2IMAPNode::childChangePc() {
    // A change of 2 on a close of 80 gives 2.5. Without a close the divisor is 0 and the result is
    // an infinity, or NaN when the change is 0 too; compareNode() moves only the NaN to the end.
    return childChangeTotal().value_or(0) / childCloseTotal().value_or(0) * 100;
}

std::uint32_t F2IMAPNode::depth() const {
    // Counts the parent links upward: the root is 0, a sector 1, a group 2 and a security 3. A
    // node whose parent is gone counts as a root.
    auto parent = parentNode();
    return parent ? parent->depth() + 1 : 0;
}

std::shared_ptr<F2IMAPNode> F2IMAPNode::findNodeWithId(const std::string& nodeId) {
    // Depth first, the node before its children, so when an id occurs twice the first one in the
    // current child order wins.
    if (m_nodeId == nodeId) return shared_from_this();
    for (const auto& child : m_childNodes)
        if (auto found = child->findNodeWithId(nodeId)) return found;
    return nullptr;
}

std::vector<platform::Value> F2IMAPNode::pieModel() {
    std::vector<platform::Value> rows;
    addPieEntryFromNode(*this, rows);
    return rows;
}

void F2IMAPNode::addPieEntryFromNode(F2IMAPNode& node, std::vector<platform::Value>& rows) {
    // A node with an empty id gets no row itself, but its children are still visited below.
    if (!node.m_nodeId.empty()) {
        auto parent = node.parentNode();
        const std::string parentId = parent ? parent->m_nodeId : std::string();
        platform::Value size(static_cast<std::int64_t>(0));
        platform::Value colour(static_cast<std::int64_t>(0));
        const Number close = node.childCloseTotal();
        // A total that is not finite (a price out of range) weighs nothing: one such value must
        // not make the whole chart data unsendable.
        if (close && *close != 0 && std::isfinite(*close)) {
            // The colour value is the move in percent: close 200 and last 210 give r = 0.05 and a
            // value of 5.
            const double r = (node.childLastTotal().value_or(0) - *close) / *close;
            size = platform::Value(*close);
            // A move of more than 100 percent either way becomes 0, as with close 10 and last 25,
            // where r is 1.5. A NaN fails this comparison and is replaced on the next line
            // instead.
            const double value = std::abs(r) > 1 ? 0.0 : r * 100;
            colour = std::isfinite(value) ? platform::Value(value) : platform::Value(static_cast<std::int64_t>(0));
        }
        rows.push_back(platform::Value::array({node.m_nodeId, parentId, node.m_name,
                                               static_cast<std::int64_t>(node.depth() + 1), size, colour}));
    }
    for (const auto& child : node.m_childNodes) addPieEntryFromNode(*child, rows);
}

// Negative puts a first, positive puts b first and 0 is a tie. Column 0 is the name, 1 the last
// price total and 2 the percentage change; other columns tie, so a stable sort leaves the order
// alone.
int F2IMAPNode::compareNode(F2IMAPNode& a, F2IMAPNode& b, const GridSortOptions& options) {
    const auto byName = [&](bool ascending) {
        const int order = a.m_name < b.m_name ? -1 : a.m_name > b.m_name ? 1 : 0;
        return ascending ? order : -order;
    };
    if (options.sortOption == GridSortOptionNone) return byName(true);
    if (options.sortColumn == 0) return byName(options.sortType == GridSortTypeRelativeAscending);
    double x = 0, y = 0;
    if (options.sortColumn == 1) {
        x = a.childLastTotal().value_or(std::nan(""));
        y = b.childLastTotal().value_or(std::nan(""));
    } else if (options.sortColumn == 2) {
        x = a.childChangePc();
        y = b.childChangePc();
    } else {
        return 0;
    }
    const bool absolute = options.sortType == GridSortTypeAbsoluteAscending || options.sortType == GridSortTypeAbsoluteDescending;
    // Absolute sorting compares the size of the move only: -3 and 2 are compared as 3 and 2, so
    // ascending puts 2 first.
    if (absolute) {
        x = std::abs(x);
        y = std::abs(y);
    }
    // Not a number goes last whichever the direction, so the order stays an order.
    const bool xNaN = std::isnan(x), yNaN = std::isnan(y);
    if (xNaN || yNaN) return xNaN == yNaN ? 0 : xNaN ? 1 : -1;
    const bool ascending = options.sortType == GridSortTypeRelativeAscending || options.sortType == GridSortTypeAbsoluteAscending;
    const int order = x < y ? -1 : x > y ? 1 : 0;
    return ascending ? order : -order;
}

void F2IMAPNode::sortChildrenUsingOptions(const GridSortOptions& options) {
    // The comparison reads m_childNodes by index, so the list must not move until the whole order
    // is known; the sorted copy is swapped in afterwards.
    const auto order = F2TableGrid::stableOrder(m_childNodes.size(), [&](std::size_t i, std::size_t j) {
        return compareNode(*m_childNodes[i], *m_childNodes[j], options);
    });
    std::vector<std::shared_ptr<F2IMAPNode>> sorted;
    sorted.reserve(order.size());
    for (const auto index : order) sorted.push_back(m_childNodes[index]);
    m_childNodes.swap(sorted);
    for (const auto& child : m_childNodes) child->sortChildrenUsingOptions(options);
}

void F2IMAPNode::describe(std::string& out) const {
    // Three spaces for each level, starting at three for the root, so a sector is indented by six.
    out.append(3 * (depth() + 1), ' ');
    out += m_name;
    out += '\n';
    for (const auto& child : m_childNodes) child->describe(out);
}

std::string F2IMAPNode::description() const {
    std::string out;
    describe(out);
    return out;
}

std::shared_ptr<F2TableGridIMAPRow> F2TableGridIMAPRow::rowWithNode(const std::shared_ptr<F2IMAPNode>& node) {
    return std::make_shared<F2TableGridIMAPRow>(node);
}

// A null node is accepted and gives an empty title. The row keeps its node and that node's subtree
// alive, but not the node's parents.
F2TableGridIMAPRow::F2TableGridIMAPRow(const std::shared_ptr<F2IMAPNode>& node)
    : F2TableGridRow(node ? node->name() : std::string()), m_node(node) {}
