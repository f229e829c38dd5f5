#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

class F2AsyncTaskBlock;
class F2NewsHeadlineListResponse;
class F2NewsSearchParameters;
class F2ResearchHeaderFactory;
class TransactionManager;

// Sends a research search as the older multi-search headline transaction with the command word
// "RSE" (application 70) and turns its reports into research story headers. A failed
// transaction falls back to the cached reply of the same request; without one the search fails
// with (news error domain, 2, {"Reason": "Failed to download research."}). The search ends only by
// its transaction's complete result; an unanswered one ends in the transport's time-out, which
// takes the same fallback. Outcomes run on the main thread, through the returned task (cancelling
// it drops the outcome).
class F2ResearchHeadlineListRequester {
public:
    using Success = std::function<void(const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date updated,
                                       bool fromCache)>;
    using Failure = std::function<void(const platform::Error& error)>;
    static constexpr int kFailedCode = 2;
    static constexpr const char* kFailureReason = "Failed to download research.";

    // The manager is not owned and must outlive the requester (null: every search fails).
    static std::shared_ptr<F2ResearchHeadlineListRequester> initWithTransactionManager(
        TransactionManager* manager, std::shared_ptr<F2ResearchHeaderFactory> articleInfoFactory);
    F2ResearchHeadlineListRequester(TransactionManager* manager, std::shared_ptr<F2ResearchHeaderFactory> articleInfoFactory);

    std::shared_ptr<F2AsyncTaskBlock> requestNewsResearchWithSearchParameters(const F2NewsSearchParameters& parameters,
                                                                              std::uint32_t numResultsWanted, bool force,
                                                                              Success success, Failure fail);

    const std::shared_ptr<F2ResearchHeaderFactory>& articleInfoFactory() const { return articleInfoFactory_; }
    void setArticleInfoFactory(std::shared_ptr<F2ResearchHeaderFactory> factory) { articleInfoFactory_ = std::move(factory); }

    static platform::Error failureError();

private:
    TransactionManager* manager_;
    std::shared_ptr<F2ResearchHeaderFactory> articleInfoFactory_;
};
