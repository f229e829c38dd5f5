/*
 * Keeps a two-level branch of the browse tree, sources and the ticker lists under them, in step
 * with an observable core that fetches both. A request either fills a node from data already held,
 * or marks it as loading and asks the core, whose answer arrives later through the observer
 * callbacks. The success and failure callbacks share the same update methods, which replace the
 * children and settle the node's state, so a failure also ends the loading display. The model
 * observes its own nodes as well and renews those subscriptions when children change. Instances
 * have to come from create, because observers are registered through a shared pointer.
 */
#include "src/news/Model/NewsNodes/F2NewsTickerListModel.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleLazyCore.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/F2NewsAppConstants.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<F2NewsTickerListModel> F2NewsTickerListModel::create(std::shared_ptr<PrambleLazyCoreWithObservers> core,
                                                                     std::weak_ptr<TarvoTransport> transport,
                                                                     std::shared_ptr<F2KeyValueStore> keyValueStore) {
    auto model = std::make_shared<F2NewsTickerListModel>(std::move(core), std::move(transport), std::move(keyValueStore));
    if (model->m_prambleCore) model->m_prambleCore->addObserver(model);
    model->m_tickerListNode->addObserver(model);
    // Captured weakly because the model owns the retry helper; a strong capture would keep both
    // alive for ever.
    model->m_retry->setReload([weak = std::weak_ptr<F2NewsTickerListModel>(model)] {
        if (auto self = weak.lock()) self->transportDidConnect();
    });
    model->startObservingConnectivity();
    // Comes last, so that the observers are in place should the core answer at once.
    model->requestData();
    return model;
}

F2NewsTickerListModel::F2NewsTickerListModel(std::shared_ptr<PrambleLazyCoreWithObservers> core, std::weak_ptr<TarvoTransport> transport,
                                             std::shared_ptr<F2KeyValueStore> keyValueStore)
    : m_tickerListNode(F2NewsPrambleItemNode::nodeWithTitle(std::string(name()), F2PrambleItem::itemWithName("Ticker Lists", "tickerlists"))),
      m_prambleCore(std::move(core)),
      m_keyValueStore(std::move(keyValueStore)),
      m_retry(F2NewsTransportStartRetry::create(std::move(transport), F2NewsTransportStartRetry::When::Always)) {}

// The core, the nodes and the transport hold their observers weakly: a model that goes drops out.
F2NewsTickerListModel::~F2NewsTickerListModel() = default;

void F2NewsTickerListModel::requestDataForNode(F2NewsNode& node, bool cached) {
    // The root is recognised by identity, while sources go through nodeIsASourceNode, whose
    // dynamic_cast makes the static_cast below valid. Other nodes, such as the ticker lists
    // themselves, are ignored.
    if (&node == m_tickerListNode.get()) requestSourcesCached(cached);
    else if (nodeIsASourceNode(node)) requestHeadersForNode(static_cast<F2NewsPrambleItemNode&>(node), cached);
}

void F2NewsTickerListModel::requestSourcesCached(bool cached) {
    if (!m_prambleCore) return;
    if (cached && m_prambleCore->hasSources()) {
        // Sources already shown are left alone, since a rebuild would replace nodes that screens
        // may hold. The tree is filled here just when it is still empty.
        if (m_tickerListNode->childNodes().empty()) updateSourcesWithPrambleItems(m_prambleCore->sourcesAsPrambleItemsFilteringEmptySources(false));
        return;
    }
    // State 1 is set before the core is asked, so an answer that came back during the call would
    // not be overwritten by it.
    m_tickerListNode->setState(1);
    m_prambleCore->refreshSources(cached);
}

void F2NewsTickerListModel::requestHeadersForNode(F2NewsPrambleItemNode& node, bool cached) {
    if (!m_prambleCore || !node.prambleItem()) return;
    const auto& held = node.prambleItem()->childItems();
    // An empty held list does not count as cached data: even a cached request then goes on to the
    // core.
    if (!held.empty() && cached) {
        if (node.childNodes().empty())
            updateHeaderPrambleItems(held, std::static_pointer_cast<F2NewsPrambleItemNode>(node.shared_from_this()));
        return;
    }
    node.setState(1);
    m_prambleCore->refreshHeadersForSource(node.prambleItem()->code().value_or(""), cached);
}

bool F2NewsTickerListModel::nodeIsASourceNode(const F2NewsNode& node) const {
    const auto* item = dynamic_cast<const F2NewsPrambleItemNode*>(&node);
    if (!item || !item->isSourceNode()) return false;
    for (const auto& child : m_tickerListNode->childNodes())
        if (node.isEqualToNode(*child)) return true;
    return false;
}

void F2NewsTickerListModel::observeChildNodesOfNode(F2NewsNode& node) {
    for (const auto& child : node.childNodes()) child->addObserver(shared_from_this());
}

void F2NewsTickerListModel::stopObservingChildNodesOfNode(F2NewsNode& node) {
    for (const auto& child : node.childNodes()) child->removeObserver(this);
}

void F2NewsTickerListModel::updateSourcesWithPrambleItems(const std::vector<std::shared_ptr<F2PrambleItem>>& sources) {
    // Must run before the children are removed, as it walks the current child list. Otherwise a
    // screen that still holds a dropped source could trigger requests through it.
    stopObservingChildNodesOfNode(*m_tickerListNode);
    m_tickerListNode->removeAllChildNodes(true);
    // A fresh root item collects just the sources of this update, and lookupNameForPrambleItemCode
    // searches it. Unlike the lists under a source, the source nodes are made anew each time.
    auto rootItem = F2PrambleItem::itemWithName("Ticker List", "tickerlist");
    m_tickerListNode->setPrambleItem(rootItem);
    for (const auto& source : sources) {
        if (!source) continue;
        rootItem->addChildItem(source);
        m_tickerListNode->appendChild(std::make_shared<F2NewsSourcePrambleItemNode>(source->name(), source), true);
    }
    // The address passed is never null here, so an empty vector leads to the empty state, just as
    // a missing one does for headers.
    updateNodeState(*m_tickerListNode, &sources);
    observeChildNodesOfNode(*m_tickerListNode);
}

std::shared_ptr<F2NewsPrambleItemNode> F2NewsTickerListModel::sourceNodeForSourceCode(const std::string& code) const {
    for (const auto& child : m_tickerListNode->childNodes()) {
        auto node = std::dynamic_pointer_cast<F2NewsPrambleItemNode>(child);
        if (node && node->prambleItem() && node->prambleItem()->code() == code) return node;
    }
    return nullptr;
}

void F2NewsTickerListModel::updateHeaderPrambleItems(const std::optional<std::vector<std::shared_ptr<F2PrambleItem>>>& items,
                                                     const std::string& code) {
    updateHeaderPrambleItems(items, sourceNodeForSourceCode(code));
}

void F2NewsTickerListModel::updateHeaderPrambleItems(const std::optional<std::vector<std::shared_ptr<F2PrambleItem>>>& items,
                                                     const std::shared_ptr<F2NewsPrambleItemNode>& node) {
    const std::string sortCode = F2NewsAppConstants::defaultTiclSort(m_keyValueStore);
    // A reply may arrive for a source that has since left the tree; the look-up by code then gives
    // null and the reply is dropped.
    if (!node) return;
    const auto lists = items.value_or(std::vector<std::shared_ptr<F2PrambleItem>>{});
    // The source keeps its name and code; its lists are the ones just received.
    const auto& old = node->prambleItem();
    auto item = F2PrambleItem::itemWithName(old ? old->name() : node->title(), old ? old->code() : std::nullopt);
    for (const auto& list : lists)
        if (list) item->addChildItem(list);
    // Set only now, because the new item takes its name and code from the one it replaces. The
    // code must survive, as sourceNodeForSourceCode finds the node by it when the next reply
    // comes.
    node->setPrambleItem(item);
    stopObservingChildNodesOfNode(*node);
    // Lists with an equal id keep their node, so an open screen stays attached. Unsubscribing
    // before and subscribing after covers both the lists that drop out and those that are new.
    node->replaceChildNodesWith(childHeaderNodesForPrambleItems(lists, sortCode));
    observeChildNodesOfNode(*node);
    updateNodeState(*node, items ? &*items : nullptr);
}

// Makes one node per non-null item, in the given order. The list id is derived from search
// parameters holding the ticker list and the sort, so opening such a node amounts to a news search
// on that list.
std::vector<std::shared_ptr<F2NewsNode>> F2NewsTickerListModel::childHeaderNodesForPrambleItems(
    const std::vector<std::shared_ptr<F2PrambleItem>>& items, const std::string& sortCode) {
    std::vector<std::shared_ptr<F2NewsNode>> nodes;
    for (const auto& item : items) {
        if (!item) continue;
        auto parameters = F2NewsSearchParameters::create();
        parameters->setTickerList(item);
        parameters->setSort(F2ListItem::itemWithName(std::string("Default"), sortCode));
        nodes.push_back(F2NewsNodeArticleList::nodeWithTitle(item->name(),
                                                             F2NewsArticleListId::F2ArticleListIdForNewsSearchParameters(parameters.get())));
    }
    return nodes;
}

void F2NewsTickerListModel::updateNodeState(F2NewsNodeWithState& node, const std::vector<std::shared_ptr<F2PrambleItem>>* items) {
    if (items && !items->empty()) {
        node.setState(0);
        return;
    }
    // The message goes in before the state because setState is what schedules the update;
    // setEmptyMessage alone tells no observer.
    node.setEmptyMessage(std::string(kNoTickerListsMessage));
    node.setState(2);
}

std::optional<std::string> F2NewsTickerListModel::lookupNameForPrambleItemCode(const std::string& code) const {
    // Two passes are needed because updateHeaderPrambleItems gives a source node a new item
    // without touching the root's. This pass covers the lists that came with the sources, the next
    // one those received later. If both know the code, the root's name wins.
    if (const auto& root = m_tickerListNode->prambleItem())
        for (const auto& source : root->childItems())
            for (const auto& list : source->childItems())
                if (list->code() == code) return list->name();
    for (const auto& child : m_tickerListNode->childNodes()) {
        auto node = std::dynamic_pointer_cast<F2NewsPrambleItemNode>(child);
        if (!node || !node->prambleItem()) continue;
        for (const auto& list : node->prambleItem()->childItems())
            if (list->code() == code) return list->name();
    }
    return std::nullopt;
}

void F2NewsTickerListModel::prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool) {
    updateSourcesWithPrambleItems(core.sourcesAsPrambleItemsFilteringEmptySources(false));
}

void F2NewsTickerListModel::prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool) {
    updateHeaderPrambleItems(core.headersForSourceAsPrambleItems(source), source);
}

void F2NewsTickerListModel::prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) {
    // Rebuilding from the sources still held also moves the branch out of the loading state that
    // requestSourcesCached had set.
    if (core.hasSources()) {
        updateSourcesWithPrambleItems(core.sourcesAsPrambleItemsFilteringEmptySources(false));
        return;
    }
    // Nothing held: the branch says so instead of loading for ever; the next transport start or
    // screen refresh asks again.
    if (m_tickerListNode->childNodes().empty()) {
        m_tickerListNode->setEmptyMessage(std::string(kNoSourcesMessage));
        m_tickerListNode->setState(2);
    } else {
        // The core holds no sources but the tree still shows some: they stay visible and just the
        // loading state is ended.
        m_tickerListNode->setState(0);
    }
}

void F2NewsTickerListModel::prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) {
    if (core.hasHeadersForSource(source)) updateHeaderPrambleItems(core.headersForSourceAsPrambleItems(source), source);
    else updateHeaderPrambleItems(std::nullopt, source);
}

