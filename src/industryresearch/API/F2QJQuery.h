#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJOfflineDataKeyProtocol.h"

class F2QJOfflineDataProvider;

// The parameters of one industry-research request: its JSON body (whose text is also its cache
// key), how long a reply stays valid in the cache, and whether to ask the server first.
class F2QJQuery : public F2QJOfflineDataKeyProtocol {
public:
    explicit F2QJQuery(std::shared_ptr<F2QJOfflineDataProvider> provider) : provider_(std::move(provider)) {}
    ~F2QJQuery() override = default;

    // The body as compact UTF-8 JSON; none when the query lacks what the body needs.
    virtual std::optional<std::string> requestData() const = 0;
    std::optional<std::string> requestString() const { return requestData(); }
    // The body's text.
    std::optional<std::string> offlineDataKey() const override { return requestData(); }
    // Seconds a stored reply stays valid; 0: replies are never stored.
    virtual double cacheTime() const { return 0; }
    // A short name for log lines.
    virtual std::string description() const = 0;

    // Ask the server first, falling back to the cache on failure.
    bool force() const { return force_; }
    void setForce(bool force) { force_ = force; }
    const std::shared_ptr<F2QJOfflineDataProvider>& offlineDataProvider() const { return provider_; }

private:
    std::shared_ptr<F2QJOfflineDataProvider> provider_;
    bool force_ = false;
};
