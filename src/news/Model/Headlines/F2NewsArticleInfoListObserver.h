#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsArticleInfoListObserver;
class F2NewsArticleListArticleInfo;
class F2NewsHeadlineList;

// Told which entry of a watched headline list changed, with its index in the list.
class F2NewsArticleInfoListObserverProtocol {
public:
    virtual ~F2NewsArticleInfoListObserverProtocol() = default;
    virtual void articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver& observer,
                                                         const std::shared_ptr<F2NewsArticleListArticleInfo>& article,
                                                         int index) = 0;
};

// Watches every header of one headline list (the entries it has when made) and reports a changed
// story once per row it stands in. Observers are held weakly. Main thread.
class F2NewsArticleInfoListObserver : public platform::Object, public F2NewsStoryHeaderObserver {
public:
    static std::shared_ptr<F2NewsArticleInfoListObserver> create(std::shared_ptr<F2NewsHeadlineList> headlineList);
    ~F2NewsArticleInfoListObserver() override;

    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObserver(observer); }
    void storyHeaderDidUpdate(F2NewsStoryHeaderProtocol& header) override;
    // The index of the first entry of that story, or -1.
    int indexOfArticle(const std::string& suid) const;
    const std::shared_ptr<F2NewsHeadlineList>& headlineList() const { return m_headlineList; }

    explicit F2NewsArticleInfoListObserver(std::shared_ptr<F2NewsHeadlineList> headlineList);

private:
    std::shared_ptr<F2NewsHeadlineList> m_headlineList;
    F2Observers m_observers;
};

// An entry observer that calls a block.
class F2NewsHeadlineListBlockObserver : public platform::Object, public F2NewsArticleInfoListObserverProtocol {
public:
    using Block = std::function<void(const std::shared_ptr<F2NewsArticleListArticleInfo>& article, int index)>;
    Block block;
    void articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver&,
                                                 const std::shared_ptr<F2NewsArticleListArticleInfo>& article,
                                                 int index) override {
        if (block) block(article, index);
    }
};
