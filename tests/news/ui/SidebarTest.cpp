/*
 * Checks the headline sidebar of the pad screens: where the container puts it beside the main
 * list, when it fetches again, and how its cells and rows are measured. Two loaders feed it, one
 * that goes through the news provider and records its force flags, and one that answers at once
 * with a given list. The container test depends on its order, as each fetch has to be over before
 * the next step counts requests. The layout tests take their limits from a label measured in the
 * cell's own font.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineSidebarViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSectionHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSidebarContainerViewController.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "tests/news/ui/NewsScreenTestSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

using namespace news_ui_test;

namespace {

// The most read of eight hours over the provider, writing down the force flags it is asked with.
class SidebarMostReadLoader : public F2NewsHeadlineListModelLoader {
public:
    explicit SidebarMostReadLoader(std::shared_ptr<F2NewsProvider> provider) : provider(std::move(provider)) {}
    // The flag is written down before the request starts, so `forces` holds one entry for each
    // call, whether the request later succeeds, fails or is still pending.
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override {
        forces.push_back(force);
        return provider->getHeadlineListForMostReadTimeRange(
            1, force,
            [success](const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool, platform::Date) {
                success(F2NewsHeadlineListModel::create(F2NewsArrayHeadlineList::create(list->articleInfoList())));
            },
            fail);
    }
    std::shared_ptr<F2NewsProvider> provider;
    std::vector<bool> forces;
};

// A list at hand, given at once.
class SidebarFixedLoader : public F2NewsHeadlineListModelLoader {
public:
    explicit SidebarFixedLoader(std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> list) : list(std::move(list)) {}
    // Calls success before it returns and gives back no task, so a caller already has its rows
    // while its task is null. Tests with this loader therefore wait with a pump, not on a task.
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool, Success success, Failure) override {
        success(F2NewsHeadlineListModel::create(F2NewsArrayHeadlineList::create(list)));
        return nullptr;
    }
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> list;
};

// Runs the base setup on a pad, where the base class would choose a phone.
class SidebarTest : public NewsScreenTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return testing_support::ScreenHarness::Options::pad();
    }
};

}  // namespace

TEST_F(SidebarTest, ContainerPutsTheSidebarAtTheRightEdge) {
    auto loader = std::make_shared<SidebarMostReadLoader>(model_->provider);
    auto sidebar = std::make_shared<F2NewsHeadlineSidebarViewController>(loader, "MOST READ", userContext_);
    F2NewsSectionParameters parameters("TECH", "TECH");
    parameters.name = "Technology";
    const auto node = F2NewsNodeArticleList::nodeWithTitle(std::string("Technology"), platform::Value::dictionary());
    auto main = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, parameters, node);
    auto container = F2NewsSidebarContainerViewController::create(userContext_, sidebar, main);
    // Needed for the sidebar to be shown at all; the test further down leaves it out and finds the
    // main screen alone in the container.
    container->setShowSideBar(true);
    container->view()->setFrame({0, 0, 703, 700});
    container->view()->layoutIfNeeded();
    // The sidebar takes a fixed 185 points at the right and the main screen the rest: 703 - 185 =
    // 518, which is both the main screen's width and the sidebar's x.
    EXPECT_EQ(sidebar->view()->frame(), (platform::ui::Rect{518, 0, 185, 700}));
    EXPECT_EQ(main->view()->frame(), (platform::ui::Rect{0, 0, 518, 700}));
    EXPECT_EQ(container->title(), "Technology") << "the main screen's title is mirrored";
    EXPECT_EQ(container->node(), node) << "the main screen's node";

    auto navigation = platform::ui::NavigationController::create(container);
    harness_->show(navigation);
    // The list is checked first, so the task is looked at only once a fetch has brought something.
    ASSERT_TRUE(waitUntil([&] { return sidebar->articleList() != nullptr && !sidebar->refreshTask()->isPending(); }));
    harness_->pump();
    EXPECT_GT(sidebar->tableView()->numberOfRows(0), 0u);
    // Once the first fetch is over, coming back to the list asks again, cache allowed.
    const std::size_t beforeAppearing = loader->forces.size();
    // Covering the container with a plain screen and uncovering it again makes the sidebar appear
    // a second time. Both moves are unanimated.
    navigation->pushViewController(std::make_shared<F2ViewController>(userContext_), false);
    harness_->pump();
    navigation->popViewController(false);
    harness_->pump();
    ASSERT_EQ(loader->forces.size(), beforeAppearing + 1) << "appearing asks for the list";
    EXPECT_FALSE(loader->forces.back()) << "appearing allows the cache";
    // The next step has to start a fetch of its own, which it could not do while this one is
    // pending.
    ASSERT_TRUE(waitUntil([&] { return !sidebar->refreshTask()->isPending(); }));
    sidebar->refresh(false);
    // Taken after refresh(false) has started its fetch, so that fetch is already counted and the
    // call below must add nothing.
    const std::size_t asked = loader->forces.size();
    ASSERT_TRUE(sidebar->refreshTask()->isPending());
    sidebar->requestHeadlinesCached(true);
    EXPECT_EQ(loader->forces.size(), asked) << "nothing starts while a fetch is pending";
    ASSERT_TRUE(waitUntil([&] { return !sidebar->refreshTask()->isPending(); }));
    sidebar->refresh(true);
    EXPECT_TRUE(loader->forces.back()) << "refresh YES forces";
    // Both lists have to be at rest before the container is refreshed, or a fetch already under
    // way could be taken for its effect. The main task is checked for null before it is asked.
    ASSERT_TRUE(waitUntil([&] { return !sidebar->refreshTask()->isPending() && main->refreshTask() && !main->refreshTask()->isPending(); }));
    // The app stack refreshes the container: the main list is asked again, the sidebar is not.
    const auto mainTask = main->refreshTask();
    const std::size_t sidebarAsked = loader->forces.size();
    container->refresh(true);
    EXPECT_NE(main->refreshTask(), mainTask) << "the container's refresh reaches the main list";
    EXPECT_EQ(loader->forces.size(), sidebarAsked) << "the container's refresh leaves the sidebar alone";
    ASSERT_TRUE(waitUntil([&] { return !main->refreshTask()->isPending(); }));
    harness_->pump();
    harness_->savePng("news-sidebar-pad");
}

// Needs no gateway or login, so it is a plain test with a harness of its own.
TEST(SidebarCell, ThreeLinesAtMostWithTheTimeBelowAndClearedForReuse) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto cell = F2NewsHeadlineSidebarTableViewCell::create();
    // The sidebar's width, with height to spare, so the three-line limit cuts the headline and not
    // the frame.
    cell->setFrame({0, 0, 185, 200});
    const std::string longHeadline =
        "Demo markets close higher as rates hold while traders weigh the outlook for growth, earnings and the dollar "
        "into the end of the year and beyond";
    cell->updateWithArticleInfo(article("S1", false, longHeadline));
    cell->layoutIfNeeded();
    auto oneLine = platform::ui::Label::create();
    // Measured in the cell's own font, so the limits below follow a change of font.
    oneLine->setFont(cell->headlineLabel()->font());
    oneLine->setText("X");
    const double lineHeight = oneLine->sizeThatFits({185, 1000}).height;
    EXPECT_EQ(cell->headlineLabel()->textLineSpacing(), 2) << "2 points between the headline's lines";
    // Three lines and the two gaps between them.
    EXPECT_LE(cell->headlineLabel()->frame().size.height, 3 * lineHeight + 2 * 2 + 1)
        << cell->headlineLabel()->frame().size.height << " vs " << lineHeight;
    EXPECT_GT(cell->headlineLabel()->frame().size.height, 2 * lineHeight + 2 * 2) << "a long headline fills the three lines";
    // The time starts 5 points below the headline's lower edge, so it moves up when the headline
    // is shorter.
    EXPECT_EQ(cell->timestampLabel()->frame().origin.y,
              cell->headlineLabel()->frame().origin.y + cell->headlineLabel()->frame().size.height + 5);
    cell->prepareForReuse();
    EXPECT_TRUE(cell->headlineLabel()->text().empty());
}

// Without the sidebar the main screen takes the whole width.
TEST_F(SidebarTest, WithoutTheSidebarTheMainScreenFillsTheContainer) {
    // The loader has a story to give, so the missing sidebar below is due to the switch, which
    // this test never turns on, and not to an empty list.
    auto sidebar = std::make_shared<F2NewsHeadlineSidebarViewController>(std::make_shared<SidebarFixedLoader>(
                                                                              std::vector{article("S1")}),
                                                                          "MOST READ", userContext_);
    F2NewsSectionParameters parameters("TECH", "TECH");
    auto main = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, parameters, nullptr);
    auto container = F2NewsSidebarContainerViewController::create(userContext_, sidebar, main);
    container->view()->setFrame({0, 0, 703, 700});
    container->view()->layoutIfNeeded();
    EXPECT_EQ(main->view()->frame(), (platform::ui::Rect{0, 0, 703, 700}));
    // Hidden means not attached: the sidebar has no parent, and the one child is the main screen.
    EXPECT_FALSE(sidebar->parentViewController());
    EXPECT_EQ(container->childViewControllers().size(), 1u);
}

// Beside the list, a row is as tall as its whole headline, well past the three lines it shows.
TEST_F(SidebarTest, ARowIsAsTallAsItsWholeHeadline) {
    const std::string longHeadline =
        "Demo markets close higher as rates hold while traders weigh the outlook for growth, earnings and the dollar "
        "into the end of the year and beyond";
    // One long and one short headline in the same table, so the rows show that height follows each
    // story and isn't one value for all.
    auto sidebar = std::make_shared<F2NewsHeadlineSidebarViewController>(
        std::make_shared<SidebarFixedLoader>(std::vector{article("S1", false, longHeadline), article("S2", false, "Short")}),
        "MOST READ", userContext_);
    F2NewsSectionParameters parameters("TECH", "TECH");
    auto main = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext_, model_->provider, parameters, nullptr);
    auto container = F2NewsSidebarContainerViewController::create(userContext_, sidebar, main);
    container->setShowSideBar(true);
    harness_->show(container);
    harness_->pump();
    const auto table = sidebar->tableView();
    // Checked first because the wrapping, and with it both heights, depends on the width; the line
    // below is measured at 185 too.
    ASSERT_EQ(table->bounds().size.width, F2NewsSidebarContainerViewController::kSidebarWidth);
    ASSERT_EQ(table->numberOfRows(0), 2u);
    auto oneLine = platform::ui::Label::create();
    oneLine->setFont(F2NewsHeadlineSidebarTableViewCell::create()->headlineLabel()->font());
    oneLine->setText("X");
    const double lineHeight = oneLine->sizeThatFits({185, 1000}).height;
    const double longRow = table->rectForRow(platform::ui::IndexPath::forRow(0, 0)).size.height;
    const double shortRow = table->rectForRow(platform::ui::IndexPath::forRow(1, 0)).size.height;
    // With lines of 16 points, say, the long row must be over 48 + 4 + 40 = 92, more than three
    // lines would need, and the short one under 16 + 2 + 40 + 1 = 59. The same 40 is allowed
    // besides the headline in both.
    EXPECT_GT(longRow, 3 * lineHeight + 2 * 2 + 40) << longRow;
    EXPECT_LT(shortRow, lineHeight + 2 + 40 + 1) << shortRow;
}
