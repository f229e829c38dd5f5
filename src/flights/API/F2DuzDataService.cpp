/*
 * Turns each flight lookup into a request object that receives the service's delegate and sender,
 * is started and is handed back. What the caller gets is the request and not its result; the
 * outcomes have their own callbacks on the delegate. The service holds the delegate weakly, so its
 * owner must keep it alive.
 */
#include "src/flights/API/F2DuzDataService.h"

#include "src/datacore/TarvoSender/Sender.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/API/Requests/F2FlightDetailsRequest.h"
#include "src/flights/API/Requests/F2FlightSearchRequest.h"
#include "src/flights/API/Requests/F2ServiceClassRequest.h"

// These default bodies do nothing, so an outcome that ends in one of them leaves no trace.
void F2DuzDataServiceDelegate::didFindFlights(const Flights&, const std::vector<F2Airline>&, const std::shared_ptr<F2FlightSearchQuery>&,
                                              std::uint32_t) {}
void F2DuzDataServiceDelegate::failedToFindFlights(const std::shared_ptr<F2FlightSearchQuery>&, std::uint32_t,
                                                   const std::optional<platform::Error>&) {}
void F2DuzDataServiceDelegate::didFindFlightDetails(const std::shared_ptr<F2Flight>&, const std::shared_ptr<F2Flight>&) {}
void F2DuzDataServiceDelegate::failedToFindFlightDetails(const std::shared_ptr<F2Flight>&, const std::optional<platform::Error>&) {}
void F2DuzDataServiceDelegate::didFindAvailableServiceClasses(const std::map<std::string, std::string>&, std::uint32_t, std::uint32_t) {}
void F2DuzDataServiceDelegate::failedToFindAvailableServiceClasses(std::uint32_t, const std::optional<platform::Error>&) {}

// Wraps the transport in a new sender, so two services made this way don't share one even when
// they share a transport.
std::shared_ptr<F2DuzDataService> F2DuzDataService::initWithDelegate(std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                     std::shared_ptr<TarvoTransport> transport) {
    return initWithSender(std::move(delegate), Tarvo::Sender::create(std::move(transport)));
}

// Lets several services use one sender. Both members are filled only here, so a service
// constructed directly has neither a delegate nor a sender to pass on.
std::shared_ptr<F2DuzDataService> F2DuzDataService::initWithSender(std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                   std::shared_ptr<Tarvo::Sender> sender) {
    auto service = std::make_shared<F2DuzDataService>();
    service->m_delegate = std::move(delegate);
    service->m_sender = std::move(sender);
    return service;
}

std::shared_ptr<F2DuzRequest> F2DuzDataService::findFlightsForQuery(const F2FlightSearchQuery& query, std::uint32_t offset) {
    // The offset goes to the request unchanged; the service keeps no paging state between calls.
    auto request = F2FlightSearchRequest::initWithQuery(query, offset, m_delegate, m_sender);
    request->start();
    return request;
}

std::shared_ptr<F2DuzRequest> F2DuzDataService::findFlightDetailsForFlight(std::shared_ptr<F2Flight> flight) {
    auto request = F2FlightDetailsRequest::initWithFlight(std::move(flight), m_delegate, m_sender);
    // Already started when the caller receives it.
    request->start();
    return request;
}

std::shared_ptr<F2DuzRequest> F2DuzDataService::findAvailableServiceClassesForVersion(std::uint32_t version) {
    auto request = F2ServiceClassRequest::initWithVersion(version, m_delegate, m_sender);
    request->start();
    return request;
}
