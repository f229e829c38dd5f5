/*
 * Passes category tree requests straight to the requester and returns its task, holding nothing
 * but the requester.
 */
#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsTopCategoriesRequester.h"

// The category tree for the provider and the browse tree: the requester, unchanged.
class F2NewsTopCategoriesFetcher {
public:
    // The requester must not be none, since it is used unchecked.
    explicit F2NewsTopCategoriesFetcher(std::shared_ptr<F2NewsTopCategoriesRequester> requester)
        : topCategoriesRequester_(std::move(requester)) {}
    std::shared_ptr<F2AsyncTask> fetchTopCategoriesWithAllowSelectableParentNodes(bool allowSelectableParentNodes,
                                                                                 bool includeSpacers, bool force,
                                                                                 F2NewsTopCategoriesRequester::Success success,
                                                                                 F2NewsTopCategoriesRequester::Failure fail) {
        // The two flags are both bool and travel by position, so swapping them would compile and
        // quietly ask for a different tree.
        return topCategoriesRequester_->requestTopCategoriesWithAllowSelectableParentNodes(
            allowSelectableParentNodes, includeSpacers, force, std::move(success), std::move(fail));
    }

private:
    const std::shared_ptr<F2NewsTopCategoriesRequester> topCategoriesRequester_;
};
