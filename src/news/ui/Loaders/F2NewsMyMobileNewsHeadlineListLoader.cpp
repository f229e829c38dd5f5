/*
 * Builds a list model with one section per stored record, then fills each section by its own
 * request. A full load creates the sections without fetching headlines, and
 * loadMoreHeadlinesForSection later starts the saved list request for one of them. The section
 * carries the state between the two steps: its headlines, whether it has more to load, whether to
 * force the request, and its running task. Replies reach the section first and then the loader,
 * which resets the flags and calls the caller back.
 */
#include "src/news/ui/Loaders/F2NewsMyMobileNewsHeadlineListLoader.h"

#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsSection.h"
#include "src/news/ui/Loaders/F2NewsSavedHeadlineListRequest.h"

// Returns the first match in order, as the shared section itself and not a copy, or null if there
// is none.
std::shared_ptr<F2NewsMyMobileNewsSection> F2NewsMyMobileNewsHeadlineListLoader::sectionForHeadlineListId(
    const std::shared_ptr<F2NewsHeadlineListId>& id, const Sections& sections) {
    for (const auto& section : sections) {
        const auto& other = section->headlineListId();
        // Ids are compared by value, since a reload may bring new id objects for the same list.
        // Two missing ids count as equal, and testing both pointers first keeps a null from being
        // dereferenced.
        if ((!id && !other) || (id && other && *id == *other)) return section;
    }
    return nullptr;
}

std::shared_ptr<F2AsyncTask> F2NewsMyMobileNewsHeadlineListLoader::loadHeadlineListForce(bool force, Success success, Failure) {
    // The old sections are set aside so that their headlines can be carried over. The member is
    // then assigned an empty list because a moved-from vector has no guaranteed content.
    const Sections old = std::move(myMobileNewsSections_);
    myMobileNewsSections_ = {};
    // No provider and no records both lead to a model without sections, which is still reported as
    // a success. This load never calls its failure callback.
    const auto records = newsProvider_ ? newsProvider_->getMyMobileNewsRecords() : std::nullopt;
    if (records) {
        for (const auto& record : *records) {
            if (!record) continue;
            auto section = std::make_shared<F2NewsMyMobileNewsSection>(record->headlineListId(), record->fullTitle());
            // force has no effect on the load itself. It is stored in the section and read when
            // that section's request starts.
            section->setShouldRefresh(force);
            auto previous = sectionForHeadlineListId(record->headlineListId(), old);
            // With earlier sections A (4 headlines) and B (none), the new A starts with those 4
            // and hasMore false, while B gets hasMore true.
            if (previous && !previous->headlines().empty()) {
                section->setHeadlines(previous->headlines());
                section->setHasMore(false);
            } else {
                section->setHasMore(true);
            }
            myMobileNewsSections_.push_back(std::move(section));
        }
    }
    auto model = F2NewsMyMobileNewsHeadlineListDataSourceModel::modelWithMyMobileNewsSections(myMobileNewsSections_);
    auto task = F2AsyncTaskBlock::task();
    // The block captures success and model by reference, so it may run only before this function
    // returns.
    task->execute([&] {
        if (success) success(model);
    });
    return task;
}

std::shared_ptr<F2AsyncTask> F2NewsMyMobileNewsHeadlineListLoader::loadMoreHeadlinesForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model,
    bool, Success success, Failure fail) {
    auto section = std::dynamic_pointer_cast<F2NewsMyMobileNewsSection>(sectionModel);
    // A section of another type gets its present task back, a null one gets null, and neither
    // callback is called. The unnamed force argument is ignored in favour of the section's own
    // flag.
    if (!section) return sectionModel ? sectionModel->refreshTask() : nullptr;
    auto listId = section->headlineListId();
    // Weak, so a running request doesn't keep the loader alive. If the loader is gone, a reply
    // still stores its headlines in the section, but flags stay as they were and the caller hears
    // nothing.
    std::weak_ptr<F2NewsMyMobileNewsHeadlineListLoader> weak = weak_from_this();
    auto done = [weak, section, success, model](F2NewsSavedHeadlineListRequest::Headlines headlines) {
        section->setHeadlines(std::move(headlines));
        if (auto self = weak.lock()) self->succeededToRefreshSection(*section, success, model);
    };
    auto failed = [weak, section, fail](const platform::Error& error) {
        if (auto self = weak.lock()) self->failedToRefreshSection(*section, error, fail);
    };
    auto started = listId ? F2NewsSavedHeadlineListRequest::start(newsProvider_, *listId, section->shouldRefresh(), maximum_, done, failed)
                          : F2NewsSavedHeadlineListRequest::Started{nullptr, false};
    if (!started.recognised) {
        // Reached without a provider, without a list id or for a kind that can't be loaded. No
        // request will report this, so the failure callback is called here, before the function
        // returns.
        failedToRefreshSection(*section, F2NewsSavedHeadlineListRequest::unrecognisedError(), fail);
        return section->refreshTask();
    }
    // A reply delivered before the call returned has already ended the section's load.
    if (started.task) section->setRefreshTask(started.task);
    return section->refreshTask();
}

void F2NewsMyMobileNewsHeadlineListLoader::succeededToRefreshSection(F2NewsMyMobileNewsSection& section, const Success& success,
                                                                     const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    // The flags are reset before the callback, so code that reads the section from there sees the
    // finished state. One reply is the whole list, hence nothing more to load.
    section.setShouldRefresh(false);
    section.setHasMore(false);
    if (success) success(model);
}

void F2NewsMyMobileNewsHeadlineListLoader::failedToRefreshSection(F2NewsMyMobileNewsSection& section, const platform::Error& error,
                                                                  const Failure& fail) {
    // hasMore keeps its value, so a section that was still to be loaded can be tried again. That
    // retry is no longer forced.
    section.setShouldRefresh(false);
    if (fail) fail(error);
}
