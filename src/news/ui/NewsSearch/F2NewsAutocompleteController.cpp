/*
 * Passes the typed term to the completion model and, when the model answers, rebuilds the list of
 * section headings and reloads the table. Headings come from that list and suggestion rows from
 * the model, so the model's sections must stay first and in the same order, with added headings
 * behind them. An index past the model's sections therefore means an added heading. `cellForRow`
 * and `didSelect` sort rows into the same kinds and have to be changed together.
 */
#include "src/news/ui/NewsSearch/F2NewsAutocompleteController.h"

#include <cctype>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace {

constexpr const char* kNewsSearchContext = "NSE";

bool isTopicsOrWires(const std::string& heading) { return heading == "TOPICS" || heading == "WIRES"; }

}  // namespace

std::shared_ptr<F2NewsAutocompleteController> F2NewsAutocompleteController::create(const std::string& searchContext) {
    auto controller = std::make_shared<F2NewsAutocompleteController>(searchContext);
    // The model needs a shared pointer to its delegate, which does not exist until construction
    // has finished. A controller made without this function is not connected to its model's
    // answers.
    controller->model_->setDelegate(controller);
    return controller;
}

F2NewsAutocompleteController::F2NewsAutocompleteController(const std::string& searchContext)
    : model_(F2AutoCompleteModel::create()), searchContext_(searchContext) {
    model_->setParsingCheckEnabled(false);
    state_ = searchContext_.empty() ? F2NewsAutocompleteStateTopLevel : F2NewsAutocompleteStateDrillDown;
    model_->setSearchContext(std::string(kNewsSearchContext) + searchContext_);
}

F2NewsAutocompleteController::~F2NewsAutocompleteController() {
    // The model is shared and can outlive the controller, so a request still under way is
    // cancelled with the controller that wanted its answer.
    if (model_) model_->cancelPendingRequest();
}

void F2NewsAutocompleteController::setSearchTerm(const std::string& term) {
    // `searchTerm_` starts out empty, so without `hasTerm_` a first request for the empty term
    // would look unchanged and be skipped.
    if (hasTerm_ && term == searchTerm_) return;
    searchTerm_ = term;
    hasTerm_ = true;
    model_->requestAutoCompleteForText(term);
}

void F2NewsAutocompleteController::reset() {
    // Comes before the model's reset because it may itself start a request for the empty text. The
    // headings are cleared before the reload, which then finds no sections.
    setSearchTerm("");
    model_->reset();
    sections_.clear();
    if (auto table = tableView()) table->reloadData();
}

std::string F2NewsAutocompleteController::capitalized(const std::string& heading) {
    std::string text = heading;
    bool start = true;
    for (char& c : text) {
        // `toupper` and `tolower` are undefined for negative values, which a plain char can hold
        // for bytes above 127.
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(start ? std::toupper(byte) : std::tolower(byte));
        // Only a space starts a new word: "MOST READ" becomes "Most Read", but "A-B" becomes
        // "A-b".
        start = c == ' ';
    }
    return text;
}

std::shared_ptr<F2AutoCompleteRow> F2NewsAutocompleteController::autoCompleteRowForHeader(const std::string& heading) const {
    AutoCompleteRow row;
    row.heading = heading;
    row.keyword = searchTerm_;
    row.runCmd = searchTerm_;
    return F2AutoCompleteRow::create(row);
}

void F2NewsAutocompleteController::autoCompleteModelResponseReady(F2AutoCompleteModel& model) {
    sections_.clear();
    const std::size_t count = model.numberOfSections();
    if (state_ == F2NewsAutocompleteStateDrillDown) {
        // A drill-down list shows one group, so further sections of the answer are left out; an
        // empty answer leaves no sections at all.
        if (count > 0) sections_.push_back(model.titleForSection(0));
    } else {
        for (std::size_t s = 0; s < count; ++s) sections_.push_back(model.titleForSection(s));
        // Missing headings go to the end to keep the earlier indexes aligned with the model. An
        // answer of "KEYWORDS" and "WIRES" gives "KEYWORDS", "WIRES", "TOPICS", where index 2 has
        // no section in the model.
        for (const char* always : {"TOPICS", "WIRES"})
            if (std::find(sections_.begin(), sections_.end(), always) == sections_.end()) sections_.push_back(always);
    }
    if (auto table = tableView()) table->reloadData();
}

std::size_t F2NewsAutocompleteController::modelRows(std::size_t section) const {
    return section < model_->numberOfSections() ? model_->numberOfRowsInSection(section) : 0;
}

bool F2NewsAutocompleteController::hasExtraRow(std::size_t section) const {
    if (section >= sections_.size()) return false;
    // An added heading has no suggestions, so its single row is the exact match. This test must
    // precede the ones below, which concern the model's own sections.
    if (section >= model_->numberOfSections()) return true;
    const auto& heading = sections_[section];
    if (state_ == F2NewsAutocompleteStateTopLevel) return heading != "KEYWORDS";
    return isTopicsOrWires(heading);
}

std::size_t F2NewsAutocompleteController::numberOfSections(platform::ui::TableView&) { return sections_.size(); }

std::size_t F2NewsAutocompleteController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    if (section >= sections_.size()) return 0;
    // At top level, "WIRES" with five suggestions has six rows, "KEYWORDS" with three has three,
    // and an added "TOPICS" has one.
    return modelRows(section) + (hasExtraRow(section) ? 1 : 0);
}

std::optional<std::string> F2NewsAutocompleteController::titleForHeader(platform::ui::TableView&, std::size_t section) {
    if (section >= sections_.size()) return std::nullopt;
    return sections_[section];
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsAutocompleteController::cellForRow(platform::ui::TableView& tableView,
                                                                                     const platform::ui::IndexPath& indexPath) {
    const auto section = indexPath.section();
    const auto row = indexPath.row();
    // Each identifier goes with one cell style, because the style is fixed at creation and a
    // reused cell keeps it.
    const auto make = [&](const char* identifier, platform::ui::TableViewCellStyle style) {
        auto cell = tableView.dequeueReusableCell(identifier);
        if (!cell) cell = F2TableViewCell::create(style, identifier);
        return cell;
    };
    // The extra row means "see more" only at top level and only for a group the model returned. In
    // a drill-down list or under an added heading it is the exact match.
    const bool seeMore = row >= modelRows(section) && section < model_->numberOfSections() && state_ == F2NewsAutocompleteStateTopLevel;
    if (seeMore) {
        auto cell = make(kDrillDownCellIdentifier, platform::ui::TableViewCellStyle::Default);
        cell->textLabel()->setText("See More " + capitalized(section < sections_.size() ? sections_[section] : std::string()));
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    auto cell = make(kCellIdentifier, platform::ui::TableViewCellStyle::Subtitle);
    // Reused cells keep their former state, so the accessory is reset and both texts are written
    // on each pass.
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    if (row < modelRows(section)) {
        const auto item = model_->rowAtPath(section, row);
        cell->textLabel()->setText(item ? item->keyword() : std::string());
        cell->detailTextLabel()->setText(item ? item->userDescription() : std::string());
    } else {
        cell->textLabel()->setText("\"" + searchTerm_ + "\"");
        cell->detailTextLabel()->setText(kExactMatch);
    }
    return cell;
}

void F2NewsAutocompleteController::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    const auto section = indexPath.section();
    const auto row = indexPath.row();
    std::shared_ptr<F2AutoCompleteRow> chosen;
    bool drillDown = false;
    if (section >= sections_.size()) {
        return;
    } else if (section >= model_->numberOfSections()) {
        chosen = autoCompleteRowForHeader(sections_[section]);
    } else if (row < modelRows(section)) {
        chosen = model_->rowAtPath(section, row);
    } else if (state_ == F2NewsAutocompleteStateDrillDown) {
        // The extra row of a drill-down list searches the typed text in the group the controller
        // was opened for.
        chosen = autoCompleteRowForHeader(searchContext_);
    } else {
        // The group's first suggestion stands for the whole group; the flag tells the delegate to
        // open the group and not to apply that suggestion.
        chosen = model_->rowAtPath(section, 0);
        drillDown = true;
    }
    // A null row is not reported, but the table row is still deselected.
    if (auto listener = delegate(); listener && chosen) listener->autocompleteControllerDidSelectRow(*this, chosen, drillDown);
    tableView.deselectRow(indexPath, true);
}

F2NewsAutocompleteViewController::F2NewsAutocompleteViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<F2NewsAutocompleteController> controller)
    : F2ViewController(userContext), controller_(std::move(controller)) {}

F2NewsAutocompleteViewController::~F2NewsAutocompleteViewController() {
    // The table can be held elsewhere through `tableView()`, so it is detached from the controller
    // here. It is null if the view was never loaded.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void F2NewsAutocompleteViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    tableView_ = F2TableView::create(view()->bounds(), platform::ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    tableView_->setDataSource(controller_);
    tableView_->setDelegate(controller_);
    // The controller keeps the table weakly and reloads it when an answer arrives; without this
    // call new suggestions would not appear.
    if (controller_) controller_->setTableView(tableView_);
    view()->addSubview(tableView_);
}
