#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2NewsHeadlineListModelToArticleInfoListConverter.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Loaders/F2TickerListHeadlineListModelLoader.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

namespace {

std::vector<std::string> suidsOf(const std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>& infos) {
    std::vector<std::string> suids;
    for (const auto& info : infos) suids.push_back(info && info->header() ? info->header()->link() : std::string());
    return suids;
}

class HeadlineListLoadersTest : public news_ui_test::NewsScreenTest {
protected:
    // The model a load hands over (none on failure).
    std::shared_ptr<F2NewsHeadlineListModelProtocol> load(F2NewsHeadlineListModelLoader& loader) {
        std::shared_ptr<F2NewsHeadlineListModelProtocol> model;
        bool done = false;
        auto task = loader.loadHeadlineListForce(
            true,
            [&](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& m) {
                model = m;
                done = true;
            },
            [&](const platform::Error&) { done = true; });
        EXPECT_TRUE(task);
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return model;
    }
    static std::vector<std::size_t> rowsOf(const F2NewsHeadlineListModelProtocol& model) {
        std::vector<std::size_t> rows;
        for (std::size_t s = 0; s < model.numberOfSections(); ++s) rows.push_back(model.numberOfRowsInSection(s));
        return rows;
    }
};

TEST_F(HeadlineListLoadersTest, EachLoaderMakesItsCallAndWrapsItsReply) {
    const auto& provider = model_->provider;
    auto command = F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH");
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::createWithDefaultParameters());
    search->searchParameters()->setKeywords({F2ListItem::itemWithName(std::string("Demo"), std::string("Demo"))});
    const F2NewsPageParameters page(std::string("PAGE::CATEGORY::WW"), false);
    const F2NewsSectionParameters section("PAGE::CATEGORY::WW", "TECH");
    F2NewsSectionCriterion criterion;
    criterion.ticl = section.ticl;
    criterion.contentType = section.contentType;

    // Each loader, and the same call made on the provider directly: the model must show the
    // provider's reply, headline for headline. (Bookmarks and recently read come over the
    // transaction layer, which this session has not: those two replies are empty here.)
    using Suids = std::vector<std::string>;
    using Direct = std::function<void(std::function<void(Suids)>)>;
    const auto fail = [](const platform::Error&) {};
    struct Case {
        const char* name;
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
        Direct direct;
    };
    const std::vector<Case> cases = {
        {"page", std::make_shared<F2NewsPageHeadlineListModelLoader>(page, provider, std::nullopt),
         [&](auto done) {
             provider->getNewsPageWithTicl(*page.ticl, false, true, [done](const F2NewsPage& p, bool, platform::Date) {
                 Suids all;
                 for (const auto& s : p.sections) for (const auto& id : suidsOf(s.headlines)) all.push_back(id);
                 done(all);
             }, fail);
         }},
        {"section", std::make_shared<F2NewsSectionHeadlineListLoader>(section, provider),
         [&](auto done) {
             provider->getNewsSectionWithCriterion(criterion, true, [done](const F2NewsSection& s, bool, platform::Date) {
                 done(suidsOf(s.headlines));
             }, fail);
         }},
        {"search", std::make_shared<F2NewsSearchHeadlineListModelLoader>(provider, search),
         [&](auto done) {
             provider->getHeadlineListForRefinableHeadlineListParameters(search, std::nullopt, true, [done](const auto& l, bool, auto) {
                 done(suidsOf(l->articleInfoList()));
             }, fail);
         }},
        {"command", std::make_shared<F2NewsCommandHeadlineListLoader>(provider, command),
         [&](auto done) {
             provider->getHeadlineListForCommandParameters(command, std::nullopt, true, [done](const auto& l, bool, auto) {
                 done(suidsOf(l->articleInfoList()));
             }, fail);
         }},
        {"current company", std::make_shared<F2NewsCurrentCompanyHeadlineListLoader>(provider, command),
         [&](auto done) {
             provider->getHeadlineListForCommandParameters(command, std::nullopt, true, [done](const auto& l, bool, auto) {
                 done(suidsOf(l->articleInfoList()));
             }, fail);
         }},
        {"missed", std::make_shared<F2NewsMissedHeadlineListLoader>(provider),
         [&](auto done) {
             provider->getHeadlineListForMissedForced(true, [done](const auto& r, platform::Date, bool) { done(suidsOf(r->headlineList)); },
                                                      fail);
         }},
        {"most read", std::make_shared<F2NewsMostReadHeadlineListLoader>(provider, 3),
         [&](auto done) {
             provider->getHeadlineListForMostReadTimeRange(3, true, [done](const auto& l, bool, platform::Date) {
                 done(suidsOf(l->articleInfoList()));
             }, fail);
         }},
        {"recently read", std::make_shared<F2NewsRecentlyReadHeadlineListLoader>(provider),
         [&](auto done) {
             provider->getHeadlineListForRecentlyReadForced(true, [done](const auto& r, platform::Date, bool) {
                 done(suidsOf(r->headlineList));
             }, fail);
         }},
        {"bookmarked", std::make_shared<F2NewsBookmarkedHeadlineListLoader>(provider),
         [&](auto done) {
             provider->getHeadlineListForBookmarksForced(true, [done](const auto& r, platform::Date, bool) {
                 done(suidsOf(r->headlineList));
             }, fail);
         }},
    };
    for (const auto& c : cases) {
        std::optional<Suids> expected;
        c.direct([&](Suids suids) { expected = std::move(suids); });
        ASSERT_TRUE(waitUntil([&] { return expected.has_value(); })) << c.name;
        const std::string name = c.name;
        if (name != "bookmarked" && name != "recently read") {
            EXPECT_FALSE(expected->empty()) << c.name;
        }
        auto model = load(*c.loader);
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(suidsOf(F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(*model)), *expected) << c.name;
    }
    // The most-read model is over the reply itself, which keeps its time range.
    const auto mostRead = std::dynamic_pointer_cast<F2NewsHeadlineListModel>(load(*cases[6].loader));
    ASSERT_TRUE(mostRead);
    const auto mostReadList = std::dynamic_pointer_cast<F2NewsMostReadHeadlineList>(mostRead->headlineList());
    ASSERT_TRUE(mostReadList);
    EXPECT_EQ(mostReadList->timeRange(), 3u);

    // What each loader puts into the offline download, on an empty configuration, and what it
    // takes out of one that holds every list (bookmarks and the current company: nothing).
    const auto contents = [](const F2NewsAutoDownloadConfiguration& c) {
        std::string text;
        const auto add = [&](const std::string& what, std::size_t count) {
            if (count) text += what + "=" + std::to_string(count) + " ";
        };
        add("pages", c.newsPages().size());
        add("sections", c.newsSections().size());
        add("searches", c.searchHeadlineListParameters().size());
        add("commands", c.commandParameters().size());
        add("mostRead", c.mostReadStories().size());
        add("missed", c.missedStories());
        add("recent", c.recentStories());
        return text;
    };
    const std::string everything = "pages=1 sections=1 searches=1 commands=1 mostRead=1 missed=1 recent=1 ";
    const std::vector<std::pair<std::string, std::string>> added = {
        {"page", "pages=1 "},     {"section", "sections=1 "}, {"search", "searches=1 "},   {"command", "commands=1 "},
        {"current company", ""},  {"missed", "missed=1 "},    {"most read", "mostRead=1 "}, {"recently read", "recent=1 "},
        {"bookmarked", ""},
    };
    const std::vector<std::string> left = {
        "sections=1 searches=1 commands=1 mostRead=1 missed=1 recent=1 ",
        "pages=1 searches=1 commands=1 mostRead=1 missed=1 recent=1 ",
        "pages=1 sections=1 commands=1 mostRead=1 missed=1 recent=1 ",
        "pages=1 sections=1 searches=1 mostRead=1 missed=1 recent=1 ",
        everything,
        "pages=1 sections=1 searches=1 commands=1 mostRead=1 recent=1 ",
        "pages=1 sections=1 searches=1 commands=1 missed=1 recent=1 ",
        "pages=1 sections=1 searches=1 commands=1 mostRead=1 missed=1 ",
        everything,
    };
    ASSERT_EQ(added.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(added[i].first);
        auto empty = F2NewsAutoDownloadConfiguration::create();
        cases[i].loader->addListToAutoDownload(*empty);
        EXPECT_EQ(contents(*empty), added[i].second);
        auto full = F2NewsAutoDownloadConfiguration::create();
        full->addNewsPage(page);
        full->addNewsSection(section);
        full->addSearchHeadlineListParameters(search);
        full->addCommandParameters(command);
        full->addMostReadWithTimeRange(3);
        full->addMissed();
        full->addRecent();
        ASSERT_EQ(contents(*full), everything);
        cases[i].loader->removeListFromAutoDownload(*full);
        EXPECT_EQ(contents(*full), left[i]);
    }
}

TEST_F(HeadlineListLoadersTest, APageIsCutToItsMaximumPerSection) {
    const F2NewsPageParameters page(std::string("PAGE::CATEGORY::WW"), false);
    auto whole = load(*std::make_shared<F2NewsPageHeadlineListModelLoader>(page, model_->provider, std::nullopt));
    auto cut = load(*std::make_shared<F2NewsPageHeadlineListModelLoader>(page, model_->provider, 2u));
    ASSERT_TRUE(whole && cut);
    const auto wholeRows = rowsOf(*whole);
    const auto cutRows = rowsOf(*cut);
    ASSERT_EQ(wholeRows.size(), cutRows.size());
    bool anyCut = false;
    for (std::size_t i = 0; i < wholeRows.size(); ++i) {
        EXPECT_EQ(cutRows[i], std::min<std::size_t>(wholeRows[i], 2)) << i;
        anyCut = anyCut || wholeRows[i] > 2;
    }
    EXPECT_TRUE(anyCut);
}

TEST_F(HeadlineListLoadersTest, MoreContinuesTheFirstListAndNewParametersForgetIt) {
    auto command = F2NewsCommandParameters::create("NI", std::string("ARCHIVE"), std::nullopt, "NI ARCHIVE");
    auto loader = std::make_shared<F2NewsCurrentCompanyHeadlineListLoader>(model_->provider, command);
    ASSERT_TRUE(load(*loader));
    const auto first = loader->refinableHeadlineList();
    ASSERT_TRUE(first);
    const auto firstCount = first->articleInfoList().size();
    std::shared_ptr<F2NewsHeadlineListModelProtocol> more;
    loader->loadMoreHeadlinesForSection(nullptr, nullptr, true, [&](const auto& m) { more = m; }, [](const platform::Error&) {});
    ASSERT_TRUE(waitUntil([&] { return more != nullptr; }));
    EXPECT_GT(more->numberOfRowsInSection(0), firstCount);
    // The next page went onto the kept list, not onto a list of its own.
    EXPECT_EQ(first->articleInfoList().size(), more->numberOfRowsInSection(0));
    loader->setParameters(F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH"));
    EXPECT_FALSE(loader->refinableHeadlineList());
}

// A caller may ask for more before a first load has succeeded (or, on the current company, after
// a new company): there is nothing to continue, so it gets the first page, and the loader still
// keeps no list until a load of its own succeeds.
TEST_F(HeadlineListLoadersTest, MoreBeforeAnyLoadGetsTheFirstPageAndKeepsNoList) {
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::createWithDefaultParameters());
    search->searchParameters()->setKeywords({F2ListItem::itemWithName(std::string("Demo"), std::string("Demo"))});
    auto searchLoader = std::make_shared<F2NewsSearchHeadlineListModelLoader>(model_->provider, search);
    auto command = F2NewsCommandParameters::create("NI", std::string("ARCHIVE"), std::nullopt, "NI ARCHIVE");
    auto commandLoader = std::make_shared<F2NewsCommandHeadlineListLoader>(model_->provider, command);
    auto company = std::make_shared<F2NewsCurrentCompanyHeadlineListLoader>(model_->provider, command);
    ASSERT_TRUE(load(*company));
    company->setParameters(F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH"));
    struct Case {
        const char* name;
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
        std::function<bool()> keepsList;
    };
    const std::vector<Case> cases = {
        {"search", searchLoader, [&] { return searchLoader->refinableHeadlineList() != nullptr; }},
        {"command", commandLoader, [&] { return commandLoader->refinableHeadlineList() != nullptr; }},
        {"current company", company, [&] { return company->refinableHeadlineList() != nullptr; }},
    };
    const auto suidsOfModel = [](const F2NewsHeadlineListModelProtocol& model) {
        return suidsOf(F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(model));
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.loader->canLoadMoreHeadlines()) << c.name;
        std::shared_ptr<F2NewsHeadlineListModelProtocol> more;
        bool failed = false;
        auto task = c.loader->loadMoreHeadlinesForSection(
            nullptr, nullptr, true, [&](const auto& m) { more = m; }, [&](const platform::Error&) { failed = true; });
        EXPECT_TRUE(task) << c.name;
        ASSERT_TRUE(waitUntil([&] { return more != nullptr || failed; })) << c.name;
        ASSERT_TRUE(more) << c.name;
        EXPECT_FALSE(c.keepsList()) << c.name;
        const auto first = load(*c.loader);
        ASSERT_TRUE(first) << c.name;
        EXPECT_TRUE(c.keepsList()) << c.name;
        EXPECT_FALSE(suidsOfModel(*more).empty()) << c.name;
        EXPECT_EQ(suidsOfModel(*more), suidsOfModel(*first)) << c.name;
    }
}

// A ticker-list grid: every full load asks the gateway for the companies again, whatever the
// caller's force (their prices are live), and leaves the sections to load as the caller said;
// each section then asks for four headlines of its company, and a company with none is marked
// empty so that its section takes no room.
TEST_F(HeadlineListLoadersTest, ATickerListAsksItsCompaniesAfreshAndFourHeadlinesOfEach) {
    auto search = F2NewsSearchParameters::create();
    search->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    auto loader = std::make_shared<F2TickerListHeadlineListModelLoader>(
        model_->provider, F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(search));
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        const auto asked = listRequestCount("SortedCompanyDataRequest");
        model.reset();
        EXPECT_TRUE(loader->loadHeadlineListForce(false, [&](const auto& m) { model = m; }, {}));
        ASSERT_TRUE(waitUntil([&] { return model != nullptr; }));
        EXPECT_EQ(listRequestCount("SortedCompanyDataRequest"), asked + 1) << "the companies are asked again";
    }
    const struct {
        const char* name;
        bool empty;
    } companies[] = {
        {"Demo Machines Corp", false},
        {"Demo Devices Inc", false},
        {"Demo Software", false},
        {"Bad Key Holdings", true},
    };
    ASSERT_EQ(model->numberOfSections(), std::size(companies));
    for (std::size_t s = 0; s < std::size(companies); ++s) {
        SCOPED_TRACE(companies[s].name);
        auto section = model->newsSectionForSection(s);
        auto company = F2TickerListHeadlineListModelLoader::companyDataFromMetadata(section->metadata());
        ASSERT_TRUE(company);
        EXPECT_EQ(company->name, companies[s].name);
        EXPECT_FALSE(section->shouldRefresh()) << "the caller did not force the headlines";
        const auto before = lists_->listRequests().size();
        bool answered = false;
        loader->loadMoreHeadlinesForSection(
            section, model, false, [&](const auto&) { answered = true; }, [&](const platform::Error&) { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        EXPECT_EQ(company->emptySection, companies[s].empty);
        EXPECT_EQ(company->headlines && !company->headlines->articleInfoList().empty(), !companies[s].empty);
        const auto requests = lists_->listRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_NE(requests.back().find("\"numSearchResultsWanted\":4"), std::string::npos) << requests.back();
        EXPECT_NE(requests.back().find("\"includeBestStories\":\"NO\""), std::string::npos) << requests.back();
    }
}

TEST_F(HeadlineListLoadersTest, ALoaderWhoseProviderWentStartsNothing) {
    auto provider = model_->provider;
    F2NewsMissedHeadlineListLoader missed(provider);
    F2NewsMostReadHeadlineListLoader mostRead(provider, 1);
    provider.reset();
    model_.reset();
    bool called = false;
    EXPECT_FALSE(missed.loadHeadlineListForce(true, [&](const auto&) { called = true; }, [&](const auto&) { called = true; }));
    EXPECT_FALSE(mostRead.loadHeadlineListForce(true, [&](const auto&) { called = true; }, [&](const auto&) { called = true; }));
    harness_->pump();
    EXPECT_FALSE(called);
}

}  // namespace
