/*
 * Adapts the news module's headline loader and model to the interfaces the quote widget knows. The
 * installed maker builds a loader for a ticker, a successful load wraps the model in a
 * NewsHeadlineList, and the widget then reads rows, opens stories and listens for article changes
 * through that wrapper. Cells and taps are passed on to a cell factory that each wrapper owns.
 * Errors cross over as their localized text only.
 */
#include "src/news/ui/Widgets/Quote/F2NewsQuoteWidgetHeadlines.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteCell.h"
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteWidgetCellFactory.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"

namespace {

// Performs the story segue from the widget that showed the row.
class ScreenPerformer : public F2NewsActionItemSeguePerformer {
public:
    explicit ScreenPerformer(std::shared_ptr<platform::ui::ViewController> screen) : screen_(std::move(screen)) {}
    // A missing segue or screen makes this a no-op, so openRow can wrap whatever pointer it was
    // given without testing it.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        if (segue && screen_) F2ViewControllerSegue::performSegue(screen_, segue, animated);
    }

private:
    std::shared_ptr<platform::ui::ViewController> screen_;
};

// The model of the first section as the quote widget reads it.
class NewsHeadlineList : public F2QuoteWidgetHeadlineList, public F2NewsHeadlineListModelObserverProtocol, public platform::Object {
public:
    explicit NewsHeadlineList(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) : model_(std::move(model)) {}

    std::size_t numberOfRows(std::size_t section) const override {
        // The section is checked against the model first, so a model without sections counts as 0
        // rows instead of being asked about a section it lacks. A null model also gives 0.
        return model_ && section < model_->numberOfSections() ? model_->numberOfRowsInSection(section) : 0;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) override {
        if (!model_) return F2NewsHeadlineQuoteCell::create();
        // Rows are taken from section 0, the same one openRow uses, so a row number means the same
        // article when drawn and when tapped.
        return cells_->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, 0), *model_, table);
    }
    void openRow(std::size_t row, const std::shared_ptr<platform::ui::ViewController>& performer) override {
        if (!model_) return;
        // The performer lives for the tap: the factory holds it weakly.
        auto screen = std::make_shared<ScreenPerformer>(performer);
        // Must come before openStory, which reads the performer back through the factory's weak
        // pointer. Once this method returns the local reference is gone, and the factory no longer
        // keeps the screen reachable unless something else took hold of the performer.
        cells_->setSeguePerformer(screen);
        cells_->openStory(model_->articleInfoAtIndexPath(0, row), model_);
    }
    void setArticleChangeHandler(std::function<void()> handler) override {
        handler_ = std::move(handler);
        // Detaches from the previous observer first, so setting a handler twice does not lead to
        // two calls for one change. An empty handler stops here and so switches the notices off.
        if (observer_) observer_->removeObserver(this);
        observer_.reset();
        if (!handler_ || !model_) return;
        observer_ = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(model_);
        // Registers this object itself, which therefore has to be owned by a shared_ptr, as the
        // loader below makes it.
        observer_->addObserver(std::static_pointer_cast<platform::Object>(shared_from_this()));
    }
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver&, const std::shared_ptr<F2NewsArticleListArticleInfo>&,
                                                   std::size_t, std::size_t) override {
        if (handler_) handler_();
    }

private:
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model_;
    // Starts without a performer, since one is known only when a row is tapped; drawing cells does
    // not need it.
    std::shared_ptr<F2NewsHeadlineQuoteWidgetCellFactory> cells_ = F2NewsHeadlineQuoteWidgetCellFactory::initWithSeguePerformer(nullptr);
    std::shared_ptr<F2NewsHeadlineListModelObserver> observer_;
    std::function<void()> handler_;
};

class NewsHeadlineLoader : public F2QuoteWidgetHeadlineLoader {
public:
    explicit NewsHeadlineLoader(std::shared_ptr<F2NewsCommandHeadlineListLoader> loader) : loader_(std::move(loader)) {}
    // The callbacks are copied into the lambdas, so they outlive this call. Either may be empty
    // and is tested before use, because calling an empty std::function throws.
    void loadHeadlineListForce(bool force, Success success, Failure failure) override {
        loader_->loadHeadlineListForce(
            force,
            [success](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
                // The model is wrapped even if it is null; the list then reports no rows and
                // ignores taps.
                if (success) success(std::make_shared<NewsHeadlineList>(model));
            },
            [failure](const platform::Error& error) {
                if (failure) failure(error.localizedDescription());
            });
    }

private:
    std::shared_ptr<F2NewsCommandHeadlineListLoader> loader_;
};

}  // namespace

namespace F2NewsQuoteWidgetHeadlines {

std::shared_ptr<F2QuoteWidgetHeadlineLoader> loaderForTicker(const std::shared_ptr<F2NewsApp>& app, const std::string& ticker) {
    // Checked in this order because the provider can be asked for only once the app is known to
    // exist. A null loader tells the caller there is no news to load.
    if (!app || ticker.empty() || !app->provider()) return nullptr;
    auto parameters = F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{ticker}, ticker + " CN");
    // Only the company's own news in its two rows, whatever the user's best-stories preference, as
    // the quote screen's news section.
    parameters->setIncludeBestStories(0);
    return std::make_shared<NewsHeadlineLoader>(std::make_shared<F2NewsCommandHeadlineListLoader>(app->provider(), parameters));
}

void install() {
    // The app is resolved each time a loader is asked for, so installing needs neither a user nor
    // a News app yet.
    setQuoteWidgetHeadlineLoaderMaker([](const std::shared_ptr<F2UserContext>& userContext, const std::string& ticker) {
        return loaderForTicker(F2NewsApp::newsAppOfUserContext(userContext), ticker);
    });
}

}  // namespace F2NewsQuoteWidgetHeadlines
