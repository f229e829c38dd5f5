/*
 * Holds the choices from which a research grid is requested, together with the controls that
 * change them and the grid that shows the answer. A choice is stored in a member first, and
 * requestGrid then asks with the stored values. The outcome comes back through one of the three
 * F2QJDataServiceDelegate callbacks, each of which is handed the query it answers. Refreshing and
 * the view's appearance and rotation are hooked in by overriding F2ViewController.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

// Forward declarations are enough here because these types appear only behind shared pointers or
// references. Code that calls into one of them has to include its own header.
class F2ActionBar;
class F2ActionItem;
class F2DataGrid;
class F2ModalLoadingView;
class F2QJDataService;
class F2QJFilterTable;
class F2QJGrowth;
class F2QJIndustry;
class F2QJLink;
class F2QJOfflineDataProvider;
class F2QJPeriod;
class F2QJRegion;
class F2QJRequest;
class F2QJView;

// The data grid of one layout element's view for the industry and region, below a bar with the
// "View: …" chooser (sub-elements) and "Filter" (a view with parameters). Keeps the chosen
// period, peer group, growth and currency. Creation sends nothing; the first appearance sends one
// request from the cache's side; every later choice (link, view, filter) is forced. A "-5" reply
// goes to the market-data lock manager. Taps on cells perform nothing.
class F2QJGridViewController : public F2ViewController, public F2QJDataServiceDelegate {
public:
    static constexpr const char* kInvalidParametersTitle = "Invalid Parameters";
    static constexpr const char* kViewIdMismatchMessage = "View ID Mismatch. Launching Industry Overview";
    static constexpr double kPopoverWidth = 320;
    static constexpr double kRowHeight = 44;
    static constexpr double kPopoverChrome = 60;
    static constexpr double kFilterHeight = 410;
    static constexpr double kGridInset = 5;

    // Takes the layout element as well as the industry and region. The constructor below has no
    // parameter for the element, so an object built with it directly still needs setModule.
    static std::shared_ptr<F2QJGridViewController> create(std::shared_ptr<F2QJLayoutElement> module, std::shared_ptr<F2QJIndustry> industry,
                                                          std::shared_ptr<F2QJRegion> region,
                                                          const std::shared_ptr<F2UserContext>& userContext);
    F2QJGridViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2QJIndustry> industry,
                           std::shared_ptr<F2QJRegion> region);
    ~F2QJGridViewController() override;

    const std::shared_ptr<F2QJLayoutElement>& module() const { return m_module; }
    // Defined out of line, unlike the plain setters further down, so do not assume that it merely
    // stores the pointer. The same goes for setQjLink.
    void setModule(const std::shared_ptr<F2QJLayoutElement>& module);
    // Has no public setter of its own. It can differ from module(), since the view chooser picks
    // among sub-elements while the module stays the element they belong to.
    const std::shared_ptr<F2QJLayoutElement>& currentElement() const { return m_currentElement; }
    const std::shared_ptr<F2QJLink>& qjLink() const { return m_qjLink; }
    void setQjLink(const std::shared_ptr<F2QJLink>& link);
    // Plain accessors: a setter only stores; the next refresh asks with the new value.
    const std::shared_ptr<F2QJIndustry>& industry() const { return m_industry; }
    // Neither this setter nor the similar inline ones touch m_currentRequest or the grid. A
    // request already under way and the data on display therefore still belong to the former
    // value.
    void setIndustry(std::shared_ptr<F2QJIndustry> industry) { m_industry = std::move(industry); }
    const std::shared_ptr<F2QJRegion>& region() const { return m_region; }
    void setRegion(std::shared_ptr<F2QJRegion> region) { m_region = std::move(region); }
    const std::shared_ptr<F2QJDataService>& dataService() const { return m_dataService; }
    void setDataService(std::shared_ptr<F2QJDataService> dataService) { m_dataService = std::move(dataService); }
    // Returns a reference to the member itself, as the other getters of this kind do. A caller
    // that needs the old value after setPeriod must copy the pointer first.
    const std::shared_ptr<F2QJPeriod>& period() const { return m_period; }
    void setPeriod(std::shared_ptr<F2QJPeriod> period) { m_period = std::move(period); }
    // An unset optional and an empty string are different states here, so test has_value() rather
    // than emptiness to learn whether a peer group is chosen.
    const std::optional<std::string>& peerGroup() const { return m_peerGroup; }
    void setPeerGroup(std::optional<std::string> peerGroup) { m_peerGroup = std::move(peerGroup); }
    const std::shared_ptr<F2QJGrowth>& growth() const { return m_growth; }
    void setGrowth(std::shared_ptr<F2QJGrowth> growth) { m_growth = std::move(growth); }
    // Read-only from outside: there is no matching public setter, so a change of currency has to
    // come from within the class.
    const std::string& currency() const { return m_currency; }
    const std::shared_ptr<F2DataGrid>& grid() const { return m_qjGrid; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<F2ActionBar>& actionBar() const { return m_actionBar; }
    const std::shared_ptr<F2ActionItem>& subElementButton() const { return m_subElementButton; }
    const std::shared_ptr<F2ActionItem>& filterButton() const { return m_filterButton; }
    const std::shared_ptr<F2QJFilterTable>& filterTable() const { return m_filterTable; }
    const std::shared_ptr<F2QJRequest>& currentRequest() const { return m_currentRequest; }

    void refresh(bool byUser) override;
    // Constant answers: this and usesMarketData hold for every instance, whatever its state.
    // shouldAutoRefresh is defined out of line instead.
    bool overridesRefresh() const override { return true; }
    void requestGrid(bool force);
    bool usesMarketData() const override { return true; }
    bool shouldAutoRefresh() const override;

    // All three callbacks carry the query, so a reply can be told apart from one to an earlier
    // choice. isOfflineData says where this data came from.
    void didGetGridData(const std::shared_ptr<F2QJViewData>& data, const Query& query, bool isOfflineData) override;
    void didGetGridResponseMarketDataLockRequiredForQuery(const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

    void subModuleButtonPressed(const std::shared_ptr<platform::Object>& sender);
    void filterButtonPressed(const std::shared_ptr<platform::Object>& sender);
    void didApplyFilter();
    // Chooses a sub-element as the view chooser's row does.
    void chooseSubElement(const std::shared_ptr<F2QJLayoutElement>& element);

    void setSubElementControls();
    void showActionBarAnimated(bool animated);
    void hideActionBarAnimated(bool animated);
    void updateControls();
    // Static, so the answer depends on the view passed in and not on the controller's current
    // choices.
    static bool hasParameters(const std::shared_ptr<F2QJView>& view);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

private:
    void chooseDefaults(bool withCurrency);
    std::shared_ptr<F2QJView> currentView() const;

    std::shared_ptr<F2QJLayoutElement> m_module;
    std::shared_ptr<F2QJLayoutElement> m_currentElement;
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
    std::shared_ptr<F2QJLink> m_qjLink;
    std::shared_ptr<F2QJPeriod> m_period;
    std::optional<std::string> m_peerGroup;
    std::shared_ptr<F2QJGrowth> m_growth;
    std::string m_currency;
    // The initializer matters: a bool has no default value of its own, whereas the pointers, the
    // optional and the string around it start out empty.
    bool m_currencyIsEditable = false;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2QJRequest> m_currentRequest;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2DataGrid> m_qjGrid;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2ActionBar> m_actionBar;
    std::shared_ptr<F2ActionItem> m_subElementButton;
    std::shared_ptr<F2ActionItem> m_filterButton;
    std::shared_ptr<F2QJFilterTable> m_filterTable;
};
