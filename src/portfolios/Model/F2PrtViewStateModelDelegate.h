#pragma once

#include <cstdint>
#include <string>

class F2PrtViewStateModel;

// Told on the main thread of every outcome of a portfolio request.
class F2PrtViewStateModelDelegate {
public:
    virtual ~F2PrtViewStateModelDelegate() = default;
    // `current`: the reply is not a cached one ahead of a fresher; `parametersChanged`: the
    // benchmark or an aggregation differs from the previous reply; `timestamp`: seconds since 1970.
    virtual void prtViewStateModelRefreshSucceeded(F2PrtViewStateModel& model, bool current, bool parametersChanged,
                                                   double timestamp) = 0;
    // The provider's reason and failure type, unchanged.
    virtual void prtViewStateModelRefreshFailed(F2PrtViewStateModel& model, const std::string& reason, std::int32_t type) = 0;
};
