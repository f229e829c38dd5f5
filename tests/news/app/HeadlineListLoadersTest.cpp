#include <gtest/gtest.h>

#include <functional>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2NewsHeadlineListModelToArticleInfoListConverter.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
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
    // A bookmark and a read story, so that those two lists are not empty (and not alike).
    bool bookmarked = false;
    provider->setBookmarked(true, "NEWSDEMO0001", [&] { bookmarked = true; }, [](const platform::Error&) {});
    ASSERT_TRUE(waitUntil([&] { return bookmarked; }));
    provider->setStoryWithSuidAsRead("NEWSDEMO0002");
    auto command = F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH");
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::createWithDefaultParameters());
    search->searchParameters()->setKeywords({F2ListItem::itemWithName(std::string("Demo"), std::string("Demo"))});
    const F2NewsPageParameters page(std::string("PAGE::CATEGORY::WW"), false);
    const F2NewsSectionParameters section("PAGE::CATEGORY::WW", "TECH");
    F2NewsSectionCriterion criterion;
    criterion.ticl = section.ticl;
    criterion.contentType = section.contentType;

    // Each loader, and the same call made on the provider directly: the model must show the
    // provider's reply, headline for headline.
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
    std::vector<std::shared_ptr<F2NewsHeadlineListModelLoader>> loaders;
    for (const auto& c : cases) {
        std::optional<Suids> expected;
        c.direct([&](Suids suids) { expected = std::move(suids); });
        ASSERT_TRUE(waitUntil([&] { return expected.has_value(); })) << c.name;
        EXPECT_FALSE(expected->empty()) << c.name;
        auto model = load(*c.loader);
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(suidsOf(F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(*model)), *expected) << c.name;
        loaders.push_back(c.loader);
    }
    // What each puts into the offline download (bookmarks and the current company: nothing).
    auto configuration = F2NewsAutoDownloadConfiguration::create();
    for (const auto& loader : loaders) loader->addListToAutoDownload(*configuration);
    EXPECT_EQ(configuration->newsPages().size(), 1u);
    EXPECT_EQ(configuration->newsSections().size(), 1u);
    EXPECT_EQ(configuration->searchHeadlineListParameters().size(), 1u);
    EXPECT_EQ(configuration->commandParameters().size(), 1u);
    EXPECT_EQ(configuration->mostReadStories(), std::vector<std::uint32_t>{3});
    EXPECT_TRUE(configuration->missedStories());
    EXPECT_TRUE(configuration->recentStories());
    for (const auto& loader : loaders) loader->removeListFromAutoDownload(*configuration);
    EXPECT_TRUE(configuration->newsPages().empty());
    EXPECT_TRUE(configuration->newsSections().empty());
    EXPECT_TRUE(configuration->searchHeadlineListParameters().empty());
    EXPECT_TRUE(configuration->commandParameters().empty());
    EXPECT_TRUE(configuration->mostReadStories().empty());
    EXPECT_FALSE(configuration->missedStories());
    EXPECT_FALSE(configuration->recentStories());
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
