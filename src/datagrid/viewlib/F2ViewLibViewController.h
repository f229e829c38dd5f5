/*
 * Declares a grid screen that is built in two phases: a static factory constructs the object, then
 * runs commonInit and makeDataSource on it. The parameters that reach the data source are the
 * caller's values merged with the remembered ones. After that the screen acts as delegate to its
 * own parts: the data source, grid, column header, sort dialog and popover report to it through
 * the overrides below. It passes news of data updates to one outside delegate, which it holds
 * weakly.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/headers/F2MarketDataHeaderDelegate.h"
#include "src/datagrid/market/F2MarketDataSourceDelegate.h"
#include "src/foundation/kxcpplib/viewlib/Parameter.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

// The types below appear only behind pointers, references and smart pointers, so this header does
// without their definitions. Code that calls through the getters has to include the matching
// headers itself.
class F2ActionItem;
class F2GridView;
class F2KeyValueDatabase;
class F2MarketDataSource;
class F2ViewLibParametersController;
class F2ViewLibViewControllerDelegate;
class F2WidgetData;

namespace platform::ui {
class ActionSheet;
class ActivityIndicatorView;
}

// One server-defined view of the view library as a data grid: a sortable column header, refreshed
// every 20 s while visible, a parameters dialog whose values are remembered per view for 90 days,
// and a sort dialog. The base of the market, monitor, quote-details and movers screens.
//
// Remembered values are a dictionary (parameter key → value text) in the user's monitors
// database; a record that cannot be read as one is logged and ignored, and the caller's values
// stand.
class F2ViewLibViewController : public F2ViewController,
                                public F2PopoverControllerDelegate,
                                public F2MarketDataSourceDelegate,
                                public F2GridViewDelegate,
                                public F2MarketDataHeaderDelegate,
                                public F2GridSortViewControllerDelegate {
public:
    using Parameters = std::map<std::string, std::string>;
    static constexpr double kRefreshInterval = 20;
    static constexpr int kMonitorsDatabaseContext = 2;
    static constexpr double kHeaderHeight = 60;

    // Subclasses are made with initWithTitle<Sub>(...), and anything after the parameters goes to
    // Sub's constructor. The row and section counts of the other overload must be passed as
    // std::uint32_t. With plain int arguments this template is the better match and would forward
    // them to the constructor instead.
    template <class T = F2ViewLibViewController, class... Extra>
    static std::shared_ptr<T> initWithTitle(const std::string& title, const std::string& viewKey, std::int32_t appId,
                                            const std::shared_ptr<F2UserContext>& userContext, Parameters parameters = {},
                                            Extra&&... extra) {
        // T needs a constructor that takes the user context first and the extra arguments after
        // it. Setup waits until this call has returned because virtual calls made inside a base
        // constructor do not reach T's overrides.
        auto screen = std::make_shared<T>(userContext, std::forward<Extra>(extra)...);
        // commonInit and makeDataSource are not virtual but are called through a pointer to T, so
        // a function of the same name declared in T would hide the one here.
        screen->commonInit(title, viewKey, appId);
        // The merge comes before the data source is made, so the source starts with the remembered
        // values. If the caller passes "a" = "1" and "a" = "2" is stored for this view, it starts
        // with "2".
        screen->makeDataSource(screen->populateInitialParameters(std::move(parameters), viewKey), std::nullopt);
        return screen;
    }
    // With a short data source showing at most these many rows per section and sections.
    static std::shared_ptr<F2ViewLibViewController> initWithTitle(const std::string& title, const std::string& viewKey,
                                                                  std::int32_t appId,
                                                                  const std::shared_ptr<F2UserContext>& userContext,
                                                                  Parameters parameters, std::uint32_t numGridRows,
                                                                  std::uint32_t numGridSections);

    // Takes neither title, view key nor app id, which arrive through commonInit. Use a factory,
    // since a screen made with this constructor alone has not been through either setup step.
    explicit F2ViewLibViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ViewLibViewController() override;

    // --- Overridable.
    virtual std::shared_ptr<F2WidgetData> createWidgetData() { return nullptr; }
    // The default createWidgetData above gives null, so code that uses its result has to allow for
    // a screen without widget data.
    void updateStackItemWidgetData();

    // --- Stored parameter values.
    bool shouldStoreParameter(const Parameter& parameter) const;
    // Uses the same key-to-text map as the factories' parameters argument, so saved values and a
    // caller's values can be merged key by key.
    Parameters parameterValuesForStorage() const;
    void storeCurrentParameterValues(const ParameterList& parameters, const std::string& viewKey);
    // Stored values win over the caller's.
    Parameters populateInitialParameters(Parameters parameters, const std::string& viewKey) const;

    // --- Display.
    void setSortingEnabled(bool enabled);
    bool sortingEnabled() const { return sortingEnabled_; }
    void setHeadersVisible(bool visible);
    bool headersVisible() const { return headersVisible_; }
    void setGridPadding(double padding);
    double gridPadding() const { return gridPadding_; }
    void startSpinner();
    void stopSpinner();
    void setPrefButtonHidden(bool hidden);
    void updateHeader();
    // Shows the sheet in the view of the key window's root screen.
    void presentActionSheet(const std::shared_ptr<platform::ui::ActionSheet>& sheet);

    // --- Dialogs.
    void showPreferences(const std::shared_ptr<platform::ui::View>& sender);
    void settingsDone();
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void selectedHeader(F2MarketDataHeader& header, F2GridColumnHeader& columnHeader, unsigned columnIdx) override;
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;

    // --- Data and grid.
    void newDataAvailableInDataSource(F2MarketDataSource& dataSource,
                                      const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                      platform::Date requestTime) override;
    // The odd spelling has to match the delegate interface. Because of override, renaming only one
    // side fails to compile.
    void dataSourceRequestCompeletedWithTimestamp(F2MarketDataSource& dataSource, platform::Date timestamp) override;
    void dataSourceDidSelectSection(F2MarketDataSource& dataSource, std::size_t section) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    // Belongs with didSelectCellAtIndexPath above; change the two together.
    bool respondsToDidSelectCell() const override { return true; }

    // --- The platform's and the base's.
    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    // The grid's data carries its request time.
    bool showsStatusBarTimestamp() const override { return true; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    // The argument is the orientation being left, unlike in the hook above, so it can't serve as
    // the orientation to lay out for.
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

    const std::string& viewKey() const { return m_viewKey; }
    std::int32_t appId() const { return m_appId; }
    // The getters from here to spinner() return references to the members themselves. Copy the
    // shared_ptr to keep the object beyond the screen's life or across a reassignment, and expect
    // null until the member has been set.
    const std::shared_ptr<F2GridView>& grid() const { return grid_; }
    const std::shared_ptr<F2MarketDataSource>& dataSource() const { return dataSource_; }
    const std::shared_ptr<F2ActionItem>& prefItem() const { return prefItem_; }
    const std::shared_ptr<F2ViewLibParametersController>& parametersController() const { return m_paramController; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    // Gives null when no delegate was set or when it has since been destroyed, so test the result
    // before each use.
    std::shared_ptr<F2ViewLibViewControllerDelegate> delegate() const { return delegate_.lock(); }
    // Does not keep the delegate alive; the caller must own it elsewhere. An object held only by a
    // temporary shared_ptr is gone as soon as the call ends.
    void setDelegate(std::weak_ptr<F2ViewLibViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    void commonInit(const std::string& title, const std::string& viewKey, std::int32_t appId);
    // An empty shortLimits, as the template factory passes, means that no row and section limits
    // are given.
    void makeDataSource(Parameters parameters, std::optional<std::pair<std::uint32_t, std::uint32_t>> shortLimits);

private:
    std::size_t dataSourceRowCount();
    // On the phone the toolbar is hidden in landscape; the header is rebuilt without animations.
    void layoutForOrientation(platform::ui::InterfaceOrientation orientation);
    void dismissDialog();

    std::string m_viewKey;
    std::int32_t m_appId = 0;
    std::shared_ptr<F2GridView> grid_;
    std::shared_ptr<F2MarketDataSource> dataSource_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<F2ActionItem> prefItem_;
    std::shared_ptr<F2ViewLibParametersController> m_paramController;
    std::shared_ptr<F2PopoverController> paramPopover_;
    std::shared_ptr<F2KeyValueDatabase> m_keyValueDatabase;
    bool sortingEnabled_ = true;
    bool headersVisible_ = true;
    double gridPadding_ = 0;
    // Weak, so a delegate that owns this screen does not form a reference cycle with it.
    std::weak_ptr<F2ViewLibViewControllerDelegate> delegate_;
};
