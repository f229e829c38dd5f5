#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/markets/IMAP/IMAPResponse.h"

namespace platform {
class Value;
}
struct GridSortOptions;

// One node of an index market map: the index at the root, its sectors, their groups and the
// member securities as leaves. Members carry their previous close, last price and change; every
// node sums its members (totals are cached when first asked and describe the tree as built), gives
// the percentage change the grid shows, sorts its children by the grid's options and turns its
// subtree into the rows the heat map draws. A new tree is built for every reply. Main thread.
class F2IMAPNode : public std::enable_shared_from_this<F2IMAPNode> {
public:
    using Number = std::optional<double>;

    static std::shared_ptr<F2IMAPNode> nodeWithId(const std::string& nodeId, const std::string& name);
    static std::shared_ptr<F2IMAPNode> nodeWithId(const std::string& nodeId, const std::string& name, Number lastClose,
                                                  Number lastPrice, Number change);
    F2IMAPNode(std::string nodeId, std::string name, Number lastClose, Number lastPrice, Number change);

    // The tree of one reply: root (id and name `rootId`), then sectors "sector:<s>", groups
    // "sector:<s>:group:<g>" and members (id the security) in the order of their first member.
    static std::shared_ptr<F2IMAPNode> treeFromEntries(const std::string& rootId,
                                                      const std::vector<IMAPResponse::Entry>& entries);

    const std::string& nodeId() const { return m_nodeId; }
    const std::string& name() const { return m_name; }
    Number lastClose() const { return m_lastClose; }
    Number lastPrice() const { return m_lastPrice; }
    Number change() const { return m_change; }
    std::shared_ptr<F2IMAPNode> parentNode() const { return m_parentNode.lock(); }
    void setParentNode(const std::shared_ptr<F2IMAPNode>& parent) { m_parentNode = parent; }

    void appendChildNode(const std::shared_ptr<F2IMAPNode>& child);
    std::vector<std::shared_ptr<F2IMAPNode>> childNodes() const { return m_childNodes; }
    bool isLeaf() const { return m_childNodes.empty(); }

    Number childCloseTotal();
    Number childLastTotal();
    Number childChangeTotal();
    // Change total over close total × 100; not finite when the close total is 0 or missing.
    double childChangePc();
    std::uint32_t depth() const;

    std::shared_ptr<F2IMAPNode> findNodeWithId(const std::string& nodeId);
    // Rows [id, parent id, name, level, size, colour value] of the subtree, pre-order.
    std::vector<platform::Value> pieModel();
    static void addPieEntryFromNode(F2IMAPNode& node, std::vector<platform::Value>& rows);

    // Sorts the children, then each child's subtree. Stable: siblings that compare equal keep
    // their order, and a value that is not a number goes after every number either way.
    void sortChildrenUsingOptions(const GridSortOptions& options);
    static int compareNode(F2IMAPNode& a, F2IMAPNode& b, const GridSortOptions& options);

    std::string description() const;

private:
    enum class Total { Close, Last, Change };
    Number total(Total which);
    void describe(std::string& out) const;

    std::vector<std::shared_ptr<F2IMAPNode>> m_childNodes;
    Number m_childCloseTotal;
    Number m_childLastTotal;
    Number m_childChangeTotal;
    bool m_closeCached = false;
    bool m_lastCached = false;
    bool m_changeCached = false;
    std::string m_nodeId;
    std::string m_name;
    Number m_lastClose;
    Number m_lastPrice;
    Number m_change;
    std::weak_ptr<F2IMAPNode> m_parentNode;
};
