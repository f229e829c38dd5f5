#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2NewsArticleSummaryToArticleInfoConverter.h"
#include "src/news/Model/Converters/F2NewsHeadlineListModelToArticleInfoListConverter.h"
#include "src/news/Model/Converters/F2ResearchHeaderFactory.h"
#include "src/news/Model/Converters/F2ResearchStoryHeader.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListRequester.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataProtocol.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/Headlines/F2NewsPageToHeadlineListAdapter.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/OldNews/F2NewsCompanySummary.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/core/ListItem/F2ListItemArray.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {

using Infos = F2NewsHeadlineList::ArticleInfos;

std::shared_ptr<F2NewsArticleListArticleInfo> refinableInfo(const std::string& link, double date = 0) {
    auto header = F2NewsStoryHeader::create();
    header->setLink(link);
    header->setPublicationDate(platform::Date{date});
    return F2NewsArticleListArticleInfo::create(header, false);
}

Infos infos(const std::string& prefix, int count) {
    Infos made;
    for (int i = 0; i < count; ++i) made.push_back(refinableInfo(prefix + std::to_string(i), i));
    return made;
}

std::vector<std::string> links(const Infos& entries) {
    std::vector<std::string> made;
    for (const auto& entry : entries) made.push_back(entry->header()->link());
    return made;
}

// Keeps each request's blocks so the test answers when it likes.
struct FakeRequester : F2NewsRefinableHeadlineListRequester {
    struct Call {
        std::string kind;
        std::shared_ptr<F2NewsCommandParameters> command;
        std::shared_ptr<F2NewsSearchHeadlineListParameters> search;
        std::optional<std::string> lastSuid;
        std::uint32_t limit = 0;
        bool force = false;
        Success success;
        Failure fail;
    };
    std::vector<Call> calls;

    void requestNewsSearchWithCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters, std::uint32_t limit,
                                                bool force, Success success, Failure fail) override {
        calls.push_back({"command", parameters, nullptr, std::nullopt, limit, force, success, fail});
    }
    void requestMoreNewsForCommandParameters(const std::shared_ptr<F2NewsCommandParameters>& parameters,
                                             const std::optional<std::string>& lastSuid, const std::optional<platform::Date>&,
                                             std::uint32_t limit, bool force, Success success, Failure fail) override {
        calls.push_back({"more command", parameters, nullptr, lastSuid, limit, force, success, fail});
    }
    void requestNewsSearchWithRefinableHeadlineListParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
                                                              std::uint32_t limit, bool force, Success success, Failure fail) override {
        calls.push_back({"search", nullptr, parameters, std::nullopt, limit, force, success, fail});
    }
    void requestMoreNewsForRefinableHeadlineListParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
                                                           const std::optional<std::string>& lastSuid,
                                                           const std::optional<platform::Date>&, std::uint32_t limit, bool force,
                                                           Success success, Failure fail) override {
        calls.push_back({"more search", nullptr, parameters, lastSuid, limit, force, success, fail});
    }
};

struct RefinableCompany : F2NewsCompanyDataProtocol {
    std::string ticker;
    std::string key;
    std::string newsTicker() const override { return ticker; }
    std::shared_ptr<F2Parsekey> parsekey() const override { return key.empty() ? nullptr : F2Parsekey::parsekeyWithString(key); }
};

class RefinableListTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeRequester> requester = std::make_shared<FakeRequester>();
    F2NewsRefinableHeadlineListFetcher fetcher{requester};
    std::shared_ptr<F2NewsRefinableHeadlineList> received;
    std::optional<bool> fromCache;
    std::optional<platform::Error> failed;
    int outcomes = 0;

    F2NewsRefinableHeadlineListFetcher::Success onSuccess() {
        return [this](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool cached, std::optional<platform::Date>) {
            received = list;
            fromCache = cached;
            ++outcomes;
        };
    }
    F2NewsRefinableHeadlineListFetcher::Failure onFail() {
        return [this](const platform::Error& error) {
            failed = error;
            ++outcomes;
        };
    }
};

TEST_F(RefinableListTest, FirstPageCarriesTheServicesQueryAndFilters) {
    auto command = F2NewsCommandParameters::create("NI", std::string("OIL"), std::nullopt, "NI OIL");
    auto task = fetcher.fetchHeadlinesForCommandParameters(command, 25, true, onSuccess(), onFail());
    ASSERT_EQ(requester->calls.size(), 1u);
    EXPECT_EQ(requester->calls[0].limit, 25u);
    EXPECT_TRUE(requester->calls[0].force);
    EXPECT_TRUE(task->isPending());

    F2NewsRefinableHeadlineListResponse response;
    response.headlineList = infos("A", 2);
    response.sqrl = "Q";
    response.keywords = "K";
    response.moreAvailable = true;
    response.relevanceFilter = 1;
    response.sourceFilter = 12;
    response.langFilterType = 3;
    response.customizedLangCodes = {platform::Value(1)};
    requester->calls[0].success(response, platform::Date{5}, true);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->articleInfoList().size(), 2u);
    EXPECT_EQ(received->sqrl(), "Q");
    EXPECT_EQ(received->keywords(), "K");
    EXPECT_TRUE(received->moreAvailable());
    EXPECT_EQ(received->relevance(), 1);
    EXPECT_EQ(received->sourceFilter(), 12);
    EXPECT_EQ(received->langFilterType(), 3);
    EXPECT_EQ(received->customizedLangCodes(), (platform::Value::Array{platform::Value(1)}));
    EXPECT_EQ(fromCache, true);
    EXPECT_FALSE(task->isPending());

    // A new list has no filters until a reply sets them.
    auto fresh = F2NewsRefinableHeadlineList::create({}, std::nullopt, std::nullopt, false);
    EXPECT_EQ(fresh->relevance(), 4);
    EXPECT_EQ(fresh->sourceFilter(), 20);
    EXPECT_EQ(fresh->langFilterType(), 4);
}

TEST_F(RefinableListTest, CancelledFetchesCallNothingAndChangeNothing) {
    auto list = F2NewsRefinableHeadlineList::create(infos("A", 3), std::nullopt, std::nullopt, true);
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::create());
    auto first = fetcher.fetchHeadlinesForSearchHeadlineListParameters(search, 10, false, onSuccess(), onFail());
    auto more = fetcher.fetchMoreHeadlinesForHeadlineList(list, search, false, 10, onSuccess(), onFail());
    auto failing = fetcher.fetchHeadlinesForSearchHeadlineListParameters(search, 10, false, onSuccess(), onFail());
    first->cancel();
    more->cancel();
    failing->cancel();
    F2NewsRefinableHeadlineListResponse response;
    response.headlineList = infos("B", 2);
    requester->calls[0].success(response, std::nullopt, false);
    requester->calls[1].success(response, std::nullopt, false);
    requester->calls[2].fail(platform::Error("failed to request headlines", 1));
    EXPECT_EQ(outcomes, 0);
    EXPECT_EQ(list->articleInfoList().size(), 3u);
    EXPECT_TRUE(list->moreAvailable());
}

TEST_F(RefinableListTest, NextPagesGrowTheListInPlace) {
    auto command = F2NewsCommandParameters::create("NH", std::string("W"), std::nullopt, "NH W");
    auto list = F2NewsRefinableHeadlineList::create(infos("A", 20), std::nullopt, std::nullopt, true);
    fetcher.fetchMoreHeadlinesForHeadlineList(list, command, false, 20, onSuccess(), onFail());
    ASSERT_EQ(requester->calls.size(), 1u);
    EXPECT_EQ(requester->calls[0].kind, "more command");
    EXPECT_EQ(requester->calls[0].lastSuid, "A19");
    F2NewsRefinableHeadlineListResponse page;
    page.headlineList = infos("B", 20);
    page.moreAvailable = false;
    requester->calls[0].success(page, std::nullopt, false);
    EXPECT_EQ(received, list);
    ASSERT_EQ(list->articleInfoList().size(), 40u);
    EXPECT_EQ(list->articleInfoList()[20]->header()->link(), "B0");
    EXPECT_FALSE(list->moreAvailable());

    // A failed page leaves the list as it was; the error passes unchanged.
    fetcher.fetchMoreHeadlinesForHeadlineList(list, command, true, 20, onSuccess(), onFail());
    requester->calls[1].fail(platform::Error("failed to request headlines", 2));
    EXPECT_EQ(list->articleInfoList().size(), 40u);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->domain, "failed to request headlines");
    EXPECT_EQ(failed->code, 2);

    // An empty list asks without a last headline.
    fetcher.fetchMoreHeadlinesForHeadlineList(F2NewsRefinableHeadlineList::create({}, std::nullopt, std::nullopt, false),
                                              command, true, 20, onSuccess(), onFail());
    EXPECT_FALSE(requester->calls[2].lastSuid);
}

TEST_F(RefinableListTest, CompaniesOfATickerListSearch) {
    auto search = F2NewsSearchParameters::create();
    search->setTickerList(F2PrambleItem::itemWithName("L", "L"));
    search->setSort(F2NewsSearchParameters::dateSortItem());
    auto parameters = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(search);
    RefinableCompany company;
    company.key = "IBM US Equity";
    company.ticker = "IBM";
    ASSERT_TRUE(fetcher.fetchHeadlinesForCompanyData(company, *parameters, 4, false, onSuccess(), onFail()));
    ASSERT_EQ(requester->calls.size(), 1u);
    EXPECT_EQ(requester->calls[0].kind, "command");
    EXPECT_EQ(requester->calls[0].command->mnemonic(), "CN");
    EXPECT_EQ(requester->calls[0].command->includeBestStories(), 0);
    EXPECT_TRUE(search->tickerList());  // the caller's parameters are untouched

    search->setKeywords({F2ListItem::itemWithName("k", "K")});
    ASSERT_TRUE(fetcher.fetchHeadlinesForCompanyData(company, *parameters, 4, false, onSuccess(), onFail()));
    ASSERT_EQ(requester->calls.size(), 2u);
    EXPECT_EQ(requester->calls[1].kind, "search");
    const auto& narrowed = *requester->calls[1].search->searchParameters();
    EXPECT_EQ(F2ListItemArray::F2ListItemCodes(narrowed.companies()), std::vector<std::string>{"IBM"});
    EXPECT_FALSE(narrowed.tickerList());

    RefinableCompany nothing;
    EXPECT_FALSE(fetcher.fetchHeadlinesForCompanyData(nothing, *parameters, 4, false, onSuccess(), onFail()));
    EXPECT_EQ(requester->calls.size(), 2u);
    EXPECT_EQ(outcomes, 0);
}

struct FakeResearchFactory : F2ResearchHeaderFactory {
    std::shared_ptr<F2NewsStoryHeaderProtocol> articleHeaderForSummary(const F2NewsArticleSummaryProtocol& summary) override {
        auto header = F2NewsStoryHeader::create();
        header->setLink(summary.link());
        return header;
    }
};

struct BareSummary : F2NewsArticleSummaryProtocol {
    std::string link() const override { return "BARE"; }
    std::string title() const override { return ""; }
    std::optional<platform::Date> publicationDate() const override { return std::nullopt; }
    bool isKzExclusive() const override { return false; }
    std::string wire() const override { return ""; }
    bool isWeb() const override { return false; }
};

TEST(HeadlineConvertersTest, SummariesModelsAndPages) {
    F2NewsArticleSummaryToArticleInfoConverter converter(std::make_shared<FakeResearchFactory>());
    auto bare = converter.articleInfoFromArticleSummary(BareSummary());
    EXPECT_EQ(bare->header()->link(), "BARE");
    EXPECT_FALSE(bare->isBest());
    EXPECT_FALSE(bare->companyTicker);

    auto summary = F2NewsArticleSummary::create("", "T", "", "S1", std::nullopt, 4, "", 0, "", "", "", 0, {}, "",
                                                F2NewsCompanySummary::create("Acme", "10", "1", "10%", "09:30", "ACME US"));
    summary->setIsBest(true);
    auto full = converter.articleInfoFromArticleSummary(*summary);
    EXPECT_TRUE(full->isBest());
    EXPECT_EQ(full->companyTicker, "ACME US");
    EXPECT_EQ(full->companyName, "Acme");
    EXPECT_EQ(full->companyChangePc, "10%");

    // A research header takes the research fields of any summary that has them, not only of the
    // older summary class; a summary without them gives empty ones.
    struct ResearchSummary : BareSummary {
        std::string docid() const override { return "D7"; }
        std::string broker() const override { return "Broker"; }
        std::string rating() const override { return "BUY"; }
        std::string ticker() const override { return "ACME US"; }
        int wireNum() const override { return 12; }
        int pageCount() const override { return 3; }
    };
    F2ResearchHeaderFactory research(nullptr, nullptr);
    for (const auto& [name, summary, docid, broker, pages] :
         {std::tuple<const char*, std::shared_ptr<F2NewsArticleSummaryProtocol>, const char*, const char*, int>{
              "research fields", std::make_shared<ResearchSummary>(), "D7", "Broker", 3},
          {"none", std::make_shared<BareSummary>(), "", "", 0}}) {
        SCOPED_TRACE(name);
        auto header = std::dynamic_pointer_cast<F2ResearchStoryHeader>(research.articleHeaderForSummary(*summary));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->docid(), docid);
        EXPECT_EQ(header->broker(), broker);
        EXPECT_EQ(header->pageCount(), pages);
        EXPECT_EQ(header->rating(), summary->rating());
        EXPECT_EQ(header->ticker(), summary->ticker());
        EXPECT_EQ(header->brokerWireNum(), summary->wireNum());
    }

    F2NewsPageToHeadlineListAdapter emptyPage(std::make_shared<const F2NewsPage>(F2NewsPage{"Empty", "PAGE::X", false, {}}));
    EXPECT_TRUE(emptyPage.articleInfoList().empty());
    EXPECT_FALSE(emptyPage.moreAvailable());
    EXPECT_EQ(emptyPage.listId()["ticl"], platform::Value("PAGE::X"));
    // The adapters keep what they were made from; the list is the sections' headlines in order.
    const auto newsPage = std::make_shared<const F2NewsPage>(
        F2NewsPage{"Page", "PAGE::X", true, {F2NewsSection{"A", "SA", "NEWS", infos("A", 2)}, F2NewsSection{"B", "SB", "NEWS", infos("B", 1)}}});
    F2NewsPageToHeadlineListAdapter page(newsPage);
    EXPECT_EQ(page.newsPage(), newsPage);
    EXPECT_EQ(links(page.articleInfoList()), (std::vector<std::string>{"A0", "A1", "B0"}));
    const auto newsSection = std::make_shared<const F2NewsSection>(F2NewsSection{"C", "S", "NEWS", infos("C", 2)});
    F2NewsSectionToHeadlineListAdapter section(newsSection);
    EXPECT_EQ(section.newsSection(), newsSection);
    EXPECT_EQ(links(section.articleInfoList()), (std::vector<std::string>{"C0", "C1"}));
    EXPECT_EQ(section.listId()["contentType"], platform::Value("NEWS"));
}

// A model of fixed sections; a null entry stands for a row without an article.
struct FakeSection : F2NewsHeadlineListSectionModelProtocol {
    Infos rows;
    std::optional<bool> more;
    std::shared_ptr<F2AsyncTask> task;
    Infos headlines() const override { return rows; }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return task; }
    bool respondsToHasMore() const override { return more.has_value(); }
    bool hasMore() const override { return more.value_or(false); }
};
struct FakeModel : F2NewsHeadlineListModelProtocol {
    std::vector<std::shared_ptr<FakeSection>> sections;
    std::size_t numberOfSections() const override { return sections.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const override { return sections[section]->rows.size(); }
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override {
        return sections[section]->rows[row];
    }
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override {
        return sections[section];
    }
};

struct Recorder : platform::Object, F2NewsArticleInfoListObserverProtocol, F2NewsHeadlineListModelObserverProtocol {
    std::vector<std::string> seen;
    void articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver&,
                                                 const std::shared_ptr<F2NewsArticleListArticleInfo>& article, int index) override {
        seen.push_back(article->header()->link() + "@" + std::to_string(index));
    }
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver&,
                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>& article, std::size_t row,
                                                   std::size_t section) override {
        seen.push_back(article->header()->link() + "@" + std::to_string(section) + "." + std::to_string(row));
    }
};

void watch(F2NewsStoryStateNotifier& notifier, const Infos& entries) {
    for (const auto& entry : entries) {
        if (entry) notifier.addObserver(std::dynamic_pointer_cast<F2NewsStoryHeader>(entry->header()), entry->header()->link());
    }
}

TEST(HeadlineObserversTest, ReadChangesReachTheirRows) {
    auto notifier = F2NewsStoryStateNotifier::create();
    Infos rows{refinableInfo("A"), refinableInfo("B"), refinableInfo("S"), refinableInfo("C"), refinableInfo("D"), refinableInfo("S")};
    rows[5] = F2NewsArticleListArticleInfo::create(rows[2]->header(), false);
    watch(*notifier, rows);
    auto list = F2NewsRefinableHeadlineList::create(rows, std::nullopt, std::nullopt, true);
    auto observer = F2NewsArticleInfoListObserver::create(list);
    auto recorder = std::make_shared<Recorder>();
    observer->addObserver(recorder);
    notifier->notifyObserversOfReadStatusChange("S", true);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"S@2", "S@5"}));
    EXPECT_EQ(observer->indexOfArticle("S"), 2);
    EXPECT_EQ(observer->indexOfArticle("Z"), -1);

    // An entry added afterwards is not watched.
    auto late = refinableInfo("L");
    watch(*notifier, {late});
    list->addHeadlines({late}, false);
    recorder->seen.clear();
    notifier->notifyObserversOfDownloadedStatusChange("L", true);
    EXPECT_TRUE(recorder->seen.empty());
    observer.reset();
    notifier->notifyObserversOfReadStatusChange("S", false);
    EXPECT_TRUE(recorder->seen.empty());
}

TEST(HeadlineObserversTest, ModelObserverReportsSectionAndRow) {
    auto notifier = F2NewsStoryStateNotifier::create();
    auto model = std::make_shared<FakeModel>();
    for (int rows : {2, 0, 3}) {
        auto section = std::make_shared<FakeSection>();
        section->rows = infos("S" + std::to_string(model->sections.size()) + "-", rows);
        watch(*notifier, section->rows);
        model->sections.push_back(section);
    }
    model->sections[2]->rows[1] = nullptr;
    EXPECT_EQ(F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(*model).size(), 4u);

    auto observer = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(model);
    auto recorder = std::make_shared<Recorder>();
    observer->addObserver(recorder);
    notifier->notifyObserversOfReadStatusChange("S2-2", true);
    notifier->notifyObserversOfReadStatusChange("S0-1", true);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"S2-2@2.2", "S0-1@0.1"}));
    observer.reset();
    recorder->seen.clear();
    notifier->notifyObserversOfReadStatusChange("S2-2", false);
    EXPECT_TRUE(recorder->seen.empty());

    // A model without sections is empty, and its observer reports nothing, also once the model
    // has gained a section of stories that change (sections are taken at creation).
    auto bare = std::make_shared<FakeModel>();
    auto none = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(bare);
    EXPECT_TRUE(F2NewsHeadlineListModelUtils::isModelEmpty(*none->model()));
    bare->sections.push_back(model->sections[0]);
    auto quiet = std::make_shared<Recorder>();
    none->addObserver(quiet);
    notifier->notifyObserversOfReadStatusChange("S0-0", true);
    EXPECT_TRUE(quiet->seen.empty());

    // Emptiness and refresh tasks.
    FakeModel twoSections;
    twoSections.sections = {std::make_shared<FakeSection>(), std::make_shared<FakeSection>()};
    EXPECT_TRUE(F2NewsHeadlineListModelUtils::isModelEmpty(twoSections));
    twoSections.sections[1]->more = true;
    EXPECT_FALSE(F2NewsHeadlineListModelUtils::isModelEmpty(twoSections));
    auto task = F2AsyncTaskBlock::task();
    twoSections.sections[0]->task = task;
    F2NewsHeadlineListModelUtils::cancelRefreshTasksInModel(twoSections);
    EXPECT_TRUE(task->canceled());
    EXPECT_FALSE(F2NewsHeadlineListModelUtils::isModelEmpty(*model));
}

}  // namespace
