// The security autocomplete view and the multiple-securities picker against the test gateway's
// autocomplete service: rows narrowed at once and merged with the reply, replies for older texts
// narrowed to the current one, replies after the text was emptied dropped, errors reported, and
// the picker's suggestions taken with the return key or a tap.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/uihelpers/SecurityPicker/F2SelectMultipleSecuritiesViewController.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButton.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/uihelpers/AutoComplete/AutoCompleteViewTestSupport.h"

namespace {

using autocomplete_view_test::RecentStore;
using autocomplete_view_test::RecordingCallback;
using autocomplete_view_test::shown;
using dataservices_test::waitFor;
using platform::ui::Rect;

class AutoCompleteViewGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The base SetUp runs first because gateway_ belongs to it, and the services are installed
    // before the login. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = testgateway::AutoCompleteServices::install(*gateway_);
        ASSERT_TRUE(login());
        // Named after the running test, so the recents of one test do not turn up in another.
        store_ = std::make_unique<RecentStore>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        callback_ = std::make_shared<RecordingCallback>();
        view_ = AutoCompleteView::create(Rect(0, 0, 320, 400), callback_, true, store_->area());
    }
    // Releases the view before the store whose area it was given, and both before the base class
    // tears down its part.
    void TearDown() override {
        view_.reset();
        store_.reset();
        TransactionLayerScenario::TearDown();
    }
    // Types the text and waits for the view's next word to the callback.
    bool search(const std::string& text) {
        // Success is reported too, as an empty optional, so the size is compared rather than the
        // last entry. A true result means that an answer came, not that it was a good one; false
        // means that the wait ended without one.
        const auto before = callback_->errors.size();
        view_->doAutoComplete(text);
        return waitFor([&] { return callback_->errors.size() > before; });
    }
    std::size_t sent() const { return services_->autoCompleteRequests().size(); }
    // The demo service's answer to the request as a delivered result, or an error result.
    static std::shared_ptr<CocoaTransactionResult> reply(const std::shared_ptr<AutoCompleteRequest>& request,
                                                         int errorCode = 0, const std::string& message = {}) {
        // Stays null for an error, where the result carries the code and message instead.
        std::shared_ptr<Response> response;
        if (errorCode == 0) {
            response = request->createResponse();
            // Answered from the body of the request passed in, so a reply built late still belongs
            // to the older text.
            const auto payload = testgateway::AutoCompleteServices::answerAutoComplete(request->body());
            response->initWithPayload(payload.data(), payload.size(), TransactionServerRequest::TYPE_NAME);
        }
        return CocoaTransactionResult::create(std::make_shared<TransactionResult>(
            request, response, false, true, errorCode, message, false, TransactionServerRequest::TYPE_NAME));
    }

    std::shared_ptr<testgateway::AutoCompleteServices> services_;
    std::unique_ptr<RecentStore> store_;
    std::shared_ptr<RecordingCallback> callback_;
    std::shared_ptr<AutoCompleteView> view_;
};

TEST_F(AutoCompleteViewGatewayTest, TypingNarrowsAtOnceAndTheReplyFollowsTheMatchingRecents) {
    store_->add("XYZ US Equity", "XYZ Industrial Co");
    store_->add("AAPL US Equity", "Orchard Devices Inc");
    store_->add("ADEMO XX Equity", "Alpha Demo");
    view_->doAutoComplete(std::string());
    // With no text the view lists the three recents and a clear row: 3 + 1 = 4.
    ASSERT_EQ(shown(*view_).size(), 4u);

    ASSERT_TRUE(search("a"));
    // The typed "a" goes out in upper case, which is why typing in either case can count as the
    // same search.
    EXPECT_EQ(services_->autoCompleteRequests().back(), "1|EN|1|A|");
    auto rows = shown(*view_);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "ADEMO XX Equity|Alpha Demo") << "a recent the reply does not repeat stays on top";
    EXPECT_EQ(rows[1], "AAPL US Equity|Orchard Devices Inc") << "the reply's row, at the reply's place";
    // This security is both a recent and part of the reply, so a count of 1 shows that the two
    // were merged.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "AAPL US Equity|Orchard Devices Inc"), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "XYZ US Equity|XYZ Industrial Co"), 0);
    EXPECT_NE(rows.back(), "|Clear History") << "no clear row while searching";
    EXPECT_EQ(callback_->errors.back(), std::nullopt);

    // With replies held, the rows checked next can come just from narrowing what is already on
    // screen.
    gateway_->setHoldReplies(true);
    view_->doAutoComplete(std::string("ac"));
    EXPECT_FALSE(view_->dataIsLoaded());
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"ACME US Equity|Acme Widget Works Inc"})
        << "rows that do not match go before the reply comes";
    // Waits until the request for "ac" has arrived, after the one for "a". Otherwise the count
    // checked at the end could pass merely because a request was still on its way.
    ASSERT_TRUE(waitFor([&] { return sent() == 2; }));
    view_->doAutoComplete(std::string("ac"));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return view_->dataIsLoaded(); }));
    EXPECT_EQ(sent(), 2u) << "the same text again sends nothing";
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"ACME US Equity|Acme Widget Works Inc"});
}

// Replies are held at the gateway; the service's own answers are handed to the view in the order
// the test needs.
TEST_F(AutoCompleteViewGatewayTest, OlderRepliesAddOnlyMatchingRowsAndRepliesAfterEmptyingAreDropped) {
    store_->add("NOVA LN Equity", "Nova Energy PLC");
    gateway_->setHoldReplies(true);
    view_->doAutoComplete(std::string("a"));
    // Kept now, because request() gives the newest request once other text is typed.
    const auto forA = view_->request();
    ASSERT_TRUE(forA);
    EXPECT_EQ(forA->getEntry(), "A");

    view_->doAutoComplete(std::string());
    // The reply is handed over directly, so its effect can be checked at once without waiting.
    view_->onTransResponse(reply(forA));
    EXPECT_TRUE(callback_->errors.empty()) << "a reply after the text was emptied is dropped";
    EXPECT_EQ(shown(*view_), (std::vector<std::string>{"NOVA LN Equity|Nova Energy PLC", "|Clear History"}));

    view_->doAutoComplete(std::string("ab"));
    const auto forAB = view_->request();
    view_->onTransResponse(reply(forA));
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"ABC US Equity|ABC Holdings Corp"})
        << "the reply for A adds only its rows that match AB";
    // Even a reply for an older text marks the data as loaded, while the one for the current text
    // is still to come.
    EXPECT_TRUE(view_->dataIsLoaded());
    view_->onTransResponse(reply(forAB));
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"ABC US Equity|ABC Holdings Corp"}) << "each keyword once";

    view_->onTransResponse(reply(forA, 5, "Service busy"));
    // The two entries are the successful replies for A and AB taken above. The reply after
    // emptying and this late error added none.
    EXPECT_EQ(callback_->errors.size(), 2u) << "an error for an older text is dropped";
    view_->onTransResponse(reply(forAB, 5, "Service busy"));
    EXPECT_EQ(callback_->errors.back(), "Service busy");
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"ABC US Equity|ABC Holdings Corp"}) << "the rows stay";
}

TEST_F(AutoCompleteViewGatewayTest, AServiceErrorForTheCurrentTextReachesTheHost) {
    // Puts a row on screen first, so there is something the later error could wrongly remove.
    ASSERT_TRUE(search("kron"));
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"KRON GR Equity|Kronwerk Maschinen AG"});
    services_->setAutoCompleteReply("5|Service busy|");
    // The shorter text still matches KRON, so local narrowing keeps the row and its presence
    // afterwards depends on how the error is handled.
    ASSERT_TRUE(search("kro"));
    // An ASSERT, since the next line dereferences the optional inside.
    ASSERT_TRUE(callback_->errors.back().has_value());
    // Accepts any wording as long as there is some; the exact text is checked above with a result
    // built by hand.
    EXPECT_FALSE(callback_->errors.back()->empty());
    EXPECT_EQ(shown(*view_), std::vector<std::string>{"KRON GR Equity|Kronwerk Maschinen AG"}) << "the rows stay";
    EXPECT_TRUE(view_->dataIsLoaded());
}

TEST_F(AutoCompleteViewGatewayTest, ThePickerSuggestsSecuritiesOnlyAndReturnOrATapTakesOne) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Chosen", false);
    harness.show(platform::ui::NavigationController::create(screen));
    auto& field = *screen->searchField();
    harness.tap(screen->searchField());
    auto& table = *screen->tableView();
    // Keeps the harness running until the model is ready and the table has a section. The model
    // alone is not enough, because the checks that follow read cells. The model is null before any
    // text is typed and again after a choice, hence the test for it.
    auto answered = [&] {
        return harness.runUntil([&] {
            auto model = screen->autocompleteModel();
            return model && model->responseIsReady() && table.numberOfSections() > 0;
        });
    };
    // Asks the table anew on each call, as the rows change between the searches.
    auto suggestion = [&](std::size_t row) { return table.cellForRow(platform::ui::IndexPath::forRow(row, 0)); };

    harness.type("aap");
    ASSERT_TRUE(answered());
    // The third field is 3 here, where the autocomplete view in the first test sends 1.
    EXPECT_EQ(services_->autoCompleteRequests().back(), "1|EN|3|AAP|") << "functions are not asked for";
    ASSERT_EQ(table.numberOfSections(), 1u);
    ASSERT_TRUE(suggestion(0));
    EXPECT_EQ(suggestion(0)->textLabel()->text(), "AAPL US Equity");
    EXPECT_EQ(suggestion(0)->detailTextLabel()->text(), "Orchard Devices Inc");

    // The same text put in again (a paste over it) sends nothing.
    const auto requests = sent();
    // Replaces the whole field, characters 0 to 3, with text that differs just in case, so the
    // search stays the same.
    EXPECT_TRUE(screen->shouldChangeCharacters(field, {0, 3}, "AAP"));
    EXPECT_EQ(sent(), requests);

    // Return takes the first suggestion and keeps the keyboard for the next search.
    harness.pressReturn();
    EXPECT_EQ(field.text(), "");
    // The choice drops the model along with its suggestions, and section 0 goes back to the chosen
    // securities under the title passed to create().
    EXPECT_FALSE(screen->autocompleteModel());
    EXPECT_TRUE(field.isFirstResponder());
    // Guards the index on the next line, which must not run on an empty list.
    ASSERT_EQ(screen->selectedSecuritiesRows().size(), 1u);
    EXPECT_EQ(screen->selectedSecuritiesRows()[0]->keyword(), "AAPL US Equity");
    EXPECT_EQ(screen->titleForHeader(table, 0), "Chosen");

    // The field was emptied by the choice: the same text searches again, and a tap on a
    // suggestion takes it.
    harness.type("aap");
    ASSERT_TRUE(answered());
    harness.tap(suggestion(0));
    // Taking the same security again adds a second row: the picker does not merge duplicates.
    ASSERT_EQ(screen->selectedSecuritiesRows().size(), 2u);
    EXPECT_EQ(screen->selectedSecuritiesRows()[0]->keyword(), "AAPL US Equity");
    EXPECT_FALSE(screen->autocompleteModel());
    // The suggestions are gone, so the section holds exactly the two chosen rows.
    EXPECT_EQ(table.numberOfRows(0), 2u);
}

}  // namespace
