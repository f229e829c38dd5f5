#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

class ViewData;
class ViewLibDataProvider;

// The client of a ViewLibDataProvider (held weakly by it). Every call comes on the main thread.
class ViewLibDataProviderUICallback {
public:
    virtual ~ViewLibDataProviderUICallback() = default;

    // A view reply. `timestamp`: when the reply was received from the server, in seconds since
    // 1970. `transactionComplete` is false when a cached reply comes ahead of a fresher one.
    virtual void dataProviderLoadedViewData(ViewLibDataProvider& provider, const std::shared_ptr<ViewData>& viewData,
                                            double timestamp, bool transactionComplete) = 0;
    // A failed request (the provider is no longer loading). Types: 0 market data locked, 1 any
    // other error, 2 server code 6, 3 server code 102, 4 server code 1, 5 server code 101.
    virtual void dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type,
                                                   const std::string& reason) = 0;
    // Optional: set the arguments of a view's parameters before the view is asked for; the list
    // may be changed in place.
    virtual void provideArgumentsForParameters(ParameterList& parameters) { (void)parameters; }
};
