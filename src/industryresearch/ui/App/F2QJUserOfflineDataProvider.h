#pragma once

#include <memory>

class F2QJOfflineDataProvider;
class F2UserContext;

// The industry-research reply cache of a screen of this user: a provider over the user's
// database of the industry-research context. Without a user (or before sign-in) a provider that
// keeps nothing.
class F2QJUserOfflineDataProvider {
public:
    F2QJUserOfflineDataProvider() = delete;

    static std::shared_ptr<F2QJOfflineDataProvider> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
};
