#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyValueObserving.h"

class F2NewsHeadlineListId;
class F2NewsHeadlineListModelProtocol;

// What the release's headline section shows: a list to load, its identity, the list as loaded,
// the last error and whether a load is under way. "newsModel", "error" and "isRefreshing" are
// observable; an implementation announces every set of them, also to the same value. Main thread.
class F2NewsHeadlineListSummaryViewModel : public platform::KeyValueObserving {
public:
    static constexpr const char* kNewsModelKey = "newsModel";
    static constexpr const char* kErrorKey = "error";
    static constexpr const char* kIsRefreshingKey = "isRefreshing";

    ~F2NewsHeadlineListSummaryViewModel() override;

    virtual void refresh(bool force) = 0;
    virtual const std::shared_ptr<F2NewsHeadlineListId>& headlineListId() const = 0;
    // None before the first load.
    virtual const std::shared_ptr<F2NewsHeadlineListModelProtocol>& newsModel() const = 0;
    virtual const std::optional<platform::Error>& error() const = 0;
    virtual bool isRefreshing() const = 0;
};
