#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsArticleListArticleInfo;
class F2NewsHeadlineListId;
class F2NewsProvider;

// The headlines of one saved list of De Ruzaru Ruzi, asked of the provider by the list's kind: a
// news section, a news page (its sections' headlines in order), a search, a command, most read,
// bookmarks, recently read or missed. The De Ruzaru Ruzi list and the home widget both load their
// sections so, and therefore agree. With a maximum, at most that many headlines arrive. Only De
// Ruzaru Ruzi itself and ids no parser knows are not loaded (the latter logged as a warning).
namespace F2NewsSavedHeadlineListRequest {

constexpr const char* kUnrecognisedDomain = "Failed to recognise the saved headline list";

using Headlines = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;
using Done = std::function<void(Headlines headlines)>;
using Fail = std::function<void(const platform::Error& error)>;

struct Started {
    // The provider's task (none when nothing was asked).
    std::shared_ptr<F2AsyncTask> task;
    // False for De Ruzaru Ruzi itself and unknown ids: nothing was asked, neither block runs.
    bool recognised = true;
};

Started start(const std::shared_ptr<F2NewsProvider>& provider, const F2NewsHeadlineListId& listId, bool force,
              std::optional<std::uint32_t> maximum, Done done, Fail fail);

// The error a section that cannot be loaded shows.
platform::Error unrecognisedError();

}  // namespace F2NewsSavedHeadlineListRequest
