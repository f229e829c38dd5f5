#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"

class F2NewsHeadlineListId;
class F2NewsMyMobileNewsSection;
class F2NewsProvider;

// De Ruzaru Ruzi as a sectioned list: a full load makes one section per record at once (keeping
// the headlines a section already had, so a reload shows them while the others load); each
// section then loads its own list through the provider, cut to the maximum. Its records' lists are
// part of the offline download through the provider, so the loader adds nothing. Main thread.
class F2NewsMyMobileNewsHeadlineListLoader : public F2NewsHeadlineListModelLoader,
                                             public std::enable_shared_from_this<F2NewsMyMobileNewsHeadlineListLoader> {
public:
    using Sections = std::vector<std::shared_ptr<F2NewsMyMobileNewsSection>>;

    F2NewsMyMobileNewsHeadlineListLoader(std::shared_ptr<F2NewsProvider> newsProvider, std::optional<std::uint32_t> numberOfHeadlines)
        : newsProvider_(std::move(newsProvider)), maximum_(numberOfHeadlines) {}

    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    const Sections& myMobileNewsSections() const { return myMobileNewsSections_; }

    static std::shared_ptr<F2NewsMyMobileNewsSection> sectionForHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& id,
                                                                               const Sections& sections);

    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;
    bool canLoadMoreHeadlines() const override { return true; }
    std::shared_ptr<F2AsyncTask> loadMoreHeadlinesForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                             const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool force,
                                                             Success success, Failure fail) override;

    void succeededToRefreshSection(F2NewsMyMobileNewsSection& section, const Success& success,
                                   const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model);
    void failedToRefreshSection(F2NewsMyMobileNewsSection& section, const platform::Error& error, const Failure& fail);

private:
    std::shared_ptr<F2NewsProvider> newsProvider_;
    Sections myMobileNewsSections_;
    std::optional<std::uint32_t> maximum_;
};
