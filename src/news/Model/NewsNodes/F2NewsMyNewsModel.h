#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/news/Model/NewsEntities/F2NewsPageHeader.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTransportStartRetry.h"

class F2AsyncTask;
class F2NewsProvider;
class F2NewsTickerListModel;
class TarvoTransport;

// The "My News" group: De Ruzaru Ruzi, the user's own pages ("MY_PAGES"), Bookmarks, Recently
// Read, Missed and the Ticker Lists branch. The pages load at creation and when a screen opens or
// refreshes the group; after a failure, again when the transport next starts running. Nodes of
// the same list id are kept across reloads, so screens keep theirs. Main thread.
class F2NewsMyNewsModel : public platform::Object, public F2NewsNodeObserver {
public:
    static std::shared_ptr<F2NewsMyNewsModel> create(std::shared_ptr<F2NewsTickerListModel> tickerListModel,
                                                     std::weak_ptr<F2NewsProvider> provider, std::weak_ptr<TarvoTransport> transport);
    F2NewsMyNewsModel(std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::weak_ptr<F2NewsProvider> provider,
                      std::weak_ptr<TarvoTransport> transport);
    ~F2NewsMyNewsModel() override;

    static const char* name() { return "My News"; }
    static constexpr const char* kPageGroup = "MY_PAGES";

    const std::shared_ptr<F2NewsNode>& myNewsNode() const { return m_myNewsNode; }
    const std::shared_ptr<F2NewsNode>& myMobileNewsNode() const { return m_myMobileNewsNode; }
    const std::optional<std::vector<F2NewsPageHeader>>& pageHeaders() const { return m_pageHeaders; }
    const std::optional<platform::Error>& downloadError() const { return m_retry->downloadError(); }
    const std::shared_ptr<F2NewsTickerListModel>& tickerListModel() const { return m_tickerListModel; }
    bool hasData() const { return m_pageHeaders.has_value(); }
    // A page-group load is under way.
    bool isLoading() const;
    bool isObservingConnectivity() const { return m_retry->isObservingConnectivity(); }

    // Nothing while a load is under way.
    void loadPageGroup(bool cached);
    void replaceNodeChildrenWithPages();
    static std::shared_ptr<F2NewsNode> nodeWithListId(const platform::Value& listId, const std::vector<std::shared_ptr<F2NewsNode>>& nodes);

    void nodeDidUpdate(F2NewsNode&) override {}
    void nodeWillRefresh(F2NewsNode&) override { loadPageGroup(true); }
    void nodeWillRefreshForced(F2NewsNode&) override { loadPageGroup(false); }

    // The retry after a failed load (F2NewsTransportStartRetry).
    void transportDidConnect() { m_retry->transportDidConnect(); }
    void runningStateDidStart() { m_retry->runningStateDidStart(); }
    void startObservingConnectivity() { m_retry->startObservingConnectivity(); }
    void stopObservingConnectivity() { m_retry->stopObservingConnectivity(); }

private:
    std::shared_ptr<F2NewsNode> m_myNewsNode;
    std::shared_ptr<F2NewsNode> m_myMobileNewsNode;
    std::optional<std::vector<F2NewsPageHeader>> m_pageHeaders;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2NewsTickerListModel> m_tickerListModel;
    std::weak_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsTransportStartRetry> m_retry;
};
