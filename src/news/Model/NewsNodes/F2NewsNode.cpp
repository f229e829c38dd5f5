/*
 * Implements the browse tree's equality, child editing, refresh, look-up and change notices. Child
 * edits keep the owned child list and the weak parent link in step, then schedule a notice. A
 * notice hops to the main thread, waits for a run-loop pass and climbs from the node through its
 * parents, telling the observers at every level; a refresh travels the other way, down through
 * child groups. A node must be owned by a shared pointer before it gets children or schedules
 * notices, because both rely on shared_from_this.
 */
#include "src/news/Model/NewsNodes/F2NewsNode.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/RunLoop.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"

std::shared_ptr<F2NewsNode> F2NewsNode::nodeWithTitle(std::optional<std::string> title) {
    return std::make_shared<F2NewsNode>(std::move(title));
}

// Pending performs are registered under this address, so they are withdrawn before the address can
// be used by another object.
F2NewsNode::~F2NewsNode() { platform::RunLoop::main().cancelPerforms(this); }

// A node without a title equals nothing by this test, not even itself.
bool F2NewsNode::isEqualToNode(const F2NewsNode& other) const { return m_title && other.m_title && *m_title == *other.m_title; }

bool F2NewsNodeArticleList::isEqualToNode(const F2NewsNode& other) const {
    // Titles count only against a node without a list id. Two lists both titled "News" but with
    // different ids are therefore different.
    if (const auto* id = other.articleListIdOrNull()) return m_articleListId == *id;
    return F2NewsNode::isEqualToNode(other);
}

bool F2NewsNodeRecentlyRead::isEqualToNode(const F2NewsNode& other) const {
    const auto* id = other.articleListIdOrNull();
    if (!id) return F2NewsNode::isEqualToNode(other);
    return *id == platform::Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsArticleListIdRecentType}}) ||
           *id == platform::Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsGenericArticleListIdType}, {"requestType", 10}});
}

void F2NewsNodeWithState::setState(unsigned state) {
    if (state == m_state) return;
    m_state = state;
    scheduleNotifyDidUpdate();
}

std::shared_ptr<F2NewsNode> F2NewsNode::appendChild(const std::shared_ptr<F2NewsNode>& node, bool notify) {
    // An append of a child already present changes nothing and sends no notice. A node still
    // listed under another parent must be removed there first, as only its parent link is
    // redirected here.
    if (!node || std::find(m_childNodes.begin(), m_childNodes.end(), node) != m_childNodes.end()) return node;
    m_childNodes.push_back(node);
    node->setParentNode(self());
    if (notify) scheduleNotifyDidUpdate();
    return node;
}

std::shared_ptr<F2NewsNode> F2NewsNode::prependChild(const std::shared_ptr<F2NewsNode>& node) {
    if (!node) return node;
    const std::size_t found = indexOfChildNode(*node, m_childNodes);
    // An equal child keeps its place and is not moved to the front; callers should go on with the
    // returned node, not the one they passed.
    if (found != kNotFound) return m_childNodes[found];
    m_childNodes.insert(m_childNodes.begin(), node);
    node->setParentNode(self());
    scheduleNotifyDidUpdate();
    return node;
}

std::shared_ptr<F2NewsNode> F2NewsNode::removeChildNode(const std::shared_ptr<F2NewsNode>& node, bool notify) {
    const auto found = std::find(m_childNodes.begin(), m_childNodes.end(), node);
    if (!node || found == m_childNodes.end()) return node;
    m_childNodes.erase(found);
    node->setParentNode(nullptr);
    if (notify) scheduleNotifyDidUpdate();
    return node;
}

void F2NewsNode::removeAllChildNodes(bool notify) {
    if (m_childNodes.empty()) return;
    while (!m_childNodes.empty()) {
        m_childNodes.back()->setParentNode(nullptr);
        m_childNodes.pop_back();
    }
    if (notify) scheduleNotifyDidUpdate();
}

std::size_t F2NewsNode::indexOfChildNode(const F2NewsNode& node, const std::vector<std::shared_ptr<F2NewsNode>>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] && nodes[i]->isEqualToNode(node)) return i;
    return kNotFound;
}

void F2NewsNode::replaceChildNodesWith(const std::vector<std::shared_ptr<F2NewsNode>>& nodes) {
    // The copy keeps the old children alive and searchable after the list is emptied. With old
    // children A and B and new ones B and C, the result is the old B, given the new B's children,
    // followed by the new C.
    const auto old = m_childNodes;
    removeAllChildNodes(false);
    for (const auto& node : nodes) {
        if (!node) continue;
        const std::size_t found = indexOfChildNode(*node, old);
        if (found == kNotFound) {
            appendChild(node, false);
        } else {
            const auto kept = old[found];
            // Works down the levels in the same way, so equal grandchildren also keep their
            // identity. The kept node's own title is not changed.
            kept->replaceChildNodesWith(node->childNodes());
            appendChild(kept, false);
        }
    }
    scheduleNotifyDidUpdate();
}

void F2NewsNode::scheduleNotifyDidUpdate() {
    std::weak_ptr<F2NewsNode> weak = self();
    F2NewsRequestCycle::onMain([weak] {
        auto node = weak.lock();
        if (!node) return;
        auto& loop = platform::RunLoop::main();
        // Cancelling before scheduling is what merges notices: three appends in a row leave one
        // pending call. The weak captures let the node go while a call is still waiting.
        loop.cancelPerforms(node.get());
        loop.performAfter(
            0,
            [weak] {
                if (auto held = weak.lock()) held->notifyDidUpdate();
            },
            node.get());
    });
}

void F2NewsNode::notifyDidUpdate() {
    // A direct call uses up the pending one. As the climb below runs this for each ancestor too,
    // their own waiting notices are absorbed as well.
    platform::RunLoop::main().cancelPerforms(this);
    for (const auto& observer : m_observers.arrayOf<F2NewsNodeObserver>()) observer->nodeDidUpdate(*this);
    if (auto parent = parentNode()) parent->notifyDidUpdate();
}

void F2NewsNode::refresh(bool forced) {
    // Iterates over a copy because observers may rebuild the child list during the refresh.
    for (const auto& child : std::vector<std::shared_ptr<F2NewsNode>>(m_childNodes))
        if (child->isGroup()) child->refresh(forced);
    for (const auto& observer : m_observers.arrayOf<F2NewsNodeObserver>()) {
        if (forced) observer->nodeWillRefreshForced(*this);
        else observer->nodeWillRefresh(*this);
    }
}

std::shared_ptr<F2NewsNode> F2NewsNode::rootNode() {
    auto parent = parentNode();
    return parent ? parent->rootNode() : self();
}

unsigned F2NewsNode::depth() const {
    auto parent = parentNode();
    if (!parent) return 0;
    // For a plain root holding a group that holds a list, the list has depth 1, the same as the
    // group. Under a root that is itself a group, direct children have depth 0.
    return parent->isGroup() ? parent->depth() : parent->depth() + 1;
}

std::vector<std::shared_ptr<F2NewsNode>> F2NewsNode::allChildNodesIgnoringTempNodes(bool ignoreTemp) const {
    std::vector<std::shared_ptr<F2NewsNode>> all;
    for (const auto& child : m_childNodes) {
        // Skipping a temporary node does not skip what lies beneath it; its descendants are still
        // listed, parents before children.
        if (!(ignoreTemp && child->isTemporary())) all.push_back(child);
        auto below = child->allChildNodesIgnoringTempNodes(ignoreTemp);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

std::optional<std::vector<std::shared_ptr<F2NewsNode>>> F2NewsNode::pathToNode(const std::shared_ptr<F2NewsNode>& node) {
    std::vector<std::shared_ptr<F2NewsNode>> path;
    for (auto at = node; at; at = at->parentNode()) {
        path.push_back(at);
        if (isEqualToNode(*at)) {
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return std::nullopt;
}

std::shared_ptr<F2NewsNode> F2NewsNode::articleListNodeWithId(const platform::Value& articleListId) {
    if (articleListIdOrNull() && isEqualToNode(F2NewsNodeArticleList(std::nullopt, articleListId))) return self();
    std::shared_ptr<F2NewsNode> kept;
    for (auto child = m_childNodes.rbegin(); child != m_childNodes.rend(); ++child) {
        auto found = (*child)->articleListNodeWithId(articleListId);
        // Walking backwards with a strict comparison lets the later of two equally deep matches
        // stand: if children 1 and 3 both match, 3 is met first and 1 does not replace it.
        if (found && (!kept || found->depth() < kept->depth())) kept = found;
    }
    return kept;
}

std::string F2NewsNode::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + " title=\"" + m_title.value_or("") + "\" " + address + ">";
}
