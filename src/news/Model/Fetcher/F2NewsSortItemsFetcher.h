#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2ListItem;

// The ticker-list sort items of the list service, on a task of its own. The list request keeps
// its own cache settings, so `force` is not used. Failures: the response's error message as the
// domain and its code.
class F2NewsSortItemsFetcher {
public:
    using Success = std::function<void(const std::vector<std::shared_ptr<F2ListItem>>& sortItems, bool fromCache)>;
    using Failure = std::function<void(const platform::Error& error)>;
    std::shared_ptr<F2AsyncTask> fetchSortItemsForced(bool force, Success success, Failure fail);
};
