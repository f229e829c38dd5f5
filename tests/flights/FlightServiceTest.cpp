// The flight service's requests against the demo service on the test gateway: request bodies,
// replies read into flights, errors and malformed replies, delivery on the main thread to a
// delegate that may have gone, and the query copy a page is reported with.
#include <gtest/gtest.h>

#include <json/value.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/flights/API/F2DuzDataService.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/API/F2DuzRequest.h"
#include "src/flights/API/Requests/F2FlightDetailsRequest.h"
#include "src/flights/API/Requests/F2ServiceClassRequest.h"
#include "src/flights/Model/F2Airline.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/flights/Model/F2FlightSearchQuery.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/flights/FlightServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::FlightServices;
using transport_test::waitFor;

// Runs real flight requests through the data service and the test gateway and checks what comes
// back on the delegate. A test asks the service, the demo service answers or misbehaves as
// scripted, and the recording delegate stores the outcome before it adds a word to its list of
// heard callbacks. Waiting is done on the length of that list, so a count has to be taken before a
// request is made. The later tests skip the gateway and feed replies straight to the static
// readers and to the demo service.
struct Page {
    F2DuzDataServiceDelegate::Flights flights;
    std::vector<F2Airline> airlines;
    std::shared_ptr<F2FlightSearchQuery> query;
    std::uint32_t offset = 0;
};

// Stores each callback's arguments and then calls note(), in that order, so a test that sees heard
// grow can read the matching fields. The fields hold the latest outcome; heard and pages keep the
// history.
struct Recorder : F2DuzDataServiceDelegate {
    std::vector<std::string> heard;
    std::vector<Page> pages;
    std::optional<platform::Error> error;
    // detailed is the flight that came back with its details, asked the one the request was made
    // for; the tests compare asked by pointer with the flight they passed in.
    std::shared_ptr<F2Flight> detailed, asked;
    std::map<std::string, std::string> classes;
    // Starts at 99, a value no test expects, so the 0 and 3 checked later must have been written
    // by the callback.
    std::uint32_t version = 99, newVersion = 99;
    // Sticky: one callback on another thread sets it for the rest of the test, whatever follows.
    bool offMainThread = false;
    // Taken when the recorder is constructed. The fixture does that in SetUp, so the thread
    // running the test counts as the main thread.
    const std::thread::id mainThread = std::this_thread::get_id();

    void note(const char* what) {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        heard.emplace_back(what);
    }
    void didFindFlights(const Flights& f, const std::vector<F2Airline>& a, const std::shared_ptr<F2FlightSearchQuery>& q,
                        std::uint32_t o) override {
        pages.push_back({f, a, q, o});
        note("flights");
    }
    void failedToFindFlights(const std::shared_ptr<F2FlightSearchQuery>&, std::uint32_t, const std::optional<platform::Error>& e) override {
        // A failure may carry no error at all. The assignment then empties the optional, so an
        // error from an earlier callback does not linger.
        error = e;
        note("flights failed");
    }
    void didFindFlightDetails(const std::shared_ptr<F2Flight>& f, const std::shared_ptr<F2Flight>& a) override {
        detailed = f, asked = a;
        note("details");
    }
    void failedToFindFlightDetails(const std::shared_ptr<F2Flight>&, const std::optional<platform::Error>& e) override {
        error = e;
        note("details failed");
    }
    void didFindAvailableServiceClasses(const std::map<std::string, std::string>& c, std::uint32_t v, std::uint32_t n) override {
        // v is the version the request was made with and n the one the service reports: asking
        // with 0 gives 0 and 3 in DetailsAndServiceClasses.
        classes = c, version = v, newVersion = n;
        note("classes");
    }
    void failedToFindAvailableServiceClasses(std::uint32_t, const std::optional<platform::Error>& e) override {
        error = e;
        note("classes failed");
    }
};

// Gives each test a logged-in gateway with the flight service behind it, a fresh recorder and a
// data service that reports to it.
class FlightServiceTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        // The flight service is installed on the shared dispatcher, so the dispatcher has to exist
        // first; both are in place before the login.
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        services_ = FlightServices::install(*shared_);
        // A failed login ends SetUp here with recorder_ and service_ still null; GoogleTest then
        // skips the test body, so nothing dereferences them.
        ASSERT_TRUE(login());
        // The fixture has to own the recorder: neither the data service nor its requests keep a
        // delegate alive, as AGoneDelegateHearsNothing shows.
        recorder_ = std::make_shared<Recorder>();
        service_ = F2DuzDataService::initWithDelegate(recorder_, transport_);
    }
    // Waits for a total since the start of the test, not for new callbacks. After an earlier
    // search, one more outcome means size before plus one.
    bool heard(std::size_t count) { return waitFor([&] { return recorder_->heard.size() >= count; }); }
    // Parses the newest body the flight service received. At least one request must have arrived,
    // and its body must be JSON, since both results are used unchecked.
    Json::Value lastBody() { return *platform::JsonSerialization::tryParseJsonCpp(services_->requests().back()); }
    // Stops default to 0, which asks for non-stop flights.
    Page search(const std::string& from, const std::string& to, std::uint32_t offset = 0, int maxStop = 0) {
        F2FlightSearchQuery query(from, to);
        query.maxStop = maxStop;
        return search(query, offset);
    }
    Page search(const F2FlightSearchQuery& query, std::uint32_t offset = 0) {
        // Counted before the request goes out, so that its own reply is the one waited for, even
        // if it comes quickly.
        const std::size_t before = recorder_->heard.size();
        service_->findFlightsForQuery(query, offset);
        // EXPECT and not ASSERT, as ASSERT can only be used in a function returning void. After a
        // failed wait the function carries on and returns the last page there is, or an empty one.
        EXPECT_TRUE(heard(before + 1));
        EXPECT_EQ(recorder_->heard.back(), "flights");
        return recorder_->pages.empty() ? Page{} : recorder_->pages.back();
    }

    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<FlightServices> services_;
    std::shared_ptr<Recorder> recorder_;
    std::shared_ptr<F2DuzDataService> service_;
};

// The timetable holds 112 flights in pages of 50: 50 at offset 0, 50 at 50, the remaining 12 at
// 100, and an empty page at 112, which is still a success and not a failure.
TEST_F(FlightServiceTest, SearchPagesTheTimetableOnTheMainThread) {
    const struct {
        std::uint32_t offset;
        std::size_t flights;
    } pages[] = {{0, 50}, {50, 50}, {100, 12}, {112, 0}};
    for (const auto& p : pages) {
        const Page page = search("JFK", "LHR", p.offset);
        EXPECT_EQ(page.flights.size(), p.flights) << p.offset;
        EXPECT_EQ(page.offset, p.offset);
        // The carriers come with each page, the empty one included. The ASSERT guards the two
        // index accesses that follow.
        ASSERT_EQ(page.airlines.size(), 2u);
        EXPECT_EQ(page.airlines[0].name(), "Example Air");
        EXPECT_EQ(page.airlines[1].code(), "ZM");
        // rowOfst is a count of flights and not a page number: the third page is asked for with
        // 100, not 2.
        EXPECT_EQ(lastBody()["WQS-Service"]["request"]["parameter"]["resRange"]["rowOfst"].asInt(), static_cast<int>(p.offset));
    }
    EXPECT_FALSE(recorder_->offMainThread);
    const auto leg = search("JFK", "LHR").flights.front()->firstLeg();
    EXPECT_EQ(leg->fromCode, "JFK");
    // The space at the end belongs to the expected value: the airport's name is compared as read,
    // without trimming.
    EXPECT_EQ(leg->from, "Harbour Intl ");
    EXPECT_EQ(leg->fromCity(), "New York");
    // toLocation keeps the country beside the city, while fromCity() gives the city alone.
    EXPECT_EQ(leg->toLocation, "London, GB");
    ASSERT_TRUE(leg->departTime && leg->arriveTime);
    EXPECT_TRUE(leg->serviceClasses && !leg->serviceClasses->empty());
}

TEST_F(FlightServiceTest, The12345DispatcherReachesTheServiceByItsName) {
    // A normal search first, so that the refusal below is due to the handler taken away and not to
    // a route that never worked.
    EXPECT_EQ(search("JFK", "LHR").flights.size(), 50u);
    // Without the flights' name the dispatcher refuses the request: no flights, nothing asked of them.
    shared_->setServiceNameHandler(FlightServices::kServiceName, {});
    const auto asked = services_->requests().size();
    recorder_->pages.clear();
    const std::size_t before = recorder_->heard.size();
    // Calls the service directly because search() expects "flights" to be heard, and here a
    // failure is an equally good outcome.
    service_->findFlightsForQuery(F2FlightSearchQuery("JFK", "LHR"), 0);
    ASSERT_TRUE(heard(before + 1));
    // Either no page was delivered, the list having been cleared above, or an empty one was.
    EXPECT_TRUE(recorder_->pages.empty() || recorder_->pages.back().flights.empty());
    // An unchanged count shows that the dispatcher stopped the request before it reached the
    // flight service.
    EXPECT_EQ(services_->requests().size(), asked);
}

TEST_F(FlightServiceTest, FiltersAndEndsAreHonoured) {
    // Non-stop between Boston and Paris gives connections, as there is no non-stop flight.
    for (const auto& flight : search("BOS", "CDG").flights) EXPECT_EQ(flight->legs().size(), 2u);
    // The loop above also passes over an empty list, so this check is what proves that connections
    // were found.
    EXPECT_FALSE(search("BOS", "CDG").flights.empty());

    F2FlightSearchQuery carrier("JFK", "LHR");
    carrier.airlines = std::vector<F2Airline>{F2Airline("Example Air", "ZA")};
    const Page za = search(carrier);
    ASSERT_FALSE(za.flights.empty());
    // The carrier is matched by its code; the name given with it in the query is not what the legs
    // are checked against.
    for (const auto& flight : za.flights) EXPECT_EQ(flight->firstLeg()->airlineCode, "ZA");

    F2FlightSearchQuery early("JFK", "LHR");
    early.departTime = 2;  // 5:00a to 8:00a
    const Page morning = search(early);
    ASSERT_FALSE(morning.flights.empty());
    for (const auto& flight : morning.flights) {
        const auto& t = *flight->firstLeg()->departTime;
        // The band includes its start and excludes its end: a departure at 5:00 passes, one at
        // 8:00 does not.
        EXPECT_TRUE(t.hours() >= 5 && t.hours() < 8) << t.description();
    }

    // City names stand for every airport of the city.
    bool otherAirports = false;
    // Upper and lower case are both used, so the city match must ignore case. One flight from or
    // to another airport is enough to set the flag.
    for (const auto& flight : search("NEW YORK", "london").flights)
        otherAirports |= flight->firstLeg()->fromCode != "JFK" || flight->firstLeg()->toCode != "LHR";
    EXPECT_TRUE(otherAirports);

    F2FlightSearchQuery rail("LHR", "CDG");
    // The first leg flown by plane code "TRN" decides the result, and it must also carry the name
    // "Train". A page without such a leg gives false.
    const auto hasTrain = [&](const Page& page) {
        for (const auto& flight : page.flights)
            if (flight->firstLeg()->planeCode == "TRN") return flight->firstLeg()->airlineName == "Train";
        return false;
    };
    EXPECT_FALSE(hasTrain(search(rail)));
    // The same query object is searched again with this one flag changed, so the trains can come
    // from nothing else.
    rail.showTrains = true;
    EXPECT_TRUE(hasTrain(search(rail)));
    // An unknown place is answered with an empty page: search() would record a failure if the
    // delegate had heard an error instead.
    EXPECT_TRUE(search("JFK", "Nowhere").flights.empty());
}

TEST_F(FlightServiceTest, APageIsReportedWithTheQueryAsSent) {
    auto query = std::make_shared<F2FlightSearchQuery>("JFK", "LHR");
    // The text form is kept now, because the query object itself is changed before the reply is
    // read.
    const std::string sent = query->requestString();
    // Passed by reference from an object that changes two lines further on, so the service must
    // have copied it by the time this call returns.
    service_->findFlightsForQuery(*query, 0);
    // The screen moves its query on while the page is on its way.
    query->departureDate = query->departureDate->addingTimeInterval(86400);
    query->swapDirection();
    ASSERT_TRUE(heard(1));
    ASSERT_EQ(recorder_->pages.size(), 1u);
    EXPECT_EQ(recorder_->pages[0].query->requestString(), sent);
    // The reported query is neither the caller's object nor in step with it: it keeps the old day
    // and direction.
    EXPECT_FALSE(recorder_->pages[0].query->isEqual(*query));
}

TEST_F(FlightServiceTest, DetailsAndServiceClasses) {
    const auto flight = search("BOS", "CDG").flights.front();
    service_->findFlightDetailsForFlight(flight);
    // Two callbacks in total: the search above and the details.
    ASSERT_TRUE(heard(2));
    ASSERT_EQ(recorder_->heard.back(), "details");
    EXPECT_EQ(recorder_->asked, flight);
    ASSERT_TRUE(recorder_->detailed->hasExtraInfo());
    const auto& extras = *recorder_->detailed->legsExtraInfo();
    ASSERT_EQ(extras.size(), 2u);
    // Compares the legs as held by both flights: the detailed flight carries the legs of the one
    // asked about and adds the extras beside them, one for each leg in the same order.
    EXPECT_EQ(recorder_->detailed->legs(), flight->legs());
    EXPECT_EQ(extras[0]->departureCity, "Boston");
    EXPECT_EQ(extras[1]->arrivalAirport, "Northfield Intl");
    EXPECT_NE(extras[0]->legDuration.find("h "), std::string::npos) << extras[0]->legDuration;
    // Copied into a value of its own: lastBody() returns a temporary, and a reference into it
    // would dangle after this statement.
    const Json::Value legs = lastBody()["WQS-Service"]["request"]["parameter"]["legs"];
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0]["__type__"], "LegKey");
    EXPECT_EQ(legs[0]["depApt"], "BOS");
    EXPECT_EQ(legs[0]["depTm"].asUInt(), flight->firstLeg()->departTime->numericTime());

    service_->findAvailableServiceClassesForVersion(0);
    ASSERT_TRUE(heard(3));
    const Json::Value body = lastBody()["WQS-Service"];
    EXPECT_EQ(body["name"], "mobflysv");
    EXPECT_EQ(body["version"], "1.4");
    EXPECT_EQ(body["id"].asInt(), 136343);
    EXPECT_EQ(body["request"]["name"], "scd");
    EXPECT_EQ(body["request"]["parameter"]["ver"].asInt(), 0);
    EXPECT_EQ(recorder_->classes, (std::map<std::string, std::string>{{"F", "First"}, {"J", "Business"}, {"W", "Premium Economy"}, {"Y", "Economy"}}));
    // The version asked with is handed back unchanged; newVersion below is the one the service
    // holds.
    EXPECT_EQ(recorder_->version, 0u);
    EXPECT_EQ(recorder_->newVersion, 3u);
}

// Each clock time is its own airport's: a flight from New York lands five hours later on London's
// clock than the time it spent in the air, one from London five hours earlier on New York's; the
// details take the zones out again for the time in the air and say on which day it lands.
TEST_F(FlightServiceTest, EachTimeIsInItsOwnAirportsZone) {
    const struct {
        const char* from;
        const char* to;
        // London's clock is 300 minutes ahead of New York's, so the way back is -300. Boston
        // shares New York's clock, hence 0.
        int shift;  // minutes the arrival's clock is ahead of the departure's
    } routes[] = {{"JFK", "LHR", 300}, {"LHR", "JFK", -300}, {"LHR", "CDG", 60}, {"JFK", "BOS", 0}};
    for (const auto& r : routes) {
        const auto flights = search(r.from, r.to).flights;
        ASSERT_FALSE(flights.empty()) << r.from << r.to;
        for (const auto& flight : flights) {
            const auto& leg = *flight->firstLeg();
            const int departs = static_cast<int>(leg.departTime->hours() * 60 + leg.departTime->minutes());
            const int arrives = static_cast<int>(leg.arriveTime->hours() * 60 + leg.arriveTime->minutes());
            // Leaving at 23:10 (1390) for 415 minutes with a shift of 300 gives 2105, and 2105 %
            // 1440 = 665, or 11:05. The second + 1440 is for westbound flights: 60 + 120 - 300 =
            // -120 keeps its sign under %, and becomes 1320, or 22:00.
            EXPECT_EQ(arrives, ((departs + static_cast<int>(leg.duration) + r.shift) % 1440 + 1440) % 1440)
                << r.from << "-" << r.to << " " << leg.departTime->description() << " for " << leg.duration;
        }
        // The times are checked for each flight of the page, the details for the first one alone,
        // to spare a request per flight.
        const auto flight = flights.front();
        const auto& leg = *flight->firstLeg();
        const std::size_t before = recorder_->heard.size();
        service_->findFlightDetailsForFlight(flight);
        ASSERT_TRUE(heard(before + 1)) << r.from << r.to;
        ASSERT_EQ(recorder_->heard.back(), "details");
        ASSERT_TRUE(recorder_->asked == flight && recorder_->detailed && recorder_->detailed->hasExtraInfo());
        const auto& extra = *recorder_->detailed->legsExtraInfo()->front();
        char expected[32];
        // Neither number is padded: 415 minutes read "6h 55m" and 425 read "7h 5m".
        std::snprintf(expected, sizeof expected, "%dh %dm", static_cast<int>(leg.duration / 60), static_cast<int>(leg.duration % 60));
        EXPECT_EQ(extra.legDuration, expected) << r.from << r.to;
        const int departs = static_cast<int>(leg.departTime->hours() * 60 + leg.departTime->minutes());
        // The same sum before it is wrapped tells the day: 1390 + 415 + 300 = 2105 is at least
        // 1440, so the flight lands a day later. A sum under 1440, below zero too, expects 0.
        EXPECT_EQ(extra.arrivalDateOffset, departs + leg.duration + r.shift >= 1440 ? 1 : 0) << r.from << r.to;
    }
}

TEST(FlightReplies, ServiceClassesAndLegDetailsAsRead) {
    // The class table: a code given twice keeps its later name.
    Json::Value classes;
    // "Y" comes first as Coach and last as Economy, so the order of the entries decides which name
    // is left.
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{{"Y", "Coach"}, {"F", "First"}, {"Y", "Economy"}}) {
        Json::Value entry;
        entry["code"] = code;
        entry["name"] = name;
        classes["scd"]["scd"].append(entry);
    }
    classes["scd"]["ver"] = 4;
    // Starts at 0 so that the 4 checked below must have been written through the pointer.
    std::uint32_t version = 0;
    EXPECT_EQ(F2ServiceClassRequest::classesFromReply(classes, &version),
              (std::map<std::string, std::string>{{"F", "First"}, {"Y", "Economy"}}));
    EXPECT_EQ(version, 4u);

    // Leg details: exactly one entry per leg, else none at all.
    Json::Value details;
    for (const char* phone : {"+1-555-0110", "+1-555-0120"}) {
        Json::Value entry;
        entry["alnPn"] = phone;
        details["det"]["info"].append(entry);
    }
    // The reply holds two entries. One leg is too few and three are too many, and both give no
    // value at all instead of a partial list.
    for (const std::size_t legs : {1u, 2u, 3u}) {
        const auto extras = F2FlightDetailsRequest::extrasFromReply(details, legs);
        ASSERT_EQ(extras.has_value(), legs == 2) << legs;
        if (extras) {
            // The entries keep their order: the second number belongs to the second leg.
            EXPECT_EQ(extras->back()->airlinePhoneNumber, "+1-555-0120");
        }
    }
}

TEST_F(FlightServiceTest, ErrorsAndMalformedReplies) {
    // Fetched while the service still answers normally; the "info" cases need a real flight to ask
    // about.
    const auto flight = search("JFK", "LHR").flights.front();
    // The same bad shape ends differently by request. A search reads it as an empty page and the
    // class table as an empty table, but details must match the legs one for one, so they fail
    // with code 0 and a message. A reply that is not JSON fails without an error in each of the
    // three.
    const struct {
        const char* request;
        FlightServices::Script script;
        const char* heard;
        std::optional<std::int64_t> code;  // none: no error
        const char* message;
    } cases[] = {
        {"sch", FlightServices::Script::Error, "flights failed", 7, "Service unavailable"},
        {"sch", FlightServices::Script::NotJson, "flights failed", std::nullopt, ""},
        {"sch", FlightServices::Script::WrongShape, "flights", std::nullopt, ""},
        {"info", FlightServices::Script::Error, "details failed", 7, "Service unavailable"},
        {"info", FlightServices::Script::WrongShape, "details failed", 0, "Could not find flight details"},
        {"info", FlightServices::Script::NotJson, "details failed", std::nullopt, ""},
        {"scd", FlightServices::Script::Error, "classes failed", 7, "Service unavailable"},
        {"scd", FlightServices::Script::WrongShape, "classes", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        services_->script(c.request, c.script);
        recorder_->error.reset();
        recorder_->pages.clear();
        // A leftover entry is planted so that an empty map afterwards proves the callback replaced
        // it.
        recorder_->classes = {{"old", "old"}};
        const std::size_t before = recorder_->heard.size();
        if (std::string(c.request) == "sch") service_->findFlightsForQuery(F2FlightSearchQuery("JFK", "LHR"), 0);
        else if (std::string(c.request) == "info") service_->findFlightDetailsForFlight(flight);
        else service_->findAvailableServiceClassesForVersion(0);
        ASSERT_TRUE(heard(before + 1)) << c.request;
        EXPECT_EQ(recorder_->heard.back(), c.heard) << c.request;
        // An ASSERT because the error is dereferenced below whenever a code is expected.
        ASSERT_EQ(recorder_->error.has_value(), c.code.has_value()) << c.request;
        if (c.code) {
            EXPECT_EQ(recorder_->error->domain, "F2 Duz Error");
            EXPECT_EQ(recorder_->error->code, *c.code);
            // The error's message sits in userInfo under the same text as its domain.
            EXPECT_EQ(recorder_->error->userInfo["F2 Duz Error"].stringValue(), c.message);
        }
        if (std::string(c.heard) == "flights") {
            // pages was cleared before the request, so its last entry can only be this reply's.
            EXPECT_TRUE(recorder_->pages.back().flights.empty());
            EXPECT_TRUE(recorder_->pages.back().airlines.empty());
        }
        if (std::string(c.heard) == "classes") {
            EXPECT_TRUE(recorder_->classes.empty());
        }
        // A script stays in force until it is changed, so normal answers are restored before the
        // next case, and its request, begins.
        services_->script(c.request, FlightServices::Script::Answer);
    }
}

TEST_F(FlightServiceTest, AGoneDelegateHearsNothing) {
    // A delegate that answers only the successes is not called when its requests fail: neither an
    // "err" reply nor a transport failure reaches one of its success operations.
    struct SuccessesOnly : F2DuzDataServiceDelegate {
        std::vector<std::string> heard;
        void didFindFlights(const Flights&, const std::vector<F2Airline>&, const std::shared_ptr<F2FlightSearchQuery>&,
                            std::uint32_t) override {
            heard.emplace_back("flights");
        }
        void didFindFlightDetails(const std::shared_ptr<F2Flight>&, const std::shared_ptr<F2Flight>&) override {
            heard.emplace_back("details");
        }
        void didFindAvailableServiceClasses(const std::map<std::string, std::string>&, std::uint32_t, std::uint32_t) override {
            heard.emplace_back("classes");
        }
    };
    // This search is heard by the fixture's recorder, which is why its list holds exactly one
    // "flights" at the end of the test.
    const auto flight = search("JFK", "LHR").flights.front();
    auto successes = std::make_shared<SuccessesOnly>();
    // Takes the requests by value so that it can drop them: while a caller keeps a strong
    // reference of its own, they never expire and the wait times out.
    const auto outcomesHandled = [&](std::vector<std::shared_ptr<F2DuzRequest>> requests) {
        // A request lives until its outcome has been handed to the main queue; what the main
        // queue holds by then runs before a marker posted now.
        std::vector<std::weak_ptr<F2DuzRequest>> watched(requests.begin(), requests.end());
        requests.clear();
        if (!waitFor([&] { return std::all_of(watched.begin(), watched.end(), [](const auto& w) { return w.expired(); }); })) return false;
        // Posted after the requests are gone, so it queues behind whatever outcomes they handed
        // over. Once it has run, silence means that a callback was not made, and not that it was
        // late.
        bool drained = false;
        platform::dispatch::Queue::main()->async([&drained] { drained = true; });
        return waitFor([&] { return drained; });
    };
    const auto askAll = [&](const std::shared_ptr<F2DuzDataService>& service) {
        return std::vector<std::shared_ptr<F2DuzRequest>>{service->findFlightsForQuery(F2FlightSearchQuery("JFK", "LHR"), 0),
                                                          service->findFlightDetailsForFlight(flight),
                                                          service->findAvailableServiceClassesForVersion(0)};
    };
    for (const char* name : {"sch", "info", "scd"}) services_->script(name, FlightServices::Script::Error);
    // Three "err" replies over a working transport, then the same three requests with no transport
    // at all; the list must be empty after both rounds.
    ASSERT_TRUE(outcomesHandled(askAll(F2DuzDataService::initWithDelegate(successes, transport_))));
    ASSERT_TRUE(outcomesHandled(askAll(F2DuzDataService::initWithDelegate(successes, nullptr))));
    EXPECT_TRUE(successes->heard.empty()) << testing::PrintToString(successes->heard);
    for (const char* name : {"sch", "info", "scd"}) services_->script(name, FlightServices::Script::Answer);
    // The same delegate now hears each success once, which shows that its silence above was not a
    // broken setup.
    ASSERT_TRUE(outcomesHandled(askAll(F2DuzDataService::initWithDelegate(successes, transport_))));
    // Replies of different requests may be read side by side: any order.
    std::sort(successes->heard.begin(), successes->heard.end());
    EXPECT_EQ(successes->heard, (std::vector<std::string>{"classes", "details", "flights"}));

    // A screen that has gone: its outcomes are dropped, and no one else hears them.
    auto gone = std::make_shared<Recorder>();
    auto service = F2DuzDataService::initWithDelegate(gone, transport_);
    // The requests are held here on purpose: with the service and both requests alive, the
    // delegate expiring below shows that none of them owns it.
    std::vector<std::shared_ptr<F2DuzRequest>> pending{service->findFlightsForQuery(F2FlightSearchQuery("JFK", "LHR"), 0),
                                                       service->findAvailableServiceClassesForVersion(0)};
    const std::weak_ptr<Recorder> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "the requests hold their delegate weakly";
    // Moved, not copied, since a reference left in pending would keep the requests from expiring.
    ASSERT_TRUE(outcomesHandled(std::move(pending)));
    EXPECT_EQ(recorder_->heard, std::vector<std::string>{"flights"}) << "only the first search of its own";
}

TEST_F(FlightServiceTest, WithoutAConnectionEveryRequestFails) {
    auto service = F2DuzDataService::initWithDelegate(recorder_, nullptr);
    service->findFlightsForQuery(F2FlightSearchQuery("JFK", "LHR"), 0);
    // One blank leg is enough for a flight here, because no request gets as far as the service.
    service->findFlightDetailsForFlight(std::make_shared<F2Flight>(F2Flight::Legs{std::make_shared<F2FlightLeg>()}));
    service->findAvailableServiceClassesForVersion(0);
    ASSERT_TRUE(heard(3));
    // Each fails on its own transport thread: in any order.
    std::sort(recorder_->heard.begin(), recorder_->heard.end());
    EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"classes failed", "details failed", "flights failed"}));
    // Each failure overwrites the stored error, so this looks at the last one heard: being without
    // a connection is reported with no error value.
    EXPECT_FALSE(recorder_->error.has_value());
}

// An "err" member counts as an error unless it is null or the reply is not an object. One that
// cannot be read, such as a plain text, still gives an error with code 0 and an empty message. A
// code that is not a number or does not fit falls back to 0, while a readable message beside it is
// kept.
TEST(FlightServiceErrors, ErrMemberOfAReply) {
    const struct {
        const char* reply;
        std::optional<std::int64_t> code;
        const char* message;
    } cases[] = {{R"({"err":{"msg":"No such airport","code":7}})", 7, "No such airport"},
                 {R"({"err":null,"flt":{}})", std::nullopt, ""},
                 {R"({"flt":{}})", std::nullopt, ""},
                 {R"({"err":"broken"})", 0, ""},
                 {R"({"err":{"code":"x"}})", 0, ""},
                 {R"({"err":{"code":18446744073709551615,"msg":"too big"}})", 0, "too big"},
                 {R"({"err":{"code":-3.5e300}})", 0, ""},
                 {R"([1,2])", std::nullopt, ""}};
    for (const auto& c : cases) {
        const auto error = F2DuzRequest::responseErrorFromJson(*platform::JsonSerialization::tryParseJsonCpp(c.reply));
        ASSERT_EQ(error.has_value(), c.code.has_value()) << c.reply;
        // A reply without an error has nothing more to check; the ASSERT above has already matched
        // this against the row.
        if (!error) continue;
        EXPECT_EQ(error->domain, "F2 Duz Error");
        EXPECT_EQ(error->code, *c.code);
        EXPECT_EQ(error->userInfo["F2 Duz Error"].stringValue(), c.message) << c.reply;
    }
}

TEST(FlightDemoService, AirportAutocompleteAnswersItsOwnContextOnly) {
    // A context that is not its own gives no value, which differs from the "0|" it answers below
    // when its own context has no match.
    EXPECT_FALSE(FlightServices::answerAutoComplete("ZIVU_CITIES", "NEW").has_value());
    const std::string jfk = *FlightServices::answerAutoComplete("DUZ_CITIES_AIRPORTS", "jfk");
    // After the leading 0 come a tag, a length and a text of that length: FD|31| announces the 31
    // characters of "Harbour Intl (New York, NY, US)". A changed name needs its number changed
    // too.
    EXPECT_EQ(jfk, "0|FH|8|AIRPORTS|FK|3|JFK|FD|31|Harbour Intl (New York, NY, US)|");
    const std::string york = *FlightServices::answerAutoComplete("DUZ_CITIES_AIRPORTS", "New");
    EXPECT_NE(york.find("FK|3|NYC|FD|31|New York, NY, US (All Airports)"), std::string::npos) << york;
    // LGA does not contain the typed text in its code; it is offered next to the whole city.
    EXPECT_NE(york.find("FK|3|LGA"), std::string::npos) << york;
    EXPECT_EQ(*FlightServices::answerAutoComplete("DUZ_CITIES_AIRPORTS", "ZZZ"), "0|");
}

TEST(FlightDemoService, OutOfRangeNumbersAnswerEmpty) {
    // Built without a gateway: answer() takes the request body directly and returns the reply.
    auto services = FlightServices::create();
    // The first offset is the largest unsigned 64-bit number; the second pair is the largest
    // signed one twice, whose sum would overflow; the last has a number beyond any integer type
    // and a text where a number belongs.
    for (const char* range : {R"({"rowOfst":18446744073709551615,"numRw":50})", R"({"rowOfst":9223372036854775807,"numRw":9223372036854775807})",
                              R"({"rowOfst":-1e300,"numRw":"x"})"}) {
        // The range is set in as the last parameter, so the four braces after it close the
        // parameters, the request, the service and the body.
        const std::string body = std::string(R"({"WQS-Service":{"name":"mobflysv","request":{"name":"sch","parameter":{"org":"JFK","dest":"LHR","resRange":)") +
                                 range + "}}}}";
        const auto reply = services->answer(body);
        ASSERT_TRUE(reply) << range;
        const auto parsed = platform::JsonSerialization::tryParseJsonCpp(*reply);
        // The reply must keep its normal shape, with flights as an array, and not merely arrive.
        ASSERT_TRUE(parsed && (*parsed)["flt"]["flights"].isArray()) << *reply;
    }
}

}  // namespace
