#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Screen.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/salesstats/API/F2ZI21Request.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"
#include "src/theme/F2Stepper/F2StepperDelegate.h"

namespace platform::ui {
class Label;
}
class F2BarButtonItemNavigator;
class F2GridViewCell;
class F2SegmentedControl;
class F2SettingsStore;
class F2Stepper;
class F2ZI21GridView;
struct F2ZI21TableData;

// The base of the three sales-statistics screens (areas, the teams of an area, the orders of a
// team): the week/month control, the period stepper, the net-total line, the grid with its header
// and totals rows, the request cycle and the error alert. A subclass says which level it asks
// for, which columns it shows and what a tap on a row does. Only the reply to the request last
// sent is shown. Main thread only.
class F2ZI21ViewController : public F2ViewController,
                             public F2ZI21RequestDelegate,
                             public F2GridViewDataSource,
                             public F2GridViewDelegate,
                             public F2SegmentedNavigatorDelegate,
                             public F2StepperDelegate {
public:
    static constexpr double kMaxColumnWidth = 150;
    static constexpr double kColumnWidthFactor = 1.275;
    static constexpr double kRowHeightFactor = 1.2;
    static constexpr const char* kPeriodKey = "Period";
    static constexpr const char* kApplyCancelsKey = "ApplyCancels";

    ~F2ZI21ViewController() override;

    // --- What the subclasses decide.
    virtual std::shared_ptr<F2ZI21Request> doRequestData(std::weak_ptr<F2ZI21RequestDelegate> delegate) = 0;
    virtual std::vector<std::string> getColumns(bool summary, const std::string& dateType) const = 0;
    virtual void onCellClick(F2GridViewCell& cell) = 0;
    // The pad: always; the phone: only in portrait.
    virtual bool canDrill() const;
    virtual bool getNavBarEnabled() const { return false; }
    virtual void updateNavButtons() {}
    virtual void up() {}
    virtual void down() {}
    // "Total: <NetCount or NA>" and " (Cancels Applied)" when they are.
    virtual std::string getInfoLabel() const;
    // Back to the current period.
    virtual void reset();

    // --- The period.
    // "Period" when the store has it, else "MONTH".
    std::string getDateType() const;
    bool getApplyCancelsSetting() const;
    // Now plus the offset in weeks or months (the device's calendar).
    platform::Date getStartDate() const;
    std::int32_t dateOffset() const { return m_dateOffset; }
    void left();
    void right();
    void selectPeriodSegment(std::uint32_t segment);
    void returnToNowButtonPressed();
    void updateStepperButtons();
    bool isRightStepEnabled() const { return m_dateOffset < 0; }

    // Sends the level's request (the one reply that will be shown).
    void requestData();

    // --- Replies.
    void response(const std::shared_ptr<F2TransactionResponse>& response, const std::shared_ptr<F2ZI21TableData>& tableData) override;
    void error(std::int32_t code, const std::string& message) override;

    // --- The grid.
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    std::optional<std::string> textForHeaderColumn(std::size_t headerColumn, std::size_t headerRow) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }

    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override;
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override;
    void didTapLeft(F2Stepper& stepper) override;
    void didTapRight(F2Stepper& stepper) override;

    // --- Columns.
    static const std::map<std::string, std::string>& compactColumnNames();
    static const std::map<std::string, std::string>& detailColumnNames();
    // The column's title by the map the table's `summary` selects (the key when it has none).
    std::string columnTitle(const std::string& key) const;
    static bool isLeftAligned(const std::string& key);
    // "MMM dd yyyy" in UTC.
    static std::string formatUtcDay(platform::Date date);
    // The cell text of a grid position of `table` (header row 0, data rows, totals last).
    static std::string textForCell(const F2ZI21TableData& table, std::size_t row, std::size_t column, bool summaryTitles);
    // Every column's width: 1.275 times its widest cell over all rows (each cell's text measured
    // in its font), at most 150 points.
    static std::vector<double> columnWidths(const F2ZI21TableData& table);

    // --- What tests and subclasses look at.
    const std::shared_ptr<F2ZI21TableData>& tableData() const { return m_tableData; }
    const std::shared_ptr<F2ZI21Request>& outstandingRequest() const { return m_request; }
    const std::shared_ptr<F2ZI21GridView>& gridView() const { return m_regionGrid; }
    const std::shared_ptr<F2Stepper>& stepper() const { return m_stepper; }
    const std::shared_ptr<F2SegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::shared_ptr<platform::ui::Label>& netTotalLabel() const { return m_netTotalLabel; }
    const std::shared_ptr<F2BarButtonItemNavigator>& navigator() const { return m_navigator; }
    std::shared_ptr<platform::ui::Label> periodLabel() const;
    const std::shared_ptr<F2SettingsStore>& settingsStore() const { return m_settingsStore; }
    // A phone held in landscape.
    static bool isPhoneLandscape(platform::ui::InterfaceOrientation orientation);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void transportRunningStateDidStart() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    F2ZI21ViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2SettingsStore> settingsStore, std::int32_t offset);
    // The second half of creation (needs the shared pointer): the toolbar's return-to-now item.
    void setUp();
    void setupViews();
    void setupFrames(platform::ui::InterfaceOrientation orientation);
    void pushOnDetail(const std::shared_ptr<F2ZI21ViewController>& screen);
    void setDateOffset(std::int32_t offset) { m_dateOffset = offset; }
    // The row behind a tapped cell (none for the header and the totals).
    const std::map<std::string, std::string>* rowForCell(const F2GridViewCell& cell) const;

private:

    std::shared_ptr<F2SettingsStore> m_settingsStore;
    std::shared_ptr<F2BarButtonItemNavigator> m_navigator;
    std::shared_ptr<platform::ui::Label> m_netTotalLabel;
    std::shared_ptr<F2SegmentedControl> m_segmentedControl;
    std::shared_ptr<F2Stepper> m_stepper;
    std::shared_ptr<F2ZI21Request> m_request;
    std::shared_ptr<F2ZI21GridView> m_regionGrid;
    std::shared_ptr<F2ZI21TableData> m_tableData;
    std::int32_t m_dateOffset = 0;
    std::vector<double> m_columnWidths;
};
