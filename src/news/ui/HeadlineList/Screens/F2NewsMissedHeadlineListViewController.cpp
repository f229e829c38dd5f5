/*
 * Fetches the user's missed stories through the news provider and feeds them to the list screen of
 * the base class. A factory picks the tablet or phone class, and both share all the logic here.
 * Each request passes through a fixed sequence: begin, then either list, completion date and
 * success, or failure. The task is kept to block overlapping requests and to be cancelled on
 * destruction.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsMissedHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"

std::shared_ptr<F2NewsMissedHeadlineListViewController> F2NewsMissedHeadlineListViewController::controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                            std::shared_ptr<F2NewsProvider> provider,
                                                            std::shared_ptr<F2NewsNode> node) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsMissedHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(node));
    return std::make_shared<F2NewsMissedHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(node));
}

// The node is copied into the base while the provider is moved, because the body still reads node
// for the title. A missing node, or one without a title, leaves the title unset here.
F2NewsMissedHeadlineListViewController::F2NewsMissedHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
             std::shared_ptr<F2NewsNode> node)
    : F2NewsHeadlineListViewController(userContext, node, std::move(provider)),
      m_newsApp(F2NewsAppAccess::withNewsApp(F2NewsApp::newsAppOfUserContext(userContext))) {
    if (node && node->title()) setTitle(*node->title());
    useDeviceForm();
}

F2NewsMissedHeadlineListViewController::~F2NewsMissedHeadlineListViewController() {
    if (m_refreshTask) m_refreshTask->cancel();
}

// Gives a default-constructed Value when there is no node or the node has no list id, so callers
// get a value and never a null pointer.
platform::Value F2NewsMissedHeadlineListViewController::articleListId() const {
    auto node = this->node();
    const platform::Value* id = node ? node->articleListIdOrNull() : nullptr;
    return id ? *id : platform::Value{};
}

void F2NewsMissedHeadlineListViewController::requestHeadlinesCached(bool cached) {
    (void)cached;
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!newsProvider()) return;
    // Comes after both early returns: begun any sooner, a skipped request would start the
    // refreshing state with no reply to end it.
    didBeginRefreshingList();
    std::weak_ptr<F2NewsMissedHeadlineListViewController> weak = sharedAs<F2NewsMissedHeadlineListViewController>();
    m_refreshTask = newsProvider()->getHeadlineListForMissedForced(
        !cached,
        [weak](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date date, bool) {
            auto self = weak.lock();
            if (!self) return;
            // A null response is shown as an empty list and still counts as a successful refresh.
            auto list = F2NewsArrayHeadlineList::create(response ? response->headlineList : F2NewsHeadlineList::ArticleInfos{});
            // The list is replaced before completion and success are reported, so whatever reacts
            // to those already finds the new stories.
            self->updateHeadlineList(list);
            self->refreshCompleted(date);
            self->didSucceedRefreshingList();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}
