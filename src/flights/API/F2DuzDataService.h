#pragma once

#include <cstdint>
#include <memory>

namespace Tarvo {
class Sender;
}
class F2DuzDataServiceDelegate;
class F2DuzRequest;
class F2Flight;
class F2FlightSearchQuery;
class TarvoTransport;

// The flight service of one screen: each operation starts one request, which reports to the
// delegate (held weakly) on the main thread. The facade keeps no request and offers no cancel: a
// request lives until its outcome, which is dropped when the delegate has gone. Main thread.
class F2DuzDataService {
public:
    static std::shared_ptr<F2DuzDataService> initWithDelegate(std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                              std::shared_ptr<TarvoTransport> transport);
    static std::shared_ptr<F2DuzDataService> initWithSender(std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                            std::shared_ptr<Tarvo::Sender> sender);

    // The page of `query` (copied as it is now) starting at `offset`.
    std::shared_ptr<F2DuzRequest> findFlightsForQuery(const F2FlightSearchQuery& query, std::uint32_t offset);
    std::shared_ptr<F2DuzRequest> findFlightDetailsForFlight(std::shared_ptr<F2Flight> flight);
    std::shared_ptr<F2DuzRequest> findAvailableServiceClassesForVersion(std::uint32_t version);

private:
    std::weak_ptr<F2DuzDataServiceDelegate> m_delegate;
    std::shared_ptr<Tarvo::Sender> m_sender;
};
