#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/foundation/F2WeakList/F2WeakList.h"

class F2NewsNode;

// What a browse screen hears of the node it shows. Updates arrive on the main thread, coalesced
// per run-loop pass; the refresh calls are optional.
class F2NewsNodeObserver {
public:
    virtual ~F2NewsNodeObserver() = default;
    virtual void nodeDidUpdate(F2NewsNode& node) = 0;
    virtual void nodeWillRefresh(F2NewsNode&) {}
    virtual void nodeWillRefreshForced(F2NewsNode&) {}
};

// A titled node of the news browse tree. Children are owned, the parent is weak. Adding and
// removing go by object identity; prepending, replacing, paths and look-ups by `isEqualToNode`
// (titles, or list ids for article-list nodes). Every change schedules one update for the node and
// its ancestors on the next main run-loop pass. Main thread, but `scheduleNotifyDidUpdate` may be
// called from any thread.
class F2NewsNode : public platform::Object {
public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1) >> 1;

    static std::shared_ptr<F2NewsNode> nodeWithTitle(std::optional<std::string> title);
    explicit F2NewsNode(std::optional<std::string> title) : m_title(std::move(title)) {}
    ~F2NewsNode() override;

    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    const std::vector<std::shared_ptr<F2NewsNode>>& childNodes() const { return m_childNodes; }
    std::shared_ptr<F2NewsNode> parentNode() const { return m_parentNode.lock(); }
    void setParentNode(const std::shared_ptr<F2NewsNode>& parent) { m_parentNode = parent; }

    // Held weakly, each once; told the last added first.
    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObject(observer); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObject(observer); }

    virtual bool isEqualToNode(const F2NewsNode& other) const;
    // Groups add no level; a refresh descends into groups only.
    virtual bool isGroup() const { return false; }
    virtual bool isTemporary() const { return false; }
    // The list id of an article-list node.
    virtual const platform::Value* articleListIdOrNull() const { return nullptr; }

    std::shared_ptr<F2NewsNode> appendChild(const std::shared_ptr<F2NewsNode>& node, bool notify = true);
    // The child that ends up in the tree: the node, or an equal child already there.
    std::shared_ptr<F2NewsNode> prependChild(const std::shared_ptr<F2NewsNode>& node);
    std::shared_ptr<F2NewsNode> removeChildNode(const std::shared_ptr<F2NewsNode>& node, bool notify = true);
    void removeAllChildNodes(bool notify = true);
    // Keeps the nodes screens hold: an equal old child takes the new one's children.
    void replaceChildNodesWith(const std::vector<std::shared_ptr<F2NewsNode>>& nodes);
    static std::size_t indexOfChildNode(const F2NewsNode& node, const std::vector<std::shared_ptr<F2NewsNode>>& nodes);

    void scheduleNotifyDidUpdate();
    void notifyDidUpdate();
    void refresh(bool forced);

    std::shared_ptr<F2NewsNode> rootNode();
    unsigned depth() const;
    std::vector<std::shared_ptr<F2NewsNode>> allChildNodesIgnoringTempNodes(bool ignoreTemp) const;
    // From the receiver's equal to `node` (inclusive), following `node`'s parents; none when the
    // receiver is not among them.
    std::optional<std::vector<std::shared_ptr<F2NewsNode>>> pathToNode(const std::shared_ptr<F2NewsNode>& node);
    // The shallowest article-list node with that id (the later child among equally deep ones).
    std::shared_ptr<F2NewsNode> articleListNodeWithId(const platform::Value& articleListId);

    std::string description() const override;

protected:
    std::shared_ptr<F2NewsNode> self() { return std::static_pointer_cast<F2NewsNode>(shared_from_this()); }

private:
    std::optional<std::string> m_title;
    std::vector<std::shared_ptr<F2NewsNode>> m_childNodes;
    std::weak_ptr<F2NewsNode> m_parentNode;
    F2WeakList m_observers;
};

// A heading that groups its children on its own level.
class F2NewsNodeGroup : public F2NewsNode {
public:
    static std::shared_ptr<F2NewsNodeGroup> nodeWithTitle(std::optional<std::string> title) {
        return std::make_shared<F2NewsNodeGroup>(std::move(title));
    }
    using F2NewsNode::F2NewsNode;
    bool isGroup() const override { return true; }
};

// A leaf that opens a headline list; equal to another article-list node with the same list id.
class F2NewsNodeArticleList : public F2NewsNode {
public:
    static std::shared_ptr<F2NewsNodeArticleList> nodeWithTitle(std::optional<std::string> title, platform::Value articleListId) {
        return std::make_shared<F2NewsNodeArticleList>(std::move(title), std::move(articleListId));
    }
    F2NewsNodeArticleList(std::optional<std::string> title, platform::Value articleListId)
        : F2NewsNode(std::move(title)), m_articleListId(std::move(articleListId)) {}
    const platform::Value& articleListId() const { return m_articleListId; }
    const platform::Value* articleListIdOrNull() const override { return &m_articleListId; }
    bool isEqualToNode(const F2NewsNode& other) const override;

private:
    platform::Value m_articleListId;
};

// A temporary article-list node, left out of the listing that ignores them.
class F2NewsNodeTmp : public F2NewsNodeArticleList {
public:
    static std::shared_ptr<F2NewsNodeTmp> nodeWithTitle(std::optional<std::string> title, platform::Value articleListId) {
        return std::make_shared<F2NewsNodeTmp>(std::move(title), std::move(articleListId));
    }
    using F2NewsNodeArticleList::F2NewsNodeArticleList;
    bool isTemporary() const override { return true; }
};

// The recently read list: also equal to a node of the generic RECENT id.
class F2NewsNodeRecentlyRead : public F2NewsNodeArticleList {
public:
    static std::shared_ptr<F2NewsNodeRecentlyRead> nodeWithTitle(std::optional<std::string> title, platform::Value articleListId) {
        return std::make_shared<F2NewsNodeRecentlyRead>(std::move(title), std::move(articleListId));
    }
    using F2NewsNodeArticleList::F2NewsNodeArticleList;
    bool isEqualToNode(const F2NewsNode& other) const override;
};

// A node whose children load on demand: 0 ready, 1 loading (the screen shows `loadingMessage`),
// 2 empty (`emptyMessage`); none means the screen's default text.
class F2NewsNodeWithState : public F2NewsNode {
public:
    static std::shared_ptr<F2NewsNodeWithState> nodeWithTitle(std::optional<std::string> title) {
        return std::make_shared<F2NewsNodeWithState>(std::move(title));
    }
    using F2NewsNode::F2NewsNode;
    unsigned state() const { return m_state; }
    // Schedules an update when the value changes.
    void setState(unsigned state);
    const std::optional<std::string>& loadingMessage() const { return m_loadingMessage; }
    void setLoadingMessage(std::optional<std::string> v) { m_loadingMessage = std::move(v); }
    const std::optional<std::string>& emptyMessage() const { return m_emptyMessage; }
    void setEmptyMessage(std::optional<std::string> v) { m_emptyMessage = std::move(v); }

private:
    unsigned m_state = 0;
    std::optional<std::string> m_loadingMessage;
    std::optional<std::string> m_emptyMessage;
};
