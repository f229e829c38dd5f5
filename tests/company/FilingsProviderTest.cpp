/*
 * Runs the filings provider end to end over a logged-in gateway scenario and checks both what its
 * callbacks deliver and how many requests reach filings_. A fetch writes its answer into an
 * Outcome through the two callbacks, and waitFor polls that object's calls counter until one has
 * run. The request count is cumulative within a test, so the order of the fetches decides the
 * expected numbers: an answer from the cache leaves it as it was, a live one raises it.
 */
#include <optional>

#include "src/company/API/F2CFDocumentListRequester.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "tests/company/CompanyTestSupport.h"

namespace {

using company_test::waitFor;

// documents and error start absent, so an empty list can be told from no answer at all. Both
// callbacks raise calls, which lets a test check that exactly one of them ran, or neither.
struct Outcome {
    std::optional<std::vector<F2CFDocument>> documents;
    bool fromCache = false;
    platform::Date date;
    std::optional<platform::Error> error;
    int calls = 0;
};

class FilingsProviderTest : public company_test::CompanyGatewayScenario {
protected:
    void SetUp() override {
        CompanyGatewayScenario::SetUp();
        ASSERT_TRUE(login());
        // A failed login returns from SetUp before this line and leaves provider_ null; the fatal
        // failure then keeps the test body from running.
        provider_ = std::make_shared<F2CFProvider>(
            std::make_shared<F2CFDocumentListFetcher>(F2CFDocumentListRequester::create(dataRequester_)));
    }

    static F2CFDocumentListParameters abc(std::uint32_t offset = 0) {
        F2CFDocumentListParameters parameters;
        parameters.parseKeys = {"ABC US Equity"};
        parameters.pageOffset = offset;
        parameters.pageSize = 50;
        return parameters;
    }

    // The callbacks hold a reference to outcome, so the caller must keep it alive until one has
    // run or the task is cancelled.
    std::shared_ptr<F2AsyncTask> fetch(const F2CFDocumentListParameters& parameters, bool force, Outcome& outcome) {
        return provider_->getDocumentListForParameters(
            parameters, force,
            [&outcome](const std::vector<F2CFDocument>& documents, bool fromCache, platform::Date date) {
                outcome.documents = documents;
                outcome.fromCache = fromCache;
                outcome.date = date;
                ++outcome.calls;
            },
            [&outcome](const platform::Error& error) {
                outcome.error = error;
                ++outcome.calls;
            });
    }
    Outcome fetchAndWait(const F2CFDocumentListParameters& parameters, bool force) {
        Outcome outcome;
        fetch(parameters, force, outcome);
        EXPECT_TRUE(waitFor([&] { return outcome.calls > 0; }));
        return outcome;
    }

    std::shared_ptr<F2CFProvider> provider_;
};

TEST_F(FilingsProviderTest, PagesLiveThenFromTheCacheWhileFresh) {
    auto first = fetchAndWait(abc(), false);
    ASSERT_TRUE(first.documents);
    EXPECT_EQ(first.documents->size(), 50u);
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(filings_->requests().size(), 1u);

    auto second = fetchAndWait(abc(), false);
    ASSERT_TRUE(second.documents);
    EXPECT_TRUE(second.fromCache);
    // The cached answer carries the date of the live fetch, not the time at which the cache was
    // read.
    EXPECT_EQ(second.date, first.date);
    EXPECT_EQ(filings_->requests().size(), 1u);

    // Offset 50 was not fetched before, so this is the second request although nothing is forced.
    // The last ten documents come back, numbered from 50, and the forced fetch below makes the
    // count 3.
    auto tail = fetchAndWait(abc(50), false);
    ASSERT_TRUE(tail.documents);
    EXPECT_EQ(tail.documents->size(), 10u);
    EXPECT_EQ(tail.documents->front().docId, testgateway::FilingsServices::documentId(50));

    // A forced fetch goes live although the copy is fresh.
    auto third = fetchAndWait(abc(), true);
    EXPECT_FALSE(third.fromCache);
    EXPECT_EQ(filings_->requests().size(), 3u);
}

TEST_F(FilingsProviderTest, ForcedFetchFallsBackToTheCacheAndErrorsCarryTheCode) {
    ASSERT_TRUE(fetchAndWait(abc(), false).documents);
    filings_->setFault("error");
    auto forced = fetchAndWait(abc(), true);
    ASSERT_TRUE(forced.documents);
    EXPECT_TRUE(forced.fromCache);
    EXPECT_EQ(forced.documents->size(), 50u);

    // The added keyword makes this a search with no stored copy, so the forced fetch has nothing
    // to fall back on and the error reaches the caller.
    auto other = abc();
    other.keywords = std::vector<std::string>{"annual"};
    auto failed = fetchAndWait(other, true);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->domain, "Failed to request document list");
    EXPECT_EQ(failed.error->code, 0);
    EXPECT_EQ(failed.calls, 1);
}

TEST_F(FilingsProviderTest, CancelledTaskCallsNothingAndEmptyKeysSendNothing) {
    Outcome outcome;
    auto task = fetch(abc(), true, outcome);
    task->cancel();
    EXPECT_FALSE(task->isPending());
    // A later fetch is answered; the cancelled one never calls back, sent or not.
    Outcome after;
    fetch(abc(50), true, after);
    ASSERT_TRUE(waitFor([&] { return after.calls > 0; }));
    EXPECT_EQ(outcome.calls, 0);
    // The cancelled fetch may or may not have been sent, so the count is taken here instead of
    // being written as a fixed number.
    const auto sent = filings_->requests().size();

    Outcome empty;
    auto none = fetch(F2CFDocumentListParameters{}, true, empty);
    ASSERT_TRUE(waitFor([&] { return empty.calls > 0; }));
    ASSERT_TRUE(empty.documents);
    EXPECT_TRUE(empty.documents->empty());
    EXPECT_EQ(filings_->requests().size(), sent);
}

TEST_F(FilingsProviderTest, ServiceFiltersWordsFormsAndBadElements) {
    auto words = abc();
    words.keywords = std::vector<std::string>{"annual", "relations"};
    auto found = fetchAndWait(words, true);
    ASSERT_TRUE(found.documents);
    // Without this check an empty result would pass the loop below with nothing compared.
    ASSERT_FALSE(found.documents->empty());
    for (const auto& d : *found.documents) EXPECT_EQ(d.formType, "Annual Report");

    auto forms = abc();
    forms.formFilters = std::vector<F2CFFormFilter>{*F2CFFormFilter::cfFormFilterForFilterID(1)};
    forms.dateFilter = F2CFDateFilter(F2CFDateFilter::PastYear);
    auto recent = fetchAndWait(forms, true);
    ASSERT_TRUE(recent.documents);
    EXPECT_EQ(recent.documents->size(), 2u);  // 8-K every seventh month

    filings_->setFault("badElements");
    auto page = fetchAndWait(abc(), true);
    ASSERT_TRUE(page.documents);
    EXPECT_EQ(page.documents->size(), 50u);  // the two bad elements left out
}

}  // namespace
