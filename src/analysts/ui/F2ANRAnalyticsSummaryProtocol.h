#pragma once

#include <vector>

class F2MonSvOption;

// Told of the options of every layout the pad summary receives.
class F2ANRAnalyticsSummaryProtocol {
public:
    virtual ~F2ANRAnalyticsSummaryProtocol() = default;
    virtual void didGetOptions(const std::vector<F2MonSvOption>& options) = 0;
};
