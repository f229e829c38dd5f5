/*
 * Feeds the text of client requests to an in-process demo ticket service and checks either the raw
 * answer or what the client's reply parsers make of it. The fixture builds new gateway, shared
 * service and ticket service objects before each test. Within a test the service keeps the notes
 * and subscribers it was given, so the order of the checks is part of what they mean.
 */
#include <gtest/gtest.h>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/tickets/TicketServices.h"

using testgateway::TicketServices;

namespace {

// The demo service behind application 140, read back by the client's own reply parsers.
struct TicketServicesTest : ::testing::Test {
    void SetUp() override {
        gateway = testgateway::TestGateway::create({});
        shared = testgateway::SharedRequestServices::install(*gateway);
        tickets = TicketServices::install(*shared);
    }
    // Needs a service that answers; the parser's failures pass through to the caller as
    // BackendErrorException, which the fault cases rely on.
    std::shared_ptr<DuvoResponse> ticket(std::int32_t number) {
        const auto answer = tickets->answer(DuvoRequest::create(number)->text());
        auto response = DuvoResponse::create(DuvoRequest::create(number));
        response->initWithPayload(answer->data(), answer->size(), TransactionServerRequest::TYPE_NAME);
        return response;
    }
    // The parser gets a plain list request for ticket 1 whatever was asked: additions and removals
    // are answered with the whole list too, and the ids come back in the answer's order.
    std::vector<std::int32_t> subscribers(const DuvoSubscribersRequest& request) {
        const auto answer = tickets->answer(request.text());
        auto response = DuvoSubscribersResponse::create(DuvoSubscribersRequest::create(1, DuvoSubscribersRequest::GetSubscribers, 0));
        response->initWithPayload(answer->data(), answer->size(), TransactionServerRequest::TYPE_NAME);
        std::vector<std::int32_t> uuids;
        for (const auto& s : response->subscribers) uuids.push_back(s->uuid);
        return uuids;
    }
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<testgateway::SharedRequestServices> shared;
    std::shared_ptr<TicketServices> tickets;
};

TEST_F(TicketServicesTest, TicketsNotesAndTheirFaults) {
    auto demo = ticket(TicketServices::kDemoTicket);
    EXPECT_EQ(demo->type, "INC");
    ASSERT_EQ(demo->notes.size(), 4u);
    EXPECT_NE(demo->notes[0]->text.find("<b>bold</b>"), std::string::npos);
    EXPECT_NE(demo->notes[3]->text.find("{ABC US Equity Q}"), std::string::npos);
    EXPECT_EQ(ticket(TicketServices::kSecondTicket)->notes.size(), 1u);
    EXPECT_EQ(*tickets->answer(DuvoRequest::create(99)->text()), "3|DUVO 99 not found|");

    // A note is added once per nonce and shows at the end of the ticket.
    auto note = DuvoAddNoteRequest::create(42, "30011552555800");
    note->addLine("first line");
    note->addLine("second line");
    EXPECT_EQ(*tickets->answer(note->text()), "0|");
    EXPECT_EQ(*tickets->answer(note->text()), "0|");
    auto second = ticket(42);
    // One note from the start plus one added: two sends under the same nonce must not make three.
    ASSERT_EQ(second->notes.size(), 2u);
    EXPECT_EQ(second->notes[1]->number, 2);
    EXPECT_EQ(second->notes[1]->text, "first line\nsecond line");

    struct Fault {
        const char* fault;
        int code;
    };
    // The "status" fault surfaces with a code of its own, 5; the other two both surface as -1.
    for (const Fault& f : {Fault{"status", 5}, Fault{"cut", -1}, Fault{"count", -1}}) {
        tickets->setFault(f.fault);
        try {
            ticket(TicketServices::kDemoTicket);
            ADD_FAILURE() << f.fault;
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), f.code) << f.fault;
        }
    }
    tickets->setFault("silent");
    EXPECT_FALSE(tickets->answer(DuvoRequest::create(42)->text()));
}

TEST_F(TicketServicesTest, SubscribersAreAddedAndRemoved) {
    using R = DuvoSubscribersRequest;
    // Each step builds on the one before: 1004 goes to the end of {3001, 1000}, then taking out
    // 1000 leaves {3001, 1004}.
    EXPECT_EQ(subscribers(*R::create(TicketServices::kDemoTicket, R::GetSubscribers, 0)), (std::vector<std::int32_t>{3001, 1000}));
    EXPECT_EQ(subscribers(*R::create(TicketServices::kDemoTicket, R::AddSubscriber, 1004)), (std::vector<std::int32_t>{3001, 1000, 1004}));
    EXPECT_EQ(subscribers(*R::create(TicketServices::kDemoTicket, R::RemoveSubscriber, 1000)), (std::vector<std::int32_t>{3001, 1004}));
    // 1000 is already gone, so a second removal is refused with code 4; only the raw answer's
    // start is compared.
    EXPECT_EQ(tickets->answer(R::create(TicketServices::kDemoTicket, R::RemoveSubscriber, 1000)->text())->substr(0, 2), "4|");
    // The changes above belong to the demo ticket alone.
    EXPECT_EQ(subscribers(*R::create(TicketServices::kSecondTicket, R::GetSubscribers, 0)), std::vector<std::int32_t>{});
}

}  // namespace
