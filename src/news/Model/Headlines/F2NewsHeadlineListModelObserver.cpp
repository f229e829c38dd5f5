/*
 * Watches the articles of every section of a headline model and passes each change on to its own
 * observers with the row and section. The factory builds the object and then subscribes it, which
 * sets up one list observer and one block observer per section. The destructor takes the block
 * observers off again. Two helpers beside it test a model for emptiness and cancel its running
 * refreshes.
 */
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

std::shared_ptr<F2NewsHeadlineListModelObserver> F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
    auto observer = std::make_shared<F2NewsHeadlineListModelObserver>(std::move(model));
    // Subscribing is a separate step because shared_from_this() needs a shared_ptr that already
    // owns the object, which is not so inside the constructor.
    observer->subscribe();
    return observer;
}

F2NewsHeadlineListModelObserver::F2NewsHeadlineListModelObserver(std::shared_ptr<F2NewsHeadlineListModelProtocol> model)
    : m_model(std::move(model)) {}

F2NewsHeadlineListModelObserver::~F2NewsHeadlineListModelObserver() {
    for (const auto& pair : m_headlineListObserberAndBlockPairs) pair.headlineListObserver->removeObserver(pair.blockObserver.get());
}

void F2NewsHeadlineListModelObserver::subscribe() {
    if (!m_model) return;
    // The blocks hold the observer weakly. It owns the pairs and so the blocks, and a strong
    // pointer would close a cycle that keeps the destructor from running.
    std::weak_ptr<F2NewsHeadlineListModelObserver> weakSelf =
        std::static_pointer_cast<F2NewsHeadlineListModelObserver>(shared_from_this());
    for (std::size_t section = 0; section < m_model->numberOfSections(); ++section) {
        auto sectionModel = m_model->newsSectionForSection(section);
        // A section without a model gets an empty list, so each section still has its pair. The
        // sections and headlines are read once, at this moment.
        auto list = F2NewsArrayHeadlineList::create(sectionModel ? sectionModel->headlines() : F2NewsHeadlineList::ArticleInfos());
        auto blockObserver = std::make_shared<F2NewsHeadlineListBlockObserver>();
        blockObserver->block = [weakSelf, section](const std::shared_ptr<F2NewsArticleListArticleInfo>& article, int index) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The locked pointer keeps this object alive while its observers are called. A change
            // at index 3 of section 1 is reported as row 3, section 1.
            self->m_observers.performSelector(&F2NewsHeadlineListModelObserverProtocol::headlineListModelObserverDidChangeArticle,
                                              *self, article, static_cast<std::size_t>(index), section);
        };
        auto listObserver = F2NewsArticleInfoListObserver::create(list);
        listObserver->addObserver(blockObserver);
        m_headlineListObserberAndBlockPairs.push_back({listObserver, blockObserver});
    }
}

// A section without rows that can still load more makes the model not empty; a model with no
// sections is empty.
bool F2NewsHeadlineListModelUtils::isModelEmpty(const F2NewsHeadlineListModelProtocol& model) {
    for (std::size_t section = 0; section < model.numberOfSections(); ++section) {
        if (model.numberOfRowsInSection(section) > 0) return false;
        auto sectionModel = model.newsSectionForSection(section);
        // hasMore() is optional for a section, so respondsToHasMore() is asked first, and a
        // section that lacks it counts as having no more.
        if (sectionModel && sectionModel->respondsToHasMore() && sectionModel->hasMore()) return false;
    }
    return true;
}

void F2NewsHeadlineListModelUtils::cancelRefreshTasksInModel(const F2NewsHeadlineListModelProtocol& model) {
    for (std::size_t section = 0; section < model.numberOfSections(); ++section) {
        auto sectionModel = model.newsSectionForSection(section);
        if (!sectionModel) continue;
        // Sections with no refresh task are passed over.
        if (auto task = sectionModel->refreshTask()) task->cancel();
    }
}
