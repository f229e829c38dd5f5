#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "src/news/Model/NewsEntities/F2NewsTopCategory.h"

class F2AsyncTask;
class F2DataRequester;

namespace platform {
class Value;
}

// Fetches the category tree through the news request cycle. A reply without a usable
// "categoriesOrGroups" array still succeeds, with no tree; failures: "Failed to request Top
// Categories" with the data requester's code.
class F2NewsTopCategoriesRequester {
public:
    static constexpr const char* kErrorDomain = "Failed to request Top Categories";
    using Categories = std::vector<F2NewsTopCategory>;
    using Success = std::function<void(const std::optional<Categories>& categories, bool fromCache, platform::Date requestDate)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsTopCategoriesRequester> create(std::shared_ptr<F2DataRequester> dataRequester) {
        return std::make_shared<F2NewsTopCategoriesRequester>(std::move(dataRequester));
    }
    explicit F2NewsTopCategoriesRequester(std::shared_ptr<F2DataRequester> dataRequester)
        : dataRequester_(std::move(dataRequester)) {}

    std::shared_ptr<F2AsyncTask> requestTopCategoriesWithAllowSelectableParentNodes(bool allowSelectableParentNodes,
                                                                                   bool includeSpacers, bool force,
                                                                                   Success success, Failure fail);
    static std::optional<Categories> topCategoriesArrayFromResponseDictionary(const platform::Value& reply, bool includeSpacers);
    // Elements that are no object are skipped; separators (and what they hold) go unless wanted.
    static Categories buildTopCategoriesArrayFromResponse(const platform::Value& nodes, bool includeSpacers);

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
};
