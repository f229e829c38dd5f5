#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"

struct F2ECOEventDetailModel;

// What the release screens read of one release: its model and the display texts made from it.
// Observable under "detailModel" and "isRefreshing". Main thread.
class F2ECOEventDetailViewModel : public platform::KeyValueObserving {
public:
    static constexpr const char* kDetailModelKey = "detailModel";
    static constexpr const char* kIsRefreshingKey = "isRefreshing";

    ~F2ECOEventDetailViewModel() override = default;

    virtual void refresh(bool force) = 0;
    virtual std::shared_ptr<F2ECOEventDetailModel> detailModel() const = 0;
    virtual bool isRefreshing() const = 0;
    virtual std::optional<std::string> time() const = 0;
    virtual std::optional<std::string> date() const = 0;
    virtual std::string actual() const = 0;
    virtual std::string surveyStats() const = 0;
    virtual std::string surpriseValue() const = 0;
    virtual std::string surpriseStats() const = 0;
    virtual bool surpriseVisible() const = 0;
    virtual bool surveyStatisticsVisible() const = 0;
};
