#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsHeadlineListModelProtocol;

// Loads one headline list as a list model: what the tablet sidebar shows (the missed list, the
// most read of eight hours). The news app's loaders adopt it; answers come on the main thread.
class F2NewsHeadlineListModelLoader {
public:
    using Success = std::function<void(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model)>;
    using Failure = std::function<void(const platform::Error& error)>;
    virtual ~F2NewsHeadlineListModelLoader() = default;
    virtual std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) = 0;
};
