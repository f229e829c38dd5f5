#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/uihelpers/OvenView/F2OvenViewDelegate.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2GridSortViewController;
class F2GridView;
class F2IMAPNode;
class F2OvenPieView;
class F2Segue;
class F2TableGrid;
class F2TableGridHeaderView;
class F2TableGridIMAPRow;
class F2TableGridSection;
class IMAPRequest;
class QuoteSecurityModel;
namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui

// The index market map of one index: a grid ("NAME", "LAST", "CHG(%)": a totals row, then the
// sectors, or the children of the level shown) and in the same place a heat map of sectors,
// groups and members. It asks for the map (one request at a time; a stored reply first, then the
// live one), builds a new node tree for each reply, refreshes every 30 s while shown and opens a
// member's quote when tapped. The base of the phone and pad screens and the pad quote's
// "SECTORS" panel; `controllerWithSecurity` picks phone or pad. Main thread only.
class F2IMAP2ViewController : public F2ViewController,
                              public F2OvenPieViewDelegate,
                              public F2GridViewDataSource,
                              public F2GridViewDelegate,
                              public F2GridSortViewControllerDelegate {
public:
    static constexpr std::size_t kF2IMAPColIndexName = 0;
    static constexpr std::size_t kF2IMAPColIndexLast = 1;
    static constexpr std::size_t kF2IMAPColIndexChangePc = 2;
    static constexpr const char* kErrorText = "Error Loading Data";
    static constexpr const char* kTotalsText = "TOTALS";
    static constexpr double kNameCapPad = 320;
    static constexpr double kNameCapPhone = 160;

    static std::shared_ptr<F2IMAP2ViewController> controllerWithSecurity(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                         const std::shared_ptr<F2UserContext>& userContext);
    // The map of a ticker in the security app: the index's quote underneath, then the map.
    static std::shared_ptr<F2Segue> segueWithTicker(const std::string& ticker);
    // Pushed on the stack shown, hiding the master view, with no quote underneath.
    static std::shared_ptr<F2Segue> softLandSegueWithTicker(const std::string& ticker);

    F2IMAP2ViewController(const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext);
    ~F2IMAP2ViewController() override;

    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    bool overridesRefresh() const override { return true; }
    void refresh(bool force) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void onTransResponse(const std::shared_ptr<CocoaTransactionResult>& result);

    virtual void reloadDataWithNode(const std::shared_ptr<F2IMAPNode>& node, bool flash);
    virtual void reloadGridWithTable(const std::shared_ptr<F2TableGrid>& table, bool flash);
    virtual void setColumnWidths(F2TableGrid& table);
    virtual void toggleContent();
    virtual void showHideIndicators();
    virtual void showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric);
    std::string titeForRow(const F2TableGridIMAPRow& row, std::size_t column) const;
    double doubleForRow(const F2TableGridIMAPRow& row, std::size_t column) const;
    const platform::Value& pieData() const { return m_pieData; }
    void setPieData(const platform::Value& data);

    // F2GridViewDataSource.
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    std::optional<std::size_t> numberOfHeaderRows() override { return 1; }
    std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t headerRow) override;
    std::optional<double> widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t headerRow) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) override;
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;

    // F2OvenPieViewDelegate.
    void ovenViewLoaded(F2OvenView& view) override;
    void ovenViewDidTapNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool isLeaf) override;

    // F2GridSortViewControllerDelegate.
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void sortOptionsViewControllerDidCancel(F2GridSortViewController& screen) override;

    const std::shared_ptr<QuoteSecurityModel>& securityModel() const { return m_securityModel; }
    const std::shared_ptr<F2IMAPNode>& rootNode() const { return m_rootNode; }
    const std::shared_ptr<F2IMAPNode>& currentNode() const { return m_currentNode; }
    const std::shared_ptr<F2TableGrid>& table() const { return m_table; }
    const std::shared_ptr<F2GridView>& gridView() const { return m_gridView; }
    const std::shared_ptr<F2OvenPieView>& pieView() const { return m_pieView; }
    const std::shared_ptr<platform::ui::Label>& errorLabel() const { return m_errorLabel; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    bool requestInFlight() const { return m_request != nullptr; }
    const GridSortOptions& sortOptions() const { return m_sortOptions; }
    // The texts of the two value columns ("#.00"; the change signed: +.50, -1.25).
    static std::string lastText(double value);
    static std::string changeText(double value);

protected:
    // The node the table shows after a reply builds a new tree: the root here.
    virtual std::shared_ptr<F2IMAPNode> levelInNewTree(const std::shared_ptr<F2IMAPNode>& root) { return root; }
    // The segue of a member's security, none when no app takes it.
    bool openMember(const std::string& nodeId, bool animated);
    // The table of a node: its own row, then its children (sorted).
    virtual void addRowsForNode(const std::shared_ptr<F2IMAPNode>& node, F2TableGridSection& section);
    bool isPad() const;
    // A transition of the whole view (the grid and heat map swapped, a level pushed in or out).
    void playTransition(const char* type, const char* subtype, double duration);
    double nameCap() const;

    std::shared_ptr<CocoaTransactionCallback> m_transactionCallback;
    std::shared_ptr<IMAPRequest> m_request;
    std::shared_ptr<QuoteSecurityModel> m_securityModel;
    std::shared_ptr<F2IMAPNode> m_rootNode;
    std::shared_ptr<F2IMAPNode> m_currentNode;
    std::shared_ptr<F2TableGrid> m_table;
    std::optional<platform::ui::IndexPath> m_selectedPath;
    platform::Value m_pieData;
    std::shared_ptr<F2OvenPieView> m_pieView;
    std::shared_ptr<F2GridView> m_gridView;
    std::shared_ptr<F2TableGridHeaderView> m_gridHeader;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<platform::ui::Label> m_errorLabel;
    std::shared_ptr<F2GridSortViewController> m_sortViewController;
    GridSortOptions m_sortOptions;
    std::optional<std::string> m_lastError;
    // A request never answered does not block the screen for ever.
    static constexpr double kRequestTimeout = 60;
    double m_requestStarted = 0;
    double m_columnsLaidOutForWidth = -1;  // the grid width the columns were padded to
};
