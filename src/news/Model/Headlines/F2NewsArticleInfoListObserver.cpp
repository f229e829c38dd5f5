/*
 * Links the headers of a headline list to row-based observers. Creation subscribes to each header,
 * an update is translated from the story's link to the rows showing it, and destruction
 * unsubscribes.
 */
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"

#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"

std::shared_ptr<F2NewsArticleInfoListObserver> F2NewsArticleInfoListObserver::create(std::shared_ptr<F2NewsHeadlineList> headlineList) {
    auto observer = std::make_shared<F2NewsArticleInfoListObserver>(std::move(headlineList));
    // Subscribing needs a shared pointer to the observer, so it happens here and not in the
    // constructor.
    if (observer->m_headlineList) {
        for (const auto& info : observer->m_headlineList->articleInfoList()) {
            if (info && info->header()) info->header()->addObserver(observer);
        }
    }
    return observer;
}

F2NewsArticleInfoListObserver::F2NewsArticleInfoListObserver(std::shared_ptr<F2NewsHeadlineList> headlineList)
    : m_headlineList(std::move(headlineList)) {}

F2NewsArticleInfoListObserver::~F2NewsArticleInfoListObserver() {
    if (!m_headlineList) return;
    for (const auto& info : m_headlineList->articleInfoList()) {
        // Removal goes by raw pointer, because no shared pointer to this object can be had during
        // destruction.
        if (info && info->header()) info->header()->removeObserver(this);
    }
}

void F2NewsArticleInfoListObserver::storyHeaderDidUpdate(F2NewsStoryHeaderProtocol& header) {
    if (!m_headlineList) return;
    const std::string link = header.link();
    // A copy, so an observer that changes the list while being told cannot invalidate the loop.
    const auto entries = m_headlineList->articleInfoList();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto& info = entries[index];
        // No break after a match: with links A, B, A an update of A reports rows 0 and 2, while
        // indexOfArticle gives 0.
        if (!info || !info->header() || info->header()->link() != link) continue;
        m_observers.performSelector(&F2NewsArticleInfoListObserverProtocol::articleInfoListObserverDidChangeArticle, *this,
                                    info, static_cast<int>(index));
    }
}

int F2NewsArticleInfoListObserver::indexOfArticle(const std::string& suid) const {
    if (!m_headlineList) return -1;
    const auto& entries = m_headlineList->articleInfoList();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index] && entries[index]->header() && entries[index]->header()->link() == suid) return static_cast<int>(index);
    }
    return -1;
}
