// The subscribers of a ticket: the list the server answers, one removal at a time, additions from
// the contact picker (closed at once, per idiom), and the alerts of each failure.
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/tickets/ui/DuvoSubscriberView.h"
#include "src/tickets/ui/F2DuvoSubscriberViewController.h"
#include "src/tickets/ui/F2DuvoViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/tickets/TicketServices.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::input::ViewQuery;
using testing_support::ScreenHarness;

namespace {

// Number 1234567, as the alert texts below spell it out.
constexpr auto kTicket = testgateway::TicketServices::kDemoTicket;

// The demo service's answer to the request, as the transaction layer hands it over.
std::shared_ptr<TransactionResult> demoResult(testgateway::TicketServices& tickets, const std::shared_ptr<DuvoSubscribersRequest>& request) {
    const auto answer = tickets.answer(request->text());
    auto response = DuvoSubscribersResponse::create(request);
    response->initWithPayload(answer->data(), answer->size(), TransactionServerRequest::TYPE_NAME);
    return std::make_shared<TransactionResult>(request, response, false, true, 0, "", false, TransactionServerRequest::TYPE_NAME);
}

// The message is "Refused" for each code, so the alerts the tests look for must get their wording
// from the view.
std::shared_ptr<TransactionResult> failure(const std::shared_ptr<Request>& request, int code) {
    return std::make_shared<TransactionResult>(request, nullptr, false, true, code, "Refused", code < 0, TransactionServerRequest::TYPE_NAME);
}

// Runs each test on the phone and on the pad. The service objects stand beside the screens and are
// not wired to them: the tests take the view's last request, have it answered, and pass the result
// to the matching handler.
class SubscribersScreenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        harness = std::make_unique<ScreenHarness>(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        gateway = testgateway::TestGateway::create({});
        shared = testgateway::SharedRequestServices::install(*gateway);
        tickets = testgateway::TicketServices::install(*shared);
    }
    void TearDown() override {
        // visiblePopover() is reached without an instance, so a popover left open, as the pad run
        // of the last test does, could be found by the next test. It is closed without animation
        // and before the harness it is shown in goes away.
        if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        harness.reset();
    }
    // Asks the view as the table's data source, not the cells on screen, so rows scrolled out of
    // sight count too. Each row becomes its main text, a blank and its detail text.
    std::vector<std::string> rows(DuvoSubscriberView& view) {
        std::vector<std::string> out;
        auto& table = *view.tableView();
        for (std::size_t i = 0; i < view.numberOfRows(table, 0); ++i) {
            const auto cell = view.cellForRow(table, platform::ui::IndexPath::forRow(i, 0));
            out.push_back(cell->textLabel()->text() + " " + cell->detailTextLabel()->text());
        }
        return out;
    }
    std::unique_ptr<ScreenHarness> harness;
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<testgateway::SharedRequestServices> shared;
    std::shared_ptr<testgateway::TicketServices> tickets;
    // Made with the fixture object, so it exists before SetUp builds the harness.
    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
};

TEST_P(SubscribersScreenTest, TheListRemovalsAndTheirFailures) {
    auto screen = F2DuvoSubscriberViewController::initWithDuvoNumber(kTicket, context);
    auto navigation = platform::ui::NavigationController::create(screen);
    harness->show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    EXPECT_EQ(screen->title(), "Subscribers");
    ASSERT_TRUE(screen->addItem());
    // The same size is expected in both idioms, although only the pad puts this screen in a
    // popover.
    EXPECT_EQ(screen->preferredContentSize().width, 320);
    EXPECT_EQ(screen->preferredContentSize().height, 650);
    const auto view = screen->subscriberView();
    ASSERT_TRUE(view);
    // The list is asked for at once, and the table is empty until it comes.
    ASSERT_TRUE(view->lastRequest());
    EXPECT_EQ(view->lastRequest()->requestType(), DuvoSubscribersRequest::GetSubscribers);
    EXPECT_TRUE(rows(*view).empty());
    view->handleListResult(demoResult(*tickets, view->lastRequest()));
    // A copy taken before the removals, to compare the table with after each of them.
    const auto listed = rows(*view);
    // Two rows are the least this test can use: row 0 is removed, row 1 is tried meanwhile and
    // must then move up.
    ASSERT_GE(listed.size(), 2u);
    harness->savePng(GetParam() ? "ticket-subscribers-pad" : "ticket-subscribers-phone");

    // Removing the first: the request names it, and no second delete is offered meanwhile.
    auto& table = *view->tableView();
    const auto first = platform::ui::IndexPath::forRow(0, 0);
    EXPECT_EQ(view->editingStyleForRow(table, first), platform::ui::TableViewCellEditingStyle::Delete);
    // The table's own callback is called directly, with no swipe or tap.
    view->commitEditingStyle(table, platform::ui::TableViewCellEditingStyle::Delete, first);
    const auto removal = view->lastRequest();
    EXPECT_EQ(removal->requestType(), DuvoSubscribersRequest::RemoveSubscriber);
    // Action 1, one character long, removes; an addition ends in "|action|1|0".
    EXPECT_NE(removal->text().find("|action|1|1"), std::string::npos) << removal->text();
    // The uuid being removed doubles as the busy mark: as long as it is not 0, the rows cannot be
    // edited.
    EXPECT_EQ(view->deletingUuid(), removal->uuid());
    EXPECT_FALSE(view->canEdit(table, first));
    EXPECT_EQ(view->editingStyleForRow(table, platform::ui::IndexPath::forRow(1, 0)), platform::ui::TableViewCellEditingStyle::None);
    // Even a delete that gets past the editing style is ignored while one is out; a new
    // lastRequest would show that it was sent.
    view->commitEditingStyle(table, platform::ui::TableViewCellEditingStyle::Delete, platform::ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(view->lastRequest(), removal);

    // A failed removal leaves the list and says so; a second try shows the server's new list.
    view->handleRemoveResult(failure(removal, -1));
    // Back to 0 on failure as well, otherwise the list would stay locked and the second try below
    // would be ignored.
    EXPECT_EQ(view->deletingUuid(), 0);
    EXPECT_TRUE(harness->find(ViewQuery::text("Could not subscribe to DUVO 1234567")));
    harness->tapAlertButton("Close");
    // The row is not taken out ahead of the reply, so there is nothing to put back.
    EXPECT_EQ(rows(*view), listed);
    view->commitEditingStyle(table, platform::ui::TableViewCellEditingStyle::Delete, first);
    // The service removes the subscriber here, and its reply holds the remaining list. With two
    // listed, one is left, and it is the old row 1.
    view->handleRemoveResult(demoResult(*tickets, view->lastRequest()));
    EXPECT_EQ(rows(*view).size(), listed.size() - 1);
    EXPECT_EQ(rows(*view)[0], listed[1]);

    // A list that cannot be read says so.
    view->handleListResult(failure(DuvoSubscribersRequest::create(kTicket, DuvoSubscribersRequest::GetSubscribers, 0), 5));
    EXPECT_TRUE(harness->find(ViewQuery::text("Could not get subscriber list for DUVO 1234567")));
    harness->tapAlertButton("Close");
}

// The subscriber screen sits in the same navigation controller in both idioms; on the pad that
// controller is shown in a popover, on the phone it fills the screen. This decides what closing
// the picker means further down.
TEST_P(SubscribersScreenTest, AddingFromThePickerClosesItAtOnce) {
    auto screen = F2DuvoSubscriberViewController::initWithDuvoNumber(kTicket, context);
    auto navigation = platform::ui::NavigationController::create(screen);
    std::shared_ptr<F2PopoverController> popover;
    if (GetParam()) {
        auto anchor = platform::ui::View::create({600, 900, 44, 44});
        auto host = std::make_shared<F2ViewController>(context);
        harness->show(std::static_pointer_cast<platform::ui::ViewController>(host));
        // The anchor goes into the shown host view first, since the popover is placed against it.
        host->view()->addSubview(anchor);
        popover = F2PopoverController::presentViewController(navigation, anchor);
    } else {
        harness->show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    }
    harness->pump();
    const auto view = screen->subscriberView();
    ASSERT_TRUE(view);
    view->handleListResult(demoResult(*tickets, view->lastRequest()));
    const auto before = rows(*view).size();
    if (GetParam()) harness->savePng("ticket-subscribers-popover-pad");

    screen->onAdd();
    harness->pump();
    // The picker is pushed on the subscriber screen's own navigation controller, on the pad inside
    // the popover.
    const auto picker = std::dynamic_pointer_cast<F2ContactSelectionViewController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "Add Subscriber");

    // Nobody (0) is not added; the contact the picker hands over is, and the picker closes before
    // the reply. The choice comes through the picker's own callback, the one its tapped
    // address-book row calls (a directory result calls the other, below).
    const auto listRequest = view->lastRequest();
    view->addSubscriber(0);
    EXPECT_EQ(view->lastRequest(), listRequest);
    ASSERT_TRUE(picker->contactSelectionCallback());
    ASSERT_TRUE(picker->personSelectionCallback());
    // A contact as the address book would hold it; its uuid is what must turn up in the request.
    Json::Value record;
    record["alias"] = "SROE";
    record["uuid"] = 2002;
    picker->contactSelectionCallback()(std::make_shared<MSG::cContact>("c1", record), 0);
    const auto addition = view->lastRequest();
    EXPECT_EQ(addition->requestType(), DuvoSubscribersRequest::AddSubscriber);
    // The 4 is the length of "2002", and action 0 adds.
    EXPECT_NE(addition->text().find("|uuid|4|2002|action|1|0"), std::string::npos) << addition->text();
    harness->pump();
    // On the pad the whole popover goes, on the phone only the picker is popped. Both are checked
    // before the reply is handed over, so closing cannot depend on it.
    if (GetParam()) {
        EXPECT_FALSE(F2PopoverController::visiblePopover());
    } else {
        EXPECT_EQ(navigation->topViewController(), screen);
    }
    // On the pad the popover is gone by now; the view, still held here, takes the reply and
    // updates its rows.
    view->handleAddResult(demoResult(*tickets, addition));
    EXPECT_EQ(rows(*view).size(), before + 1);

    // The same request is now answered with a refusal. The alert has to name 2002, the person
    // asked for, and not just the ticket.
    view->handleAddResult(failure(addition, 4));
    EXPECT_TRUE(harness->find(ViewQuery::text("Could not subscribe 2002 to DUVO 1234567")));
    harness->tapAlertButton("Close");

    // A person found in the directory is added the same way.
    const auto directory = F2DuvoSubscriberViewController::contactSelectionViewControllerWithUserContext(context, view);
    ASSERT_TRUE(directory && directory->personSelectionCallback());
    MSG::cPersonage person;
    person.uuid = 2003;
    person.name = "Sam Roe";
    directory->personSelectionCallback()(person);
    // Must differ from the contact's addition, or the checks below would be reading the old
    // request.
    ASSERT_NE(view->lastRequest(), addition);
    EXPECT_EQ(view->lastRequest()->requestType(), DuvoSubscribersRequest::AddSubscriber);
    EXPECT_NE(view->lastRequest()->text().find("|uuid|4|2003|action|1|0"), std::string::npos) << view->lastRequest()->text();
}

// The same call leads to two places: a popover with its own navigation controller on the pad, a
// push on the ticket's controller on the phone.
TEST_P(SubscribersScreenTest, ViewSubscribersOpensThemFromTheTicket) {
    auto ticket = F2DuvoViewController::initWithDuvoNumber(kTicket, context);
    const auto& items = ticket->stackItem()->toolbarItems();
    // The item is taken by position, so the count and the title are checked before it is relied
    // on.
    ASSERT_EQ(items.size(), 4u);
    const auto more = std::dynamic_pointer_cast<F2ActionItem>(items[3]->customView());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->title(), "View Subscribers");
    auto navigation = platform::ui::NavigationController::create(ticket);
    harness->show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    auto anchor = platform::ui::View::create({200, 900, 44, 44});
    // Put in the ticket's view before the call, as the pad's popover needs a place to point to.
    ticket->view()->addSubview(anchor);
    ticket->onSubscriberList(anchor);
    harness->pump();
    if (GetParam()) {
        const auto popover = F2PopoverController::visiblePopover();
        ASSERT_TRUE(popover);
        const auto content = std::dynamic_pointer_cast<platform::ui::NavigationController>(popover->contentViewController());
        ASSERT_TRUE(content);
        EXPECT_TRUE(std::dynamic_pointer_cast<F2DuvoSubscriberViewController>(content->topViewController()));
    } else {
        const auto shown = std::dynamic_pointer_cast<F2DuvoSubscriberViewController>(navigation->topViewController());
        ASSERT_TRUE(shown);
        // The number travels from the ticket to the list it opens.
        EXPECT_EQ(shown->duvoNumber(), kTicket);
    }
}

// Bool() yields false and true, which SetUp reads as phone and pad.
INSTANTIATE_TEST_SUITE_P(Idioms, SubscribersScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
