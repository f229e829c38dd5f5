/*
 * Declares the screen on which a portfolio's benchmark is chosen. The screen is at once the
 * observer of the catalogue model and the data source and delegate of its own table, so model
 * changes and taps both end in update, which reloads the table. It shares the selected-benchmark
 * model with whoever created it, and a choice is passed on by writing to that model.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "src/portfolios/Model/F2PRTBenchmarksModelObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2PRTBenchmarksModel;
class F2PRTSelectedBenchmarkModel;
class F2TableView;
class PramblePair;

namespace platform::ui {
class Image;
}

// Told nothing: kept for the owner of the benchmarks screen.
class F2PRTBenchmarksViewControllerDelegate {
public:
    virtual ~F2PRTBenchmarksViewControllerDelegate() = default;
};

// "Benchmarks": a grouped table with the "Default" section (the portfolio's own benchmark, or "No
// Benchmark") and one section per source of the catalogue, a check on the current choice, a tap
// to choose. The catalogue is asked for again each time the screen is about to show.
class F2PRTBenchmarksViewController : public F2ViewController,
                                      public F2PRTBenchmarksModelObserver,
                                      public platform::ui::TableViewDataSource,
                                      public F2TableViewDelegate {
public:
    static constexpr const char* kTitle = "Benchmarks";
    static constexpr const char* kDefaultSectionTitle = "Default";
    static constexpr const char* kNoDefaultBenchmarkDescription = "No Benchmark";
    // Used both to ask for a reusable cell and to create a new one; the two must agree or cells
    // are never reused.
    static constexpr const char* kCellIdentifier = "BenchmarkCell";
    static constexpr double kRowHeight = 40;

    // Makes the screen and starts observing the catalogue model. Either model may be null: a null
    // selection model leaves every box unchecked and makes taps change nothing.
    static std::shared_ptr<F2PRTBenchmarksViewController> create(std::shared_ptr<F2PRTBenchmarksModel> benchmarksModel,
                                                                 std::shared_ptr<F2PRTSelectedBenchmarkModel> selectedBenchmarkModel,
                                                                 const std::shared_ptr<F2UserContext>& userContext);
    F2PRTBenchmarksViewController(std::shared_ptr<F2PRTBenchmarksModel> benchmarksModel,
                                  std::shared_ptr<F2PRTSelectedBenchmarkModel> selectedBenchmarkModel,
                                  const std::shared_ptr<F2UserContext>& userContext);
    ~F2PRTBenchmarksViewController() override;

    // The header shown for a source name (upper-cased overrides: "ALPHA BENCHMARK" → "BENCHMARK").
    static std::string sectionTitleForSourceName(const std::string& name);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Reloads the table from the current state of the models; does nothing until the view has
    // loaded. Call it on the main thread, as it touches the view.
    void update();
    // Clears the stored choice rather than storing the default's code, so the default row is
    // chosen by the absence of a selection.
    void didSelectDefault();
    // Takes the benchmark's code, by which the checked row is later recognised, and its display
    // name. It doesn't reload the table; willSelect does that afterwards.
    void didChangeSelectedCode(const std::string& code, const std::string& name);
    void benchmarksModelDataHasChanged(F2PRTBenchmarksModel& model, PrambleFullCore& data) override;
    void setDelegate(std::weak_ptr<F2PRTBenchmarksViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    // Null until viewDidLoad has run.
    const std::shared_ptr<F2TableView>& benchmarksView() const { return m_benchmarksView; }

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // The bounds check for catalogue sections, shared by the row count, the cells and taps. An
    // absent list means there is no such source, an empty one a source without benchmarks; both
    // show as 0 rows.
    std::optional<std::vector<PramblePair>> benchmarksOfSection(std::size_t section) const;

    std::shared_ptr<F2PRTBenchmarksModel> m_benchmarksModel;
    // The single record of the current choice; the screen keeps no copy, so a reload is enough to
    // show a change made elsewhere.
    std::shared_ptr<F2PRTSelectedBenchmarkModel> m_selectedBenchmarkModel;
    std::shared_ptr<F2TableView> m_benchmarksView;
    // Loaded once in the constructor and shared by all cells.
    std::shared_ptr<platform::ui::Image> m_checkedImage, m_uncheckedImage;
    std::weak_ptr<F2PRTBenchmarksViewControllerDelegate> m_delegate;
    // True once create has registered the screen with the catalogue model; tells the destructor
    // whether to unregister.
    bool m_observing = false;
};
