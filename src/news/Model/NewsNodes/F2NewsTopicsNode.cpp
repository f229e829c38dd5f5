/*
 * Turns the news service's top categories into a tree of browse nodes and builds the larger news
 * tree that such a branch hangs in. A load passes from startCategoryUpdate to the provider, and a
 * successful answer rebuilds the children, while an error goes to the retry object, which calls
 * startCategoryUpdate again at a later transport start. Rebuilding matches the new categories
 * against the previous children, so a node that screens may hold survives a reload when its
 * category is still there.
 */
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<F2NewsTopicsNode> F2NewsTopicsNode::create(std::weak_ptr<F2NewsProvider> provider,
                                                           std::weak_ptr<TarvoTransport> transport) {
    auto node = std::make_shared<F2NewsTopicsNode>(std::move(provider), std::move(transport));
    // The node owns the retry and the retry keeps this function, so a strong capture would form a
    // cycle and neither would ever be freed.
    node->m_retry->setReload([weak = std::weak_ptr<F2NewsTopicsNode>(node)] {
        if (auto self = weak.lock()) self->startCategoryUpdate(true);
    });
    parentNodeReplaceChildrenWithCategories(*node, {});
    // The first load starts here and not in the constructor because startCategoryUpdate calls
    // shared_from_this, which needs a shared_ptr to own the node already.
    node->startCategoryUpdate(true);
    return node;
}

F2NewsTopicsNode::F2NewsTopicsNode(std::weak_ptr<F2NewsProvider> provider, std::weak_ptr<TarvoTransport> transport)
    : F2NewsNode(std::string(name())), m_provider(std::move(provider)), m_retry(F2NewsTransportStartRetry::create(std::move(transport))) {}

F2NewsTopicsNode::~F2NewsTopicsNode() = default;

void F2NewsTopicsNode::startCategoryUpdate(bool cached) {
    if (m_refreshTask && m_refreshTask->isPending()) return;
    // Clearing the held error first means a transport start reloads again only if this new load
    // fails as well.
    m_retry->loadStarted();
    auto provider = m_provider.lock();
    if (!provider) return;
    std::weak_ptr<F2NewsTopicsNode> weak = std::static_pointer_cast<F2NewsTopicsNode>(shared_from_this());
    // The third argument is the inverse of `cached`: startCategoryUpdate(true) passes false here.
    m_refreshTask = provider->getTopCategoriesWithAllowSelectableParentNodes(
        true, false, !cached,
        [weak](const std::optional<std::vector<F2NewsTopCategory>>& categories, bool, platform::Date) {
            // An absent list counts as an empty one, so the existing children are removed in that
            // case too. An error leaves them in place.
            if (auto self = weak.lock()) parentNodeReplaceChildrenWithCategories(*self, categories.value_or(std::vector<F2NewsTopCategory>{}));
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->m_retry->loadFailed(error);
        });
}


// Nodes without a list id are passed over, and the first match in child order wins.
std::shared_ptr<F2NewsNode> F2NewsTopicsNode::nodeWithListId(const platform::Value& listId,
                                                             const std::vector<std::shared_ptr<F2NewsNode>>& nodes) {
    for (const auto& node : nodes)
        if (node && node->articleListIdOrNull() && *node->articleListIdOrNull() == listId) return node;
    return nullptr;
}

std::shared_ptr<F2NewsNode> F2NewsTopicsNode::nodeWithTitle(const std::optional<std::string>& title,
                                                            const std::vector<std::shared_ptr<F2NewsNode>>& nodes) {
    // Untitled is no title to match: an untitled category must not take over an old untitled node.
    if (!title) return nullptr;
    for (const auto& node : nodes)
        if (node && node->title() == title) return node;
    return nullptr;
}

void F2NewsTopicsNode::parentNodeReplaceChildrenWithCategories(F2NewsNode& parent, const std::vector<F2NewsTopCategory>& categories) {
    // This must be a copy taken before the removal: it keeps the old nodes alive and searchable
    // while the parent is emptied. With old ids A, B and new categories B, separator, C, the B
    // node is reused, C is made new and A is dropped.
    const auto old = parent.childNodes();
    parent.removeAllChildNodes(true);
    for (const auto& category : categories) {
        if (category.isSeparator) continue;
        std::shared_ptr<F2NewsNode> node;
        // An empty symbol is treated like a missing one, so such a category becomes a plain node
        // matched by title.
        if (category.symbol && !category.symbol->empty()) {
            const auto id = F2NewsArticleListId::F2ArticleListIdForTopCategory(*category.symbol);
            node = nodeWithListId(id, old);
            // The id identifies the node, so its title may have changed since the last load and is
            // set again. In the title branch below the title is the key and already agrees.
            if (node) node->setTitle(category.title);
            else node = F2NewsNodeArticleList::nodeWithTitle(category.title, id);
        } else {
            node = nodeWithTitle(category.title, old);
            if (!node) node = F2NewsNode::nodeWithTitle(category.title);
        }
        // Appending in category order gives the children the service's order, whatever their order
        // was before.
        parent.appendChild(node, true);
        // The recursion sees the reused node's own children as the old ones, so matching stays
        // within one level of one branch.
        if (category.childCategories && !category.childCategories->empty())
            parentNodeReplaceChildrenWithCategories(*node, *category.childCategories);
    }
}

std::shared_ptr<F2NewsNode> F2NewsTaxonomy(const std::shared_ptr<F2NewsNode>& topicsNode, const std::shared_ptr<F2NewsNode>& myNewsNode,
                                           const std::shared_ptr<F2NewsNode>& savedSearchesNode,
                                           const std::shared_ptr<F2NewsNode>& terminalSavedSearchesNode,
                                           const std::shared_ptr<F2NewsNode>& wwNode, const std::shared_ptr<F2NewsNode>& nseNode,
                                           const std::shared_ptr<F2NewsNode>& mostReadNode, bool isPad) {
    auto root = F2NewsNode::nodeWithTitle(std::string("News"));
    // With isPad false, nseNode is left out even when given, and "Browse" becomes the first child.
    if (isPad && nseNode) root->appendChild(nseNode);
    auto browse = F2NewsNodeGroup::nodeWithTitle(std::string("Browse"));
    root->appendChild(browse);
    // The order of this list is the display order within the group. The cast gives the elements
    // one common type, which the braced list needs. The Velotake node is made anew on each call,
    // while the others are the caller's own nodes.
    for (const auto& node : {wwNode, mostReadNode,
                             std::static_pointer_cast<F2NewsNode>(F2NewsNodeArticleList::nodeWithTitle(
                                 std::string("Velotake"), F2NewsArticleListId::F2NewsVelotakeArticleListId())),
                             topicsNode}) {
        if (node) browse->appendChild(node);
    }
    for (const auto& node : {myNewsNode, savedSearchesNode, terminalSavedSearchesNode})
        if (node) root->appendChild(node);
    return root;
}
