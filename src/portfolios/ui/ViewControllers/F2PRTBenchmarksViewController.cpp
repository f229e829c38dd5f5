/*
 * Shows the benchmark catalogue as a table and writes the user's choice to the selected-benchmark
 * model. The catalogue model is observed from creation to destruction; a request starts on each
 * appearance, and a change notice leads to a table reload on the main run loop. Table section 0 is
 * the fixed default row, so catalogue source n sits in section n + 1, and every lookup goes
 * through that shift. The check marks are not stored here but worked out from the
 * selected-benchmark model each time a cell is built.
 */
#include "src/portfolios/ui/ViewControllers/F2PRTBenchmarksViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/dataservices/Pramble/PrambleFullCore.h"
#include "src/dataservices/Pramble/PramblePair.h"
#include "src/portfolios/Model/F2PRTBenchmarksModel.h"
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModel.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace ui = platform::ui;

// Use this rather than the constructor: observing needs a shared pointer to the screen, which
// isn't available while the constructor runs. Without a catalogue model the screen still works,
// with just the default section.
std::shared_ptr<F2PRTBenchmarksViewController> F2PRTBenchmarksViewController::create(
    std::shared_ptr<F2PRTBenchmarksModel> benchmarksModel, std::shared_ptr<F2PRTSelectedBenchmarkModel> selectedBenchmarkModel,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2PRTBenchmarksViewController>(std::move(benchmarksModel), std::move(selectedBenchmarkModel), userContext);
    if (screen->m_benchmarksModel) {
        screen->m_benchmarksModel->addObserver(screen);
        screen->m_observing = true;
    }
    return screen;
}

F2PRTBenchmarksViewController::F2PRTBenchmarksViewController(std::shared_ptr<F2PRTBenchmarksModel> benchmarksModel,
                                                             std::shared_ptr<F2PRTSelectedBenchmarkModel> selectedBenchmarkModel,
                                                             const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_benchmarksModel(std::move(benchmarksModel)), m_selectedBenchmarkModel(std::move(selectedBenchmarkModel)) {
    setTitle(kTitle);
    m_checkedImage = ui::Image::named("global_checkbox_filled.png");
    m_uncheckedImage = ui::Image::named("global_checkbox.png");
}

// Removal goes by raw pointer because no shared pointer to the screen can be obtained during
// destruction. The table may be held elsewhere and outlive the screen, so its links back are
// cleared as well.
F2PRTBenchmarksViewController::~F2PRTBenchmarksViewController() {
    // m_observing is set only by create, so a screen built directly through the constructor
    // doesn't remove an observer it never added.
    if (m_observing && m_benchmarksModel) m_benchmarksModel->removeObserver(this);
    if (m_benchmarksView) {
        m_benchmarksView->setDelegate({});
        m_benchmarksView->setDataSource({});
    }
}

// Upper-casing serves the lookup alone: "Alpha Benchmark" becomes "BENCHMARK", while a name
// without an override comes back in its own casing.
std::string F2PRTBenchmarksViewController::sectionTitleForSourceName(const std::string& name) {
    static const std::map<std::string, std::string> kBenchmarkSectionNameOverrides{{"ALPHA BENCHMARK", "BENCHMARK"}};
    std::string upper = name;
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto found = kBenchmarkSectionNameOverrides.find(upper);
    return found == kBenchmarkSectionNameOverrides.end() ? name : found->second;
}

void F2PRTBenchmarksViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_benchmarksView = F2TableView::create(view()->frame(), ui::TableViewStyle::Grouped);
    m_benchmarksView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_benchmarksView->setRowHeight(kRowHeight);
    m_benchmarksView->setAllowsSelectionDuringEditing(true);
    m_benchmarksView->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
    // The casts choose which base of the screen the table sees, since it implements both
    // interfaces. sharedAs needs the screen to be owned by a shared pointer already.
    m_benchmarksView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2PRTBenchmarksViewController>()));
    m_benchmarksView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2PRTBenchmarksViewController>()));
    view()->addSubview(m_benchmarksView);
}

void F2PRTBenchmarksViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_benchmarksModel) m_benchmarksModel->startRequest();
}

// Data can arrive before viewDidLoad has made the table. Skipping the reload then loses nothing,
// as the table reads the models when it first loads.
void F2PRTBenchmarksViewController::update() {
    if (m_benchmarksView) m_benchmarksView->reloadData();
}

void F2PRTBenchmarksViewController::didSelectDefault() {
    if (m_selectedBenchmarkModel) m_selectedBenchmarkModel->clearSelectedBenchmark();
}

void F2PRTBenchmarksViewController::didChangeSelectedCode(const std::string& code, const std::string& name) {
    if (m_selectedBenchmarkModel) m_selectedBenchmarkModel->setSelectedBenchmark(code, name);
}

// The reload is queued on the main run loop instead of run inside the model's notification. The
// weak pointer keeps a queued reload from extending the screen's life: if the screen has gone by
// then, nothing happens. The arguments are ignored because the table reads the model afresh.
void F2PRTBenchmarksViewController::benchmarksModelDataHasChanged(F2PRTBenchmarksModel&, PrambleFullCore&) {
    std::weak_ptr<F2PRTBenchmarksViewController> weak = sharedAs<F2PRTBenchmarksViewController>();
    platform::RunLoop::main().perform([weak] {
        if (auto self = weak.lock()) self->update();
    });
}

// Gives nullopt for the default section, a missing model or a section past the sources. With 3
// sources, sections 1 to 3 map to sources 0 to 2 and section 4 gives nullopt.
std::optional<std::vector<PramblePair>> F2PRTBenchmarksViewController::benchmarksOfSection(std::size_t section) const {
    if (section == 0 || !m_benchmarksModel) return std::nullopt;
    // The sources are fetched on each call and checked against the section, so an index from
    // before a catalogue change can't run past the end.
    const auto sources = m_benchmarksModel->sources();
    if (section > sources.size()) return std::nullopt;
    return m_benchmarksModel->prambleCore()->headersForSource(sources[section - 1].code());
}

std::size_t F2PRTBenchmarksViewController::numberOfSections(ui::TableView&) {
    // The extra one is the default section, so 2 sources make 3 sections and an empty catalogue
    // still shows 1.
    return (m_benchmarksModel ? m_benchmarksModel->sources().size() : 0) + 1;
}

std::optional<std::string> F2PRTBenchmarksViewController::titleForHeader(ui::TableView&, std::size_t section) {
    if (section == 0) return std::string(kDefaultSectionTitle);
    const auto sources = m_benchmarksModel ? m_benchmarksModel->sources() : std::vector<PramblePair>{};
    if (section > sources.size()) return std::nullopt;
    return sectionTitleForSourceName(sources[section - 1].name());
}

std::size_t F2PRTBenchmarksViewController::numberOfRows(ui::TableView&, std::size_t section) {
    if (section == 0) return 1;
    const auto benchmarks = benchmarksOfSection(section);
    return benchmarks ? benchmarks->size() : 0;
}

std::shared_ptr<ui::TableViewCell> F2PRTBenchmarksViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    // A reused cell still carries its former row's text and check mark. Both are cleared first
    // because the early return below, for a row that is no longer in the catalogue, hands the cell
    // back as it is.
    cell->textLabel()->setText("");
    if (auto image = cell->imageView()) image->setImage(nullptr);
    const auto& selected = m_selectedBenchmarkModel;
    if (indexPath.section() == 0 && indexPath.row() == 0) {
        const auto name = selected ? selected->defaultBenchmarkName() : std::nullopt;
        // The placeholder covers both a missing selection model and a portfolio without a default
        // benchmark.
        cell->textLabel()->setText(name.value_or(kNoDefaultBenchmarkDescription));
        if (auto image = cell->imageView()) image->setImage(selected && selected->isDefaultSelected() ? m_checkedImage : m_uncheckedImage);
        return cell;
    }
    const auto benchmarks = benchmarksOfSection(indexPath.section());
    if (!benchmarks || indexPath.row() >= benchmarks->size()) return cell;
    const auto& benchmark = (*benchmarks)[indexPath.row()];
    cell->textLabel()->setText(benchmark.name());
    // Matching is by code, not by position, so a benchmark listed under two sources is checked in
    // both. The default test comes first so that a catalogue row isn't checked while the default
    // is the choice.
    const bool checked = selected && !selected->isDefaultSelected() && selected->selectedBenchmarkLid() == benchmark.code();
    if (auto image = cell->imageView()) image->setImage(checked ? m_checkedImage : m_uncheckedImage);
    return cell;
}

// The choice is made here, before the table marks the row as selected. A path outside the
// catalogue changes nothing, and the path is returned in every case so that the selection goes on
// to didSelect.
std::optional<ui::IndexPath> F2PRTBenchmarksViewController::willSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 0 && indexPath.row() == 0) {
        didSelectDefault();
    } else if (const auto benchmarks = benchmarksOfSection(indexPath.section()); benchmarks && indexPath.row() < benchmarks->size()) {
        const auto& benchmark = (*benchmarks)[indexPath.row()];
        didChangeSelectedCode(benchmark.code(), benchmark.name());
    }
    // Reloads all rows, since both the old and the new choice need their check marks redrawn.
    update();
    return indexPath;
}

// Removes the highlight only; the check mark, not the table's selection, shows the current
// benchmark.
void F2PRTBenchmarksViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
}
