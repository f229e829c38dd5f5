// The release's headline summary over a scripted loader: the list cut per section, one load at a
// time, the heights it reports, an error over the rows it keeps, and the guard of a silent loader.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListLoaderSummaryViewModel.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryModel.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryViewModel.h"
#include "src/economic/ui/ViewControllers/F2NewsHeadlineListSummaryViewController.h"
#include "src/economic/ui/ViewControllers/Views/F2NewsHeadlineListSummaryView.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "tests/economic/ui/EconomicScreensSupport.h"
#include "tests/news/ui/NewsUITestSupport.h"

namespace {

using namespace economic_screens_test;

// Drives the summary screen from both sides: below it a loader whose callbacks the tests fire by
// hand, above it a delegate that records the heights it reports. Building a Summary shows the
// screen, which starts load 0. A test then ends that load through succeed or fail, moves the
// harness on so the screen can settle, and reads rows, heights, spinner and error. Load numbers
// count requests, so load 1 exists only after a refresh has asked for it. The last test replaces
// the loader's view model with one whose state is set by hand and announced through key-value
// observation.
class ScriptedLoader : public F2NewsHeadlineListModelLoader {
public:
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool, Success success, Failure fail) override {
        // The record and the caller share the task, which is how a test can later see that the
        // caller cancelled it.
        loads.push_back({std::make_shared<news_ui_test::FakeTask>(), std::move(success), std::move(fail)});
        return loads.back().task;
    }
    // Ends load i with one section of the given number of rows. The load must already have been
    // requested: at() throws for an index past the end.
    void succeed(std::size_t i, std::size_t rows) {
        // Cleared before the callback runs, so code that looks at the task from inside the
        // callback finds the load finished.
        loads.at(i).task->pending = false;
        auto section = std::make_shared<news_ui_test::FakeSection>("CN", news_ui_test::articles("ECO", rows));
        section->more = true;  // the full list goes on; the summary never offers more
        loads.at(i).success(std::make_shared<news_ui_test::FakeModel>(std::vector<std::shared_ptr<news_ui_test::FakeSection>>{section}));
    }
    // Ends load i with an error. Code 1 is the one whose connectivity message is checked further
    // down.
    void fail(std::size_t i, int code) {
        loads.at(i).task->pending = false;
        loads.at(i).fail(platform::Error("F2NewsServiceErrorDomain", code));
    }
    struct Load {
        std::shared_ptr<news_ui_test::FakeTask> task;
        Success success;
        Failure fail;
    };
    // In request order, so the size tells how many loads were started, and a refresh that starts
    // none leaves it unchanged.
    std::vector<Load> loads;
};

class HeightRecorder : public F2VariableHeightViewControllerDelegate {
public:
    void variableHeightViewControllerDidChangeHeight(F2VariableHeightViewController&, float height) override { heights.push_back(height); }
    // Every reported height in order; back() is the one a host would apply last.
    std::vector<float> heights;
};

struct Summary {
    // An empty count means the list is not cut. When the constructor returns, the screen is on
    // show with load 0 still waiting for its answer, so each test begins in the loading state.
    explicit Summary(std::optional<std::size_t> count, platform::Device::Idiom idiom = platform::Device::Idiom::Phone) : s(idiom) {
        loader = std::make_shared<ScriptedLoader>();
        viewModel = F2NewsHeadlineListLoaderSummaryViewModel::initWithHeadlineListLoader(loader, nullptr, count);
        screen = F2NewsHeadlineListSummaryViewController::initWithUserContext(s.context, viewModel);
        // Set before the screen is shown, so heights reported from the first load on reach the
        // recorder.
        screen->setDelegate(recorder);
        s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
        screen->view()->setFrame(platform::ui::Rect{0, 64, s.harness.keyWindow()->bounds().size.width, 400.0});
        s.harness.pump();
    }
    std::size_t rows() { return screen->headlineListView()->tableView()->numberOfRows(0); }
    // Declared first, so the harness and context exist before the screen is built and, as members
    // are destroyed in reverse order, outlive it.
    EconomicScreens s;
    std::shared_ptr<ScriptedLoader> loader;
    std::shared_ptr<F2NewsHeadlineListLoaderSummaryViewModel> viewModel;
    std::shared_ptr<F2NewsHeadlineListSummaryViewController> screen;
    // The fixture holds the recorder's strong reference, and resetting it ends the delegate's
    // life. The default initializer runs before the constructor body, so setDelegate gets a live
    // object.
    std::shared_ptr<HeightRecorder> recorder = std::make_shared<HeightRecorder>();
};

TEST(NewsSummaryTest, ListsAreCutToTheCount) {
    // Each case is the count, then the rows loaded and the rows shown. With a count of 3, ten rows
    // become 3 but two stay 2; a count of 0 is a real limit that shows nothing, while no count
    // keeps all 7.
    const std::pair<std::optional<std::size_t>, std::pair<std::size_t, std::size_t>> cases[] = {
        {3, {10, 3}}, {3, {2, 2}}, {0, {5, 0}}, {std::nullopt, {7, 7}}};
    for (const auto& [count, sizes] : cases) {
        Summary s(count);
        ASSERT_EQ(s.loader->loads.size(), 1u);  // loaded when the view loaded
        s.loader->succeed(0, sizes.first);
        s.s.harness.pump();
        EXPECT_EQ(s.rows(), sizes.second);
        // The section must survive the cut even with a count of 0, where it has no rows left.
        auto section = s.viewModel->newsModel()->newsSectionForSection(0);
        ASSERT_TRUE(section);
        // The loader's section says it has more, so false here proves the flag is overridden, also
        // in the case without a count, where no row is dropped.
        EXPECT_FALSE(section->hasMore());
    }
}

TEST(NewsSummaryTest, OneLoadAtATimeHeightsAndAnErrorOverTheKeptRows) {
    Summary s(3);
    s.screen->refresh(false);  // pending: nothing new
    EXPECT_EQ(s.loader->loads.size(), 1u);
    auto view = s.screen->headlineListView();
    // The height offered is practically unlimited, so the answer is what the panel itself wants
    // and not a cap from outside.
    EXPECT_EQ(view->sizeThatFits({320, 1e9}).height, 200);  // while loading
    EXPECT_TRUE(view->modalLoadingView()->active());
    EXPECT_EQ(view->modalLoadingView()->loadingLabel()->text(), "Loading Headlines...");
    s.s.harness.savePng("eco_news_loading_phone");
    s.loader->succeed(0, 10);
    s.s.harness.advance(1);
    ASSERT_FALSE(s.recorder->heights.empty());
    // The 43 points are the header above the table, so a table 132 high would make a panel of 175.
    const double expected = view->tableView()->contentSize().height + 43;
    EXPECT_EQ(view->sizeThatFits({320, 1e9}).height, expected);
    // The delegate receives floats, so the expected double is narrowed first; comparing it
    // unrounded could fail on the last digits.
    EXPECT_EQ(s.recorder->heights.back(), static_cast<float>(expected));
    EXPECT_FALSE(view->modalLoadingView()->active());
    s.s.harness.savePng("eco_news_loaded_phone");
    // Whoever shows the spinner through the loading view, the panel asks for the spinner's room.
    F2LoadingErrorView& loadingView = *view;
    // Called through the base class reference, so the panel's height has to follow the spinner
    // even when its own type is not used for the call.
    loadingView.showLoadingSpinner();
    EXPECT_TRUE(view->modalLoadingView()->active());
    EXPECT_EQ(view->sizeThatFits({320, 1e9}).height, 200);
    loadingView.hideLoadingSpinner();
    // The rows were there all along, so hiding the spinner restores the old height without a new
    // load.
    EXPECT_EQ(view->sizeThatFits({320, 1e9}).height, expected);

    // Load 0 has ended, so this refresh does start another one, unlike the one made while it was
    // pending.
    s.screen->refresh(true);
    ASSERT_EQ(s.loader->loads.size(), 2u);
    s.loader->fail(1, 1);
    s.s.harness.advance(1);
    // The failed load must not clear the model: the three rows of load 0 stay under the error.
    EXPECT_EQ(s.rows(), 3u);
    EXPECT_TRUE(view->errorView()->active());
    EXPECT_EQ(view->errorView()->loadingLabel()->text(), "The headlines could not be downloaded due to network connectivity problems");
    EXPECT_FALSE(view->isSpinnerVisible());
    EXPECT_FALSE(view->modalLoadingView()->active());
    s.s.harness.savePng("eco_news_error_phone");
}

TEST(NewsSummaryTest, AFirstLoadThatFailsGetsRoomForItsErrorBelowTheHeader) {
    // A release whose ticker has no news: nothing to list, only the error's box. At the height the
    // panel reports, the box lies below the "News" header and inside the panel.
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        const bool pad = idiom == platform::Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        Summary s(3, idiom);
        s.loader->fail(0, 1);
        s.s.harness.advance(1);
        auto view = s.screen->headlineListView();
        ASSERT_TRUE(view->errorView()->active());
        ASSERT_FALSE(s.recorder->heights.empty());
        // From here the test plays the host: it gives the screen the last height it reported and
        // lets it lay out again, because the box's place only means something at that size.
        const double height = s.recorder->heights.back();
        auto frame = s.screen->view()->frame();
        frame.size.height = height;
        s.screen->view()->setFrame(frame);
        s.s.harness.pump();
        const auto box = view->errorView()->loadingLabel()->superview();
        ASSERT_TRUE(box);
        // The box's frame is relative to its own superview, so it is converted to the panel's
        // coordinates before being compared with the header and the panel's height.
        const auto inPanel = box->convertRect(box->bounds(), view.get());
        EXPECT_GE(inPanel.minY(), 43) << "the box lies over the header";
        // Half a point of slack absorbs rounding in layout and in the float height.
        EXPECT_LE(inPanel.maxY(), height + 0.5) << "the box spills out of the panel";
        s.s.harness.savePng(pad ? "eco_news_first_error_pad" : "eco_news_first_error_phone");
    }
}

TEST(NewsSummaryTest, AHostThatIsGoneHearsNothing) {
    Summary s(3);
    // Watches the recorder without keeping it alive; had the screen held it strongly, the reset
    // would not expire it and the test would stop at the assertion.
    std::weak_ptr<HeightRecorder> gone = s.recorder;
    s.recorder.reset();  // the panel held it weakly: it is gone now
    ASSERT_TRUE(gone.expired());
    s.loader->succeed(0, 5);  // heights are reported after the list arrives, to nobody
    s.s.harness.advance(1);
    EXPECT_EQ(s.rows(), 3u);
}

TEST(NewsSummaryTest, ASilentLoaderEndsAfterThirtySeconds) {
    Summary s(3, platform::Device::Idiom::Pad);
    // One second past the limit, with neither callback ever fired.
    s.s.harness.advance(31);
    EXPECT_TRUE(s.loader->loads[0].task->cancelled);
    EXPECT_FALSE(s.viewModel->isRefreshing());
    ASSERT_TRUE(s.viewModel->error());
    // The time-out reports the same code as the failed loads above.
    EXPECT_EQ(s.viewModel->error()->code, 1);
    // An unforced refresh is enough to load again, which shows that the abandoned load no longer
    // counts as pending.
    s.screen->refresh(false);
    EXPECT_EQ(s.loader->loads.size(), 2u);
    s.s.harness.savePng("eco_news_error_pad");
}

// A view model of the section's own, not the loader's: the screen needs only what the section's
// view model offers, and shows what it announces.
class HandFedSummary : public platform::Object, public F2NewsHeadlineListSummaryViewModel {
public:
    void refresh(bool force) override { refreshes.push_back(force); }
    const std::shared_ptr<F2NewsHeadlineListId>& headlineListId() const override { return listId_; }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& newsModel() const override { return model_; }
    const std::optional<platform::Error>& error() const override { return error_; }
    bool isRefreshing() const override { return refreshing_; }
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }

    void setRefreshing(bool refreshing) {
        // The state is stored before it is announced, so an observer that reads it back during the
        // notification sees the new value. The two setters below keep the same order.
        refreshing_ = refreshing;
        observable_.didChangeValueForKey(kIsRefreshingKey, platform::Value(), platform::Value(refreshing));
    }
    void setModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
        model_ = std::move(model);
        // The announcement carries only whether there is a model; an observer has to fetch the
        // model itself through newsModel().
        observable_.didChangeValueForKey(kNewsModelKey, platform::Value(), platform::Value(model_ != nullptr));
    }
    void setError(std::optional<platform::Error> error) {
        error_ = std::move(error);
        observable_.didChangeValueForKey(kErrorKey, platform::Value(), platform::Value(error_.has_value()));
    }
    // The force flag of each request. Nothing is loaded in answer, so the state changes only
    // through the setters.
    std::vector<bool> refreshes;

private:
    std::shared_ptr<F2NewsHeadlineListId> listId_;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model_;
    std::optional<platform::Error> error_;
    bool refreshing_ = false;
    platform::KeyValueObservable observable_;
};

TEST(NewsSummaryTest, TheScreenShowsWhatAnySectionViewModelAnnounces) {
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        const std::string name = idiom == platform::Device::Idiom::Pad ? "pad" : "phone";
        EconomicScreens s(idiom);
        auto viewModel = std::make_shared<HandFedSummary>();
        auto screen = F2NewsHeadlineListSummaryViewController::initWithUserContext(s.context, viewModel);
        s.harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
        screen->view()->setFrame(platform::ui::Rect{0, 64, s.harness.keyWindow()->bounds().size.width, 400.0});
        s.harness.pump();
        EXPECT_FALSE(viewModel->refreshes.empty()) << name << ": asked to load when shown";
        const auto view = screen->headlineListView();

        viewModel->setRefreshing(true);
        s.harness.pump();
        EXPECT_TRUE(view->isSpinnerVisible()) << name;
        EXPECT_TRUE(view->modalLoadingView()->active()) << name;

        auto section = std::make_shared<news_ui_test::FakeSection>("CN", news_ui_test::articles("ECO", 2));
        viewModel->setModel(std::make_shared<news_ui_test::FakeModel>(std::vector<std::shared_ptr<news_ui_test::FakeSection>>{section}));
        // Refreshing ends after the model is in place, so the screen already has its rows when the
        // spinner goes.
        viewModel->setRefreshing(false);
        s.harness.advance(1);
        EXPECT_FALSE(view->isSpinnerVisible()) << name;
        EXPECT_FALSE(view->modalLoadingView()->active()) << name;
        EXPECT_EQ(view->tableView()->numberOfRows(0), 2u) << name;
        s.harness.savePng("eco_news_hand_fed_" + name);

        viewModel->setError(platform::Error("F2NewsServiceErrorDomain", 1));
        s.harness.advance(1);
        EXPECT_TRUE(view->errorView()->active()) << name;
        viewModel->setError(std::nullopt);
        s.harness.advance(1);
        EXPECT_FALSE(view->errorView()->active()) << name << ": the error goes with the next announcement";
    }
}

}  // namespace
