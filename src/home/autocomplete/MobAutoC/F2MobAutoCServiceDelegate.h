#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Error.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCSection.h"

class F2MobAutoCQuery;

// Error domain of the JSON autocomplete service's failures. Codes: 0 no connection, 1 the
// transaction failed (or its reply was no JSON text), 2 the reply was JSON but no object or array;
// for a reply with an "error" member, the service's own "errorCode" (or -1), with its "errorMsg"
// (or "Unkown Error") under the key "F2 MobAutoC Error" of the user info.
inline constexpr const char* kMobAutoCErrorDomain = "F2 MobAutoC Error";

// Receives the outcome of each query, on the main thread. Both are optional.
class F2MobAutoCServiceDelegate {
public:
    virtual ~F2MobAutoCServiceDelegate() = default;

    virtual void didGetAutoCompleteData(const std::vector<F2MobAutoCSection>& sections,
                                        const std::shared_ptr<F2MobAutoCQuery>& query) {
        (void)sections;
        (void)query;
    }
    virtual void mobAutoCQueryFailed(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& error) {
        (void)query;
        (void)error;
    }
};
