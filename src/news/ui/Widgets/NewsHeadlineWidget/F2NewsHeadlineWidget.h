/*
 * Ties a home-screen widget to a news headline list: the class is at once the table widget, the
 * observer of article changes, the segue performer and the delegate that the headline table turns
 * to for more rows. Instances are built in two steps, construction and then connect(), and both
 * make overloads keep that order. Static helpers turn an article list id and a title into widget
 * data and read them back. The loader, the factories, the table controller and the current model
 * are held by shared pointer, so they live at least as long as the widget holds them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/Widgets/F2NewsHeadlineListWidgetProtocol.h"

// Names alone are enough for the shared_ptr members and parameters below; code that calls into
// these types has to include their own headers.
class F2AsyncTask;
class F2NewsHeadlineListModelLoader;
class F2NewsHeadlineListModelProtocol;
class F2NewsHeadlineListTableController;
class F2NewsHeadlineWidgetCellFactory;
class F2WidgetModalTextView;

// A headline list as a table in a home widget (the banner's news): the loader makes the model,
// the headline-list table controller draws it through the cell factory; each section loads when
// its load-more row comes into view. "No results found" for an empty list, "The requested
// headlines could not be downloaded" when nothing could be shown (a list without a loader
// included). Looks: 0 standard, 1 quote, 2 banner. Main thread.
class F2NewsHeadlineWidget : public F2TableWidgetController,
                             public F2NewsHeadlineListModelObserverProtocol,
                             public F2NewsActionItemSeguePerformer,
                             public F2NewsHeadlineListTableControllerDelegate,
                             public F2NewsHeadlineListWidgetProtocol {
public:
    // Five more than the 191-high row that the cell factory gives outside its compact case, and
    // just short of two compact rows (2 x 100 = 200).
    static constexpr double kPreferredHeight = 196.0;

    // --- Widget data ("Standard News Widget").
    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId, const std::optional<std::string>& title);
    // Static, so not virtual: F2NewsSearchHeadlineWidget declares a function of the same name that
    // hides this one, and the class named at the call decides which kind of data is recognised.
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::optional<platform::Value> articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // The search widget does not redeclare this one, so asking for the title through that class
    // runs this same function.
    static std::optional<std::string> titleFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // "NEWS" over the widget title, else the stored list's "parsekeyable".
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);

    // Widget is the concrete class to build, so a subclass that inherits the constructors gets an
    // object of its own type. Calling std::make_shared directly would leave out the connect()
    // step.
    template <class Widget>
    static std::shared_ptr<Widget> make(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                        std::uint32_t style, std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                        std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                        std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory) {
        auto widget = std::make_shared<Widget>(std::move(data), userContext, style, std::move(loader), std::move(sectionFactory),
                                               std::move(cellFactory));
        // Runs only once a shared_ptr owns the finished object. Inside a constructor
        // shared_from_this would fail, and virtual calls would stop at the class under
        // construction.
        widget->connect();
        return widget;
    }
    // The same in style 0.
    template <class Widget>
    static std::shared_ptr<Widget> make(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                        std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                        std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                        std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory) {
        // The overloads differ in argument count, five against six, so this reaches the one above
        // and does not call itself.
        return make<Widget>(std::move(data), userContext, 0, std::move(loader), std::move(sectionFactory), std::move(cellFactory));
    }
    F2NewsHeadlineWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext, std::uint32_t style,
                         std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                         std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                         std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory);
    ~F2NewsHeadlineWidget() override;

    // The cell factory has a displaySections flag of its own, fixed when it is constructed.
    // Whoever switches headers here should pass in a factory built with the matching value, since
    // that flag chooses between a top margin of 27 and 15 in the landscape layout.
    bool displaySectionHeaders() const;
    void setDisplaySectionHeaders(bool display);
    bool usesMarketData() const override { return usesMarketData_; }
    // Only stores the flag and starts nothing, so it counts from the next time usesMarketData() is
    // asked.
    void setUsesMarketData(bool uses) { usesMarketData_ = uses; }
    bool presentModallyInPlace() const { return presentModallyInPlace_; }
    void setPresentModallyInPlace(bool inPlace) { presentModallyInPlace_ = inPlace; }
    // There is no setter: the look is chosen at construction. The cell factory carries a style of
    // its own, and both should be given the same value.
    std::uint32_t widgetStyle() const { return style_; }
    const std::optional<platform::Value>& articleListId() const { return articleListId_; }
    std::shared_ptr<F2NewsHeadlineListModelLoader> headlineListLoader() const override { return loader_; }
    // This getter and the two below return references to the members. Copy the shared_ptr to keep
    // the object across a call that may replace it.
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }
    const std::shared_ptr<F2NewsHeadlineListTableController>& tableController() const { return tableController_; }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& headlineList() const { return model_; }
    std::optional<std::string> shownMessage() const;

    void clearHeadlines();
    void updateModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model);
    void loadSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index, bool force);
    void displayError(const std::string& text);
    void clearError();

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void widgetViewWillRemove() override;
    void widgetDidAppear() override;
    // While on screen the relative times are recomputed whenever the user returns to the
    // application (the table reloads).
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void updateTimestamps();
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    void transportRunningStateDidStart() override;
    void setWidgetLayout(std::int32_t layout, platform::ui::Size size) override;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;

    // Row comes before section here, the reverse of articleInfoAtIndexPath(section, row) as the
    // cell factory calls it. Both are std::size_t, so swapping them would compile without a word.
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver& observer,
                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>& article, std::size_t row,
                                                   std::size_t section) override;
    void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                           const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                           std::size_t index) override;
    void tableControllerRefreshSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                       const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                       std::size_t index) override;
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;

protected:
    void connect();
    void didBeginRefreshingList();
    void didSucceedRefreshingList();
    void didFailRefreshingListWithError(const platform::Error& error);
    void cancelPendingLoadMoreTasks();
    void subscribeToArticleChanges(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model);
    // Takes no model, unlike its counterpart above, so it has to work from what the widget itself
    // holds.
    void unsubscribeToArticleChanges();
    std::shared_ptr<F2WidgetModalTextView> modalView() const;

private:
    platform::ObserverToken didBecomeActive_;
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader_;
    // Optional like the answer of articleListIdFromWidgetData, so test it before reading the
    // value.
    std::optional<platform::Value> articleListId_;
    std::uint32_t style_ = 0;
    bool presentModallyInPlace_ = false;
    bool usesMarketData_ = false;
    std::shared_ptr<F2NewsHeadlineListTableController> tableController_;
    // A single slot: storing the observer of a new list lets go of the previous one.
    std::shared_ptr<F2NewsHeadlineListModelObserver> modelObserver_;
    // Null until something assigns it, and headlineList() passes that null on to its callers.
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    // Owned here, while the factory refers to its segue performer only weakly. If both links were
    // strong and the widget were that performer, neither object would ever be freed.
    std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory_;
    std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory_;
};
