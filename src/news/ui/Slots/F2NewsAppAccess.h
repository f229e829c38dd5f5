#pragma once

#include <memory>

#include "platform/foundation/Value.h"

class F2NewsApp;
class F2NewsModel;
class F2NewsNode;
class F2NewsProvider;

// What the news screens read of the News app: its provider, the browse tree's root and news
// search node, and its saved searches. `withNewsApp` answers from the News app (held weakly),
// `withNewsModel` from a news model alone; without a saved-search manager deleting a saved search
// does nothing. Main thread only.
class F2NewsAppAccess {
public:
    virtual ~F2NewsAppAccess() = default;
    virtual std::shared_ptr<F2NewsProvider> provider() const = 0;
    virtual std::shared_ptr<F2NewsNode> taxonomy() const = 0;
    virtual std::shared_ptr<F2NewsNode> nseNode() const = 0;
    // The group of the user's saved searches (one article-list node per search); may be none.
    virtual std::shared_ptr<F2NewsNode> savedSearchesNode() const = 0;
    // Removes the saved search of that query; the manager rebuilds `savedSearchesNode`.
    virtual void removeSavedSearchWithQuery(const platform::Value& query) = 0;

    static std::shared_ptr<F2NewsAppAccess> withNewsModel(std::shared_ptr<F2NewsModel> model);
    static std::shared_ptr<F2NewsAppAccess> withNewsApp(const std::shared_ptr<F2NewsApp>& app);
};
