#pragma once

#include <memory>

#include "src/news/Model/ArticleList/F2NewsArticleInfoFactory.h"

class F2NewsStoryStateNotifier;
class F2NewsStoryStateStore;

// The article-info factory of the news app: headers from story objects ("suid", "headline",
// "wire", "toa" or "publicationTime", "isKZExclusive", "isMarketMover", "isWeb", "readStatus"),
// read and downloaded from the device's story state, each registered with the notifier.
class F2NewsArticleInfoFactoryAdapter : public F2NewsArticleInfoFactory {
public:
    static std::shared_ptr<F2NewsArticleInfoFactoryAdapter> create(std::shared_ptr<F2NewsStoryStateNotifier> notifier,
                                                                    std::shared_ptr<F2NewsStoryStateStore> store) {
        return std::make_shared<F2NewsArticleInfoFactoryAdapter>(std::move(notifier), std::move(store));
    }
    F2NewsArticleInfoFactoryAdapter(std::shared_ptr<F2NewsStoryStateNotifier> notifier,
                                    std::shared_ptr<F2NewsStoryStateStore> store)
        : m_storyStateNotifier(std::move(notifier)), m_storyStateStore(std::move(store)) {}

    // A story the service calls read ("readStatus" other than "NOT_READ", or none) is read; an
    // unread one is read when the device marked it so.
    std::shared_ptr<F2NewsStoryHeaderProtocol> articleHeaderForNewsPageStory(const platform::Value& story) override;

private:
    std::shared_ptr<F2NewsStoryStateNotifier> m_storyStateNotifier;
    std::shared_ptr<F2NewsStoryStateStore> m_storyStateStore;
};
