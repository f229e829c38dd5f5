#include <gtest/gtest.h>

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

namespace {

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
    std::vector<std::shared_ptr<F2NewsHeadlineListModelLoader>> loaders = {
        std::make_shared<F2NewsPageHeadlineListModelLoader>(F2NewsPageParameters(std::string("PAGE::CATEGORY::WW"), false), provider,
                                                            std::nullopt),
        std::make_shared<F2NewsSectionHeadlineListLoader>(F2NewsSectionParameters("PAGE::CATEGORY::WW", "TECH"), provider),
        std::make_shared<F2NewsSearchHeadlineListModelLoader>(provider, search),
        std::make_shared<F2NewsCommandHeadlineListLoader>(provider, command),
        std::make_shared<F2NewsCurrentCompanyHeadlineListLoader>(provider, command),
        std::make_shared<F2NewsMissedHeadlineListLoader>(provider),
        std::make_shared<F2NewsMostReadHeadlineListLoader>(provider, 3),
        std::make_shared<F2NewsRecentlyReadHeadlineListLoader>(provider),
        std::make_shared<F2NewsBookmarkedHeadlineListLoader>(provider),
    };
    for (std::size_t i = 0; i < loaders.size(); ++i) {
        auto model = load(*loaders[i]);
        EXPECT_TRUE(model) << "loader " << i;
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
    EXPECT_TRUE(configuration->commandParameters().empty());
    EXPECT_FALSE(configuration->missedStories());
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
    EXPECT_EQ(loader->refinableHeadlineList(), first);
    loader->setParameters(F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH"));
    EXPECT_FALSE(loader->refinableHeadlineList());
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
