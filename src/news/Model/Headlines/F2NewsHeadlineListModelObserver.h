#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsArticleInfoListObserver;
class F2NewsArticleListArticleInfo;
class F2NewsHeadlineListBlockObserver;
class F2NewsHeadlineListModelObserver;
class F2NewsHeadlineListModelProtocol;

// Told which entry of a watched sectioned model changed, with its row and section.
class F2NewsHeadlineListModelObserverProtocol {
public:
    virtual ~F2NewsHeadlineListModelObserverProtocol() = default;
    virtual void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver& observer,
                                                           const std::shared_ptr<F2NewsArticleListArticleInfo>& article,
                                                           std::size_t row, std::size_t section) = 0;
};

struct F2ObserverAndBlockObserverPair {
    std::shared_ptr<F2NewsArticleInfoListObserver> headlineListObserver;
    std::shared_ptr<F2NewsHeadlineListBlockObserver> blockObserver;
};

// One list observer per section of a model, as the sections are when it is made; a model that
// changes afterwards needs a new observer. Main thread.
class F2NewsHeadlineListModelObserver : public platform::Object {
public:
    static std::shared_ptr<F2NewsHeadlineListModelObserver> observerWithHeadlineListModel(
        std::shared_ptr<F2NewsHeadlineListModelProtocol> model);
    ~F2NewsHeadlineListModelObserver() override;

    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObserver(observer); }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model() const { return m_model; }

    explicit F2NewsHeadlineListModelObserver(std::shared_ptr<F2NewsHeadlineListModelProtocol> model);

private:
    void subscribe();

    std::shared_ptr<F2NewsHeadlineListModelProtocol> m_model;
    F2Observers m_observers;
    std::vector<F2ObserverAndBlockObserverPair> m_headlineListObserberAndBlockPairs;
};

// Helpers over sectioned models.
class F2NewsHeadlineListModelUtils {
public:
    // No sections, or every section without rows and none saying it has more.
    static bool isModelEmpty(const F2NewsHeadlineListModelProtocol& model);
    static void cancelRefreshTasksInModel(const F2NewsHeadlineListModelProtocol& model);
};
