#include <gtest/gtest.h>

#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/App/F2NewsCommandParsers.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsHeadlineListViewController.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/ui/HeadlineList/Browse/F2NewsNodeViewController.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsStoryLoader.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMissedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSectionHeadlineListViewController.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "testing/gateway/mail/MailPictureServer.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "testing/support/TempDir.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

TEST_F(NewsAppTest, SetUpTakesTheUsersOneGraphAndRegistersItsParts) {
    EXPECT_EQ(F2NewsApp::newsAppOfUserContext(userContext_), app_);
    EXPECT_EQ(app_->model(), model_);
    EXPECT_EQ(app_->provider(), model_->provider);
    EXPECT_EQ(app_->taxonomy(), model_->taxonomy);
    EXPECT_EQ(app_->name(), "News");
    EXPECT_EQ(app_->menuIconName(), "news");
    const auto& parsers = userContext_->commandSystem()->parsers();
    ASSERT_GE(parsers.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2News2CommandParser>(parsers[parsers.size() - 2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2CompanyNewsCommandParser>(parsers.back()));
    EXPECT_TRUE(F2NewsSegues::shared());
    auto news = userContext_->interfaceManager()->providerForInterface<F2NewsInterface>();
    ASSERT_TRUE(news);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsSegue>(news->myMobileNews()));

    EXPECT_EQ(app_->defaultTiclSort(), "SRC");
    app_->setDefaultTiclSort("DATE");
    EXPECT_EQ(app_->defaultTiclSort(), "DATE");
    EXPECT_EQ(keyValueStore_->stringForKey("F2NewsSearchTiclSort", "F2KeyValueStoreContextNews"), "DATE");

    EXPECT_EQ(F2NewsApp::numberOfRowsInGridWidget(), 4);
    EXPECT_EQ(F2NewsApp::numberOfHeadlinesPerCompany(), 4);
    EXPECT_DOUBLE_EQ(F2NewsApp::delayBetweenDownloadJobs(), 0.05);
}

TEST_F(NewsAppTest, ThePhoneStackLandsOnDeRuzaruRuziOnceAndKeepsWhatItShows) {
    stack();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_));
    ASSERT_TRUE(waitUntil([&] { return stack().topViewController() != nullptr; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NewsMyMobileNewsHeadlineListViewController>(stack().topViewController()));
    EXPECT_EQ(stack().viewControllers().size(), 1u);
    // The first start's own segue lands again on the one screen; the launch segue of a stack that
    // has a state changes nothing.
    perform(F2NewsSegue::myMobileNews());
    EXPECT_EQ(stack().viewControllers().size(), 1u);
    const auto shown = stack().topViewController();
    perform(F2NewsSegue::launchSegue());
    EXPECT_EQ(stack().topViewController(), shown);
}

class NewsAppPadTest : public NewsAppTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(NewsAppPadTest, ThePadStackIsAFixedSplitWithAPinnedMaster) {
    stack();
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_);
    ASSERT_TRUE(split);
    const auto& view = split->stackSplitViewController();
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->masterWidth(), 320);
    EXPECT_EQ(view->portraitLayout(), 0);
    EXPECT_EQ(view->landscapeLayout(), 1);
    EXPECT_FALSE(view->userAdjustsPortraitLayout());
    EXPECT_FALSE(view->userAdjustsLandscapeLayout());
}

// A page whose node the browse tree does not hold: when the master side appears beside it (the
// pad turned to landscape), it shows the whole tree of the registered News app in place of what
// it showed.
TEST_F(NewsAppPadTest, BesideAPageOutsideTheTreeTheMasterSideShowsTheWholeTree) {
    const std::string ticl = "PAGE::CUSTOM::MY";
    auto node = F2NewsNodeArticleList::nodeWithTitle(std::string("My Page"),
                                                     F2NewsParametersArticleListIdConverter::articleListIdFromTicl(ticl, true));
    auto page = F2NewsPageHeadlineListViewController::controllerWithUserContext(userContext_, app_->provider(), ticl, true, node,
                                                                               nullptr, nullptr);
    auto split = app_->appStack();
    split->setViewController(std::make_shared<F2ViewController>(userContext_), F2AppStackContextMaster, false);
    split->setViewController(page, F2AppStackContextDetail, false);
    stack();
    // Turned to landscape, the split pins its master side.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    auto tree = std::dynamic_pointer_cast<F2NewsNodeViewController>(split->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->node(), app_->taxonomy());
    harness_->savePng("news-page-whole-tree-pad");

    // The section list finds the same app.
    auto section = F2NewsSectionHeadlineListViewController::controllerWithUserContext(
        userContext_, app_->provider(), F2NewsSectionParameters("TECH", "TECH"), nullptr);
    ASSERT_TRUE(section->newsApp());
    EXPECT_EQ(section->newsApp()->taxonomy(), app_->taxonomy());
    // So does the missed list.
    auto missed = F2NewsMissedHeadlineListViewController::controllerWithUserContext(userContext_, app_->provider(), nullptr);
    ASSERT_TRUE(missed->newsApp());
    EXPECT_EQ(missed->newsApp()->taxonomy(), app_->taxonomy());
}

// The media service (video descriptions) and the web server its thumbnails live on, under one CA.
class NewsAppPadVideoTest : public NewsAppPadTest {
protected:
    void SetUp() override {
        const auto certificates = testgateway::TestCertificates::generate();
        media_ = testgateway::NewsMediaServer::create({.certificates = certificates});
        pictures_ = testgateway::MailPictureServer::create({.certificates = certificates});
        media_->start();
        pictures_->start();
        const std::string caFile = (dir_.path() / "ca.pem").string();
        media_->writeCaFile(caFile);
        F2NewsMediaServiceSettings::setMediaCaFile(caFile);
        F2NewsMediaServiceSettings::setVideoServiceBaseUrl(media_->baseUrl());
        pictures_->setPicture("thumb.png", {testgateway::MailPictureServer::demoBannerPng()});
        media_->setVideo("VID-1", {"Clip", "https://m/v.mp4", pictures_->baseUrl() + "/thumb.png"});
        NewsAppPadTest::SetUp();
    }
    void TearDown() override {
        NewsAppPadTest::TearDown();
        F2NewsMediaServiceSettings::resetForTesting();
        pictures_->stop();
        media_->stop();
    }
    testing_support::TempDir dir_;
    std::shared_ptr<testgateway::NewsMediaServer> media_;
    std::shared_ptr<testgateway::MailPictureServer> pictures_;
};

// The tablet lists the segue opens (a news page, De Ruzaru Ruzi) give a lead story that has only
// videos the first video's thumbnail: its description, then the picture at its address.
TEST_F(NewsAppPadVideoTest, ListsOpenedByTheSegueFetchAVideoOnlyStorysThumbnail) {
    const platform::Value lists[] = {F2NewsParametersArticleListIdConverter::articleListIdFromTicl("PAGE::CATEGORY::TOP", false),
                                     F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo()};
    for (const auto& list : lists) {
        const auto screen = std::dynamic_pointer_cast<F2NewsHeadlineListViewControllerBase>(F2NewsSegue::viewControllerForHeadlineListId(
            F2NewsHeadlineListId::createWithArticleListId(list), app_, userContext_, nullptr));
        ASSERT_TRUE(screen);
        const auto controller = std::dynamic_pointer_cast<F2NewsHeadlineListTableController>(screen->tableController());
        ASSERT_TRUE(controller);
        const auto factory = std::dynamic_pointer_cast<F2NewsLargeCellHeadlineListCellFactoryPad>(controller->cellFactory());
        ASSERT_TRUE(factory && factory->newsStoryLoader());
        const auto& loader = factory->newsStoryLoader();
        auto story = F2NewsStory::create();
        story->suid = "S-VIDEO";
        story->videos.push_back(F2NewsStoryVideo{"VID-1", "mp4", "", "v1"});
        loader->loadFirstAvailableImageForStory(story);
        EXPECT_TRUE(waitUntil([&] { return loader->newsStoryImageForSuid("S-VIDEO") != nullptr; }, 20));
    }
    EXPECT_FALSE(pictures_->requests().empty());
}

}  // namespace
}  // namespace news_app_test
