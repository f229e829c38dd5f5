#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "src/news/Model/NewsEntities/F2NewsTopCategory.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTransportStartRetry.h"

class F2AsyncTask;
class F2NewsProvider;
class TarvoTransport;

// "Topics": one node per top category of the service, loaded when made (cached data allowed
// afterwards) and, after a failed load, again when the transport next starts running. Its own
// refresh loads nothing.
class F2NewsTopicsNode : public F2NewsNode {
public:
    static std::shared_ptr<F2NewsTopicsNode> create(std::weak_ptr<F2NewsProvider> provider, std::weak_ptr<TarvoTransport> transport);
    F2NewsTopicsNode(std::weak_ptr<F2NewsProvider> provider, std::weak_ptr<TarvoTransport> transport);
    ~F2NewsTopicsNode() override;

    static const char* name() { return "Topics"; }

    // Nothing while a load is under way.
    void startCategoryUpdate(bool cached);
    // The retry after a failed load (F2NewsTransportStartRetry).
    void transportDidConnect() { m_retry->transportDidConnect(); }
    void runningStateDidStart() { m_retry->runningStateDidStart(); }
    void startObservingConnectivity() { m_retry->startObservingConnectivity(); }
    void stopObservingConnectivity() { m_retry->stopObservingConnectivity(); }

    const std::optional<platform::Error>& downloadError() const { return m_retry->downloadError(); }
    bool isObservingConnectivity() const { return m_retry->isObservingConnectivity(); }

    // Rebuilds `parent`'s children from the categories, reusing the old nodes of the same list id
    // (categories with a symbol) or title (without); separators are left out.
    static void parentNodeReplaceChildrenWithCategories(F2NewsNode& parent, const std::vector<F2NewsTopCategory>& categories);
    static std::shared_ptr<F2NewsNode> nodeWithListId(const platform::Value& listId, const std::vector<std::shared_ptr<F2NewsNode>>& nodes);
    static std::shared_ptr<F2NewsNode> nodeWithTitle(const std::optional<std::string>& title,
                                                     const std::vector<std::shared_ptr<F2NewsNode>>& nodes);

private:
    std::weak_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2NewsTransportStartRetry> m_retry;
};

// The news browse tree: "News" with (on a tablet) the news search node, the "Browse" group
// (Worldwide, Most Read, Velotake, Topics), My News and the two saved-search groups. Nodes given
// as none are left out.
std::shared_ptr<F2NewsNode> F2NewsTaxonomy(const std::shared_ptr<F2NewsNode>& topicsNode, const std::shared_ptr<F2NewsNode>& myNewsNode,
                                           const std::shared_ptr<F2NewsNode>& savedSearchesNode,
                                           const std::shared_ptr<F2NewsNode>& terminalSavedSearchesNode,
                                           const std::shared_ptr<F2NewsNode>& wwNode, const std::shared_ptr<F2NewsNode>& nseNode,
                                           const std::shared_ptr<F2NewsNode>& mostReadNode, bool isPad);
