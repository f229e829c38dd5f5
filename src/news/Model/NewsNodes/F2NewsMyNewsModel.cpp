/*
 * Builds and maintains one group node of the browse tree from fixed entries, fetched pages and the
 * branch of the ticker list model. A load goes through the provider: success stores the headers
 * and rebuilds the children, failure hands the error to the retry helper, whose reload closure
 * starts a load again. Refreshes of the group node arrive as observer calls and lead to the same
 * load. Instances have to come from create, since registering as observer and the load's callbacks
 * need an owning shared pointer.
 */
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsNodes/F2NewsTickerListModel.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

platform::Value typedListId(const char* type) { return platform::Value::dictionary({{"articleListType", type}}); }

}  // namespace

std::shared_ptr<F2NewsMyNewsModel> F2NewsMyNewsModel::create(std::shared_ptr<F2NewsTickerListModel> tickerListModel,
                                                             std::weak_ptr<F2NewsProvider> provider, std::weak_ptr<TarvoTransport> transport) {
    auto model = std::make_shared<F2NewsMyNewsModel>(std::move(tickerListModel), std::move(provider), std::move(transport));
    model->m_myNewsNode->addObserver(model);
    // The model owns the retry helper, so a strong capture here would form a cycle and neither
    // would be freed.
    model->m_retry->setReload([weak = std::weak_ptr<F2NewsMyNewsModel>(model)] {
        if (auto self = weak.lock()) self->loadPageGroup(true);
    });
    // Fills in the fixed entries before any reply, so the group is usable while its pages load and
    // also if that load fails.
    model->replaceNodeChildrenWithPages();
    model->loadPageGroup(true);
    return model;
}

F2NewsMyNewsModel::F2NewsMyNewsModel(std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::weak_ptr<F2NewsProvider> provider,
                                     std::weak_ptr<TarvoTransport> transport)
    : m_myNewsNode(F2NewsNodeGroup::nodeWithTitle(std::string(name()))),
      m_tickerListModel(std::move(tickerListModel)),
      m_provider(std::move(provider)),
      m_retry(F2NewsTransportStartRetry::create(std::move(transport))) {}

// The node and the transport hold their observers weakly.
F2NewsMyNewsModel::~F2NewsMyNewsModel() = default;

std::shared_ptr<F2NewsNode> F2NewsMyNewsModel::nodeWithListId(const platform::Value& listId,
                                                              const std::vector<std::shared_ptr<F2NewsNode>>& nodes) {
    // The untitled probe exists just to carry the id into the comparison. The question is put to
    // the node and not to the probe, so that the recently-read override, which accepts a second
    // id, takes part.
    const F2NewsNodeArticleList probe(std::nullopt, listId);
    for (const auto& node : nodes)
        if (node && node->articleListIdOrNull() && node->isEqualToNode(probe)) return node;
    return nullptr;
}

void F2NewsMyNewsModel::replaceNodeChildrenWithPages() {
    // Has to be a copy: childNodes returns a reference to the list that the next call empties, and
    // the copy also keeps the nodes alive until they are reused.
    const auto old = m_myNewsNode->childNodes();
    m_myNewsNode->removeAllChildNodes(true);
    const auto reuseOr = [&](const platform::Value& id, auto make) -> std::shared_ptr<F2NewsNode> {
        if (auto node = nodeWithListId(id, old)) return node;
        return make(id);
    };
    const auto plain = [](const char* title) {
        return [title](const platform::Value& id) -> std::shared_ptr<F2NewsNode> {
            return F2NewsNodeArticleList::nodeWithTitle(std::string(title), id);
        };
    };
    m_myMobileNewsNode = reuseOr(typedListId(F2NewsArticleListId::F2NewsArticleListIdMyMobileNewsType), plain("De Ruzaru Ruzi"));
    m_myNewsNode->appendChild(m_myMobileNewsNode, true);
    if (m_pageHeaders) {
        for (const auto& header : *m_pageHeaders) {
            const auto id = header.articleListId();
            auto node = nodeWithListId(id, old);
            // setTitle schedules no update of its own; the append below does, so a page renamed on
            // the service shows its new title on the same node.
            if (node) node->setTitle(header.title);
            else node = F2NewsNodeArticleList::nodeWithTitle(header.title, id);
            m_myNewsNode->appendChild(node, true);
        }
    }
    m_myNewsNode->appendChild(reuseOr(typedListId(F2NewsArticleListId::F2NewsArticleListIdBookmarksType), plain("Bookmarks")), true);
    m_myNewsNode->appendChild(reuseOr(typedListId(F2NewsArticleListId::F2NewsArticleListIdRecentType),
                                      [](const platform::Value& id) -> std::shared_ptr<F2NewsNode> {
                                          return F2NewsNodeRecentlyRead::nodeWithTitle(std::string("Recently Read"), id);
                                      }),
                              true);
    m_myNewsNode->appendChild(
        reuseOr(F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("MIS")), plain("Missed")), true);
    // This node belongs to the ticker list model and is put back as it is, with its children and
    // state, so it needs no search among the old nodes.
    if (m_tickerListModel && m_tickerListModel->tickerListNode()) m_myNewsNode->appendChild(m_tickerListModel->tickerListNode(), true);
}

bool F2NewsMyNewsModel::isLoading() const { return m_refreshTask && m_refreshTask->isPending(); }

void F2NewsMyNewsModel::loadPageGroup(bool cached) {
    // One load at a time: a forced refresh that arrives during a cached load is dropped, not
    // queued.
    if (isLoading()) return;
    m_retry->loadStarted();
    auto provider = m_provider.lock();
    if (!provider) return;
    // Both callbacks hold the model weakly, so a pending request neither prolongs its life nor
    // touches it once it is gone.
    std::weak_ptr<F2NewsMyNewsModel> weak = std::static_pointer_cast<F2NewsMyNewsModel>(shared_from_this());
    m_refreshTask = provider->getPageForGroup(
        kPageGroup, !cached, true,
        [weak](const std::optional<std::string>&, const std::vector<F2NewsPageHeader>& pageHeaders, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            // The headers must be stored before the rebuild, which reads them from the member. A
            // failed load leaves them alone, so pages from an earlier success stay in the tree.
            self->m_pageHeaders = pageHeaders;
            self->replaceNodeChildrenWithPages();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->m_retry->loadFailed(error);
        });
}

