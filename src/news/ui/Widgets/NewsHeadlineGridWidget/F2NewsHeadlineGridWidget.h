#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/Widgets/F2NewsHeadlineListWidgetProtocol.h"
#include "src/news/ui/Widgets/GridController/F2NewsHeadlineListGridController.h"

class F2AsyncTask;
class F2NewsGridCellViewFactoryProtocol;
class F2NewsGridSectionViewFactoryProtocol;
class F2NewsHeadlineGridWidgetView;
class F2NewsHeadlineListModelLoader;
class F2NewsHeadlineListModelProtocol;
class F2NewsSavedSearch;

// The home screen's grid of headlines: a fixed number of rows high, scrolling sideways a column
// at a time, with a header per section where the list has sections (page sections, De Ruzaru
// Ruzi lists, ticker-list companies). Its loader makes the model; each section loads when it
// comes into view. It shows "No results found" for an empty list and "The requested headlines
// could not be downloaded" when nothing could be shown (a list without a loader included). A tap
// opens the story pager over the whole widget list; "GO" opens the full list. Main thread.
class F2NewsHeadlineGridWidget : public F2WidgetController,
                                 public F2NewsHeadlineListModelObserverProtocol,
                                 public F2NewsHeadlineListGridControllerDelegate,
                                 public F2WidgetConfigurationObserver,
                                 public F2NewsActionItemSeguePerformer,
                                 public F2NewsHeadlineListWidgetProtocol {
public:
    static constexpr double kPreferredHeight = 264.0;
    static constexpr double kMinimumErrorHeight = 100.0;
    static constexpr const char* kNoResultsText = "No results found";
    static constexpr const char* kDownloadFailedText = "The requested headlines could not be downloaded";

    // --- Widget data ("News Widget").
    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                    const std::optional<std::string>& fallbackTitle);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::optional<platform::Value> articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2NewsHeadlineGridWidget> create(std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory,
                                                            std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
                                                            std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows,
                                                            std::optional<std::string> fallbackTitle, std::shared_ptr<F2WidgetData> data,
                                                            const std::shared_ptr<F2UserContext>& userContext);
    F2NewsHeadlineGridWidget(std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory,
                             std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
                             std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows,
                             std::optional<std::string> fallbackTitle, std::shared_ptr<F2WidgetData> data,
                             const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsHeadlineGridWidget() override;
    // Once shared: the widget opens the grid's taps and loads its sections. Every maker calls it.
    void connect();

    bool displaySectionHeaders() const;
    void setDisplaySectionHeaders(bool display);
    bool usesMarketData() const override { return usesMarketData_; }
    void setUsesMarketData(bool uses) { usesMarketData_ = uses; }
    const std::optional<platform::Value>& articleListId() const { return articleListId_; }
    const std::optional<std::string>& fallbackTitle() const { return fallbackTitle_; }
    std::size_t numberOfRows() const { return numberOfRows_; }
    std::shared_ptr<F2NewsHeadlineListModelLoader> headlineListLoader() const override { return loader_; }
    const std::shared_ptr<F2NewsHeadlineListGridController>& gridController() const { return gridController_; }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& headlineListModel() const { return model_; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }
    std::shared_ptr<F2NewsHeadlineGridWidgetView> newsGridWidgetView() const;
    const std::shared_ptr<F2NewsGridCellViewFactoryProtocol>& cellViewFactory() const { return cellFactory_; }

    // The see-more segue of the list (subclasses give another).
    virtual std::shared_ptr<F2Segue> segueForArticleListId(const std::optional<platform::Value>& articleListId,
                                                           const std::string& fallbackTitle);
    virtual std::string evaluateSubtitle() const { return fallbackTitle_.value_or(std::string()); }
    void updatePreferredHeightAndGridSize();
    void updateModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model);
    void loadSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index, bool force);
    void displayError(const std::string& text);
    void clearError();
    void clearHeadlines();
    // The overlay's text while it shows, else none.
    std::optional<std::string> shownMessage() const;

    // --- Widget hooks.
    void viewDidLoad() override;
    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetDidAppear() override;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    void transportRunningStateDidStart() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

    void didChangeBannerEnabled(F2WidgetConfiguration& configuration, bool enabled) override;
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver& observer,
                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>& article, std::size_t row,
                                                   std::size_t section) override;
    void gridControllerLoadMoreForSection(F2NewsHeadlineListGridController& controller,
                                          const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                          std::size_t index) override;
    void gridControllerRefreshSection(F2NewsHeadlineListGridController& controller,
                                      const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                      std::size_t index) override;
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;

protected:
    void didBeginRefreshingList();
    void didSucceedRefreshingList();
    void didFailRefreshingListWithError(const platform::Error& error);
    void cancelPendingLoadMoreTasks();
    void subscribeToArticleChanges(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model);
    void unsubscribeToArticleChanges();
    void reloadCollectionView();
    void setLoader(std::shared_ptr<F2NewsHeadlineListModelLoader> loader) { loader_ = std::move(loader); }
    void observeConfiguration(bool observe);

private:
    bool usesMarketData_ = false;
    std::optional<platform::Value> articleListId_;
    std::optional<std::string> fallbackTitle_;
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader_;
    std::shared_ptr<F2NewsHeadlineListModelObserver> modelObserver_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory_;
    std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory_;
    std::shared_ptr<F2NewsHeadlineListGridController> gridController_;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model_;
    std::size_t numberOfRows_ = 4;
    bool observingConfiguration_ = false;
};
