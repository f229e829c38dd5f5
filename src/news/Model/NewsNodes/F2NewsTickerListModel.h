#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/dataservices/Pramble/PrambleLazyCoreDelegate.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTransportStartRetry.h"

class F2KeyValueStore;
class F2PrambleItem;
class PrambleLazyCoreWithObservers;
class TarvoTransport;

// A node standing for a list-service item: the "Ticker Lists" root, or (the subclass) a source.
class F2NewsPrambleItemNode : public F2NewsNodeWithState {
public:
    static std::shared_ptr<F2NewsPrambleItemNode> nodeWithTitle(std::optional<std::string> title, std::shared_ptr<F2PrambleItem> item) {
        return std::make_shared<F2NewsPrambleItemNode>(std::move(title), std::move(item));
    }
    F2NewsPrambleItemNode(std::optional<std::string> title, std::shared_ptr<F2PrambleItem> item)
        : F2NewsNodeWithState(std::move(title)), m_prambleItem(std::move(item)) {}
    const std::shared_ptr<F2PrambleItem>& prambleItem() const { return m_prambleItem; }
    void setPrambleItem(std::shared_ptr<F2PrambleItem> item) { m_prambleItem = std::move(item); }
    virtual bool isSourceNode() const { return false; }

private:
    std::shared_ptr<F2PrambleItem> m_prambleItem;
};

// One source of ticker lists; its children, one article-list node per ticker list, are built when
// a screen opens it.
class F2NewsSourcePrambleItemNode : public F2NewsPrambleItemNode {
public:
    using F2NewsPrambleItemNode::F2NewsPrambleItemNode;
    bool isSourceNode() const override { return true; }
};

// The "Ticker Lists" branch of My News: the news search's ticker lists grouped by source, from the
// list service. Sources load at creation and whenever the transport starts running; a source's
// lists when a screen opens or refreshes it. Main thread.
class F2NewsTickerListModel : public platform::Object,
                              public F2NewsNodeObserver,
                              public PrambleLazyCoreDelegate {
public:
    // `core` is the news search application's list core; the sort of a ticker list's search is the
    // stored default (`defaultTiclSort` of `keyValueStore`).
    static std::shared_ptr<F2NewsTickerListModel> create(std::shared_ptr<PrambleLazyCoreWithObservers> core,
                                                         std::weak_ptr<TarvoTransport> transport,
                                                         std::shared_ptr<F2KeyValueStore> keyValueStore);
    F2NewsTickerListModel(std::shared_ptr<PrambleLazyCoreWithObservers> core, std::weak_ptr<TarvoTransport> transport,
                          std::shared_ptr<F2KeyValueStore> keyValueStore);
    ~F2NewsTickerListModel() override;

    static const char* name() { return "Ticker Lists"; }
    static constexpr const char* kNoTickerListsMessage = "No further ticker lists found";
    static constexpr const char* kNoSourcesMessage = "Could not retrieve ticker list sources";

    const std::shared_ptr<F2NewsPrambleItemNode>& tickerListNode() const { return m_tickerListNode; }
    const std::shared_ptr<PrambleLazyCoreWithObservers>& prambleCore() const { return m_prambleCore; }

    void requestData() { requestDataCached(true); }
    void requestDataCached(bool cached) { requestSourcesCached(cached); }
    void requestDataForNode(F2NewsNode& node, bool cached);
    void requestSourcesCached(bool cached);
    void requestHeadersForNode(F2NewsPrambleItemNode& node, bool cached);

    bool nodeIsASourceNode(const F2NewsNode& node) const;
    void updateSourcesWithPrambleItems(const std::vector<std::shared_ptr<F2PrambleItem>>& sources);
    std::shared_ptr<F2NewsPrambleItemNode> sourceNodeForSourceCode(const std::string& code) const;
    void updateHeaderPrambleItems(const std::optional<std::vector<std::shared_ptr<F2PrambleItem>>>& items, const std::string& code);
    void updateHeaderPrambleItems(const std::optional<std::vector<std::shared_ptr<F2PrambleItem>>>& items,
                                  const std::shared_ptr<F2NewsPrambleItemNode>& node);
    static std::vector<std::shared_ptr<F2NewsNode>> childHeaderNodesForPrambleItems(const std::vector<std::shared_ptr<F2PrambleItem>>& items,
                                                                                    const std::string& sortCode);
    static void updateNodeState(F2NewsNodeWithState& node, const std::vector<std::shared_ptr<F2PrambleItem>>* items);
    // The name of a ticker list whose source's lists are held; none for a source's own code.
    std::optional<std::string> lookupNameForPrambleItemCode(const std::string& code) const;

    void nodeDidUpdate(F2NewsNode&) override {}
    void nodeWillRefresh(F2NewsNode& node) override { requestDataForNode(node, true); }
    void nodeWillRefreshForced(F2NewsNode& node) override { requestDataForNode(node, false); }

    void prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) override;
    void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool allowCached) override;
    void prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) override;
    void prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) override;

    // Every transport start asks for the sources again (F2NewsTransportStartRetry, Always).
    void transportDidConnect() { requestData(); }
    void runningStateDidStart() { m_retry->runningStateDidStart(); }
    void startObservingConnectivity() { m_retry->startObservingConnectivity(); }
    void stopObservingConnectivity() { m_retry->stopObservingConnectivity(); }
    bool isObservingConnectivity() const { return m_retry->isObservingConnectivity(); }

private:
    void observeChildNodesOfNode(F2NewsNode& node);
    void stopObservingChildNodesOfNode(F2NewsNode& node);

    std::shared_ptr<F2NewsPrambleItemNode> m_tickerListNode;
    std::shared_ptr<PrambleLazyCoreWithObservers> m_prambleCore;
    std::shared_ptr<F2KeyValueStore> m_keyValueStore;
    std::shared_ptr<F2NewsTransportStartRetry> m_retry;
};
