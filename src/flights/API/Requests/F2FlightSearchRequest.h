#pragma once

#include <cstdint>
#include <memory>

#include <vector>

#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/API/F2DuzRequest.h"
#include "src/flights/Model/F2Airline.h"

class F2FlightSearchQuery;

// One page of a flight search ("sch"). It keeps a copy of the query as sent and reports that
// copy, so a page asked for before the screen changed its query never matches the changed one.
class F2FlightSearchRequest : public F2DuzRequest {
public:
    static std::shared_ptr<F2FlightSearchRequest> initWithQuery(const F2FlightSearchQuery& query, std::uint32_t offset,
                                                                std::weak_ptr<F2DuzDataServiceDelegate> delegate,
                                                                std::shared_ptr<Tarvo::Sender> sender);
    const std::shared_ptr<F2FlightSearchQuery>& query() const { return m_query; }
    std::uint32_t offset() const { return m_offset; }
    // The flights ("flt" "flights", each with its legs; a flight without legs is kept too) and
    // the carriers ("flt" "airline") of a reply, in reply order; missing parts read as none.
    static void readReply(const Json::Value& reply, F2DuzDataServiceDelegate::Flights& flights, std::vector<F2Airline>& airlines);

    struct Passkey;
    F2FlightSearchRequest(const Passkey&, std::shared_ptr<F2FlightSearchQuery> query, std::uint32_t offset,
                          std::weak_ptr<F2DuzDataServiceDelegate> delegate, std::shared_ptr<Tarvo::Sender> sender);

protected:
    void responseReceived(const Json::Value& reply) override;
    void failedWithError(const std::optional<platform::Error>& error) override;

private:
    const std::shared_ptr<F2FlightSearchQuery> m_query;
    const std::uint32_t m_offset;
};

struct F2FlightSearchRequest::Passkey {
private:
    Passkey() = default;
    friend class F2FlightSearchRequest;
};
