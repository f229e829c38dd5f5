#pragma once

#include <memory>

class F2NewsCommandParameters;
class F2NewsSearchHeadlineListParameters;
class F2NewsCompanyDataProtocol;

// The company news command (CN) of one company of a ticker-list search: made only when the search
// has no relevance and no criterion but perhaps a date, and the company has a ticker. Otherwise
// the search is narrowed to the company instead (see the refinable-list fetcher).
class F2NewsCommandParametersConverter {
public:
    static std::shared_ptr<F2NewsCommandParameters> CNFromSearchHeadlineListParameters(
        const F2NewsSearchHeadlineListParameters& parameters, const F2NewsCompanyDataProtocol& company);
};
