/*
 * Builds the rows of a filter over one view and turns the choices back into its own fields.
 * setupFilterOptions reads the view and the current choices and adds a section for each kind that
 * has options. Tapping an option row pushes a list made by viewControllerForFilterItems; a choice
 * there pops the list, updates the field and runs setupFilterOptions again, so one choice can
 * change what the other rows offer. The callbacks hold the table weakly, because the table owns
 * the rows that own them. The table must be held by a shared_ptr before its sections are built.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJFilterTable.h"

#include <charconv>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableViewCells/F2TableViewCellInput.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

// Gives 0 also when no item has the id, so the row then shows the first option and its list checks
// it. That is why callers return early on an empty item list.
std::size_t positionOf(const F2QJFilterTable::Items& items, const std::string& id) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].at("id") == id) return i;
    return 0;
}

}  // namespace

// Offered when the currency is editable. The order is the order on screen, and the first entry is
// what positionOf falls back to.
const std::vector<std::string>& F2QJFilterTable::currencies() {
    static const std::vector<std::string> kCurrencies{"LCL", "AUS", "CAD", "CHF", "DKK", "EUR", "GBP", "NOK", "SEK", "USD", "JPY"};
    return kCurrencies;
}

// The fields are filled before setupFilterOptions, which reads all of them, and the object comes
// from make_shared because building the sections calls shared_from_this. The period and the growth
// go through their setters, which copy them, so edits here do not reach the caller's objects.
std::shared_ptr<F2QJFilterTable> F2QJFilterTable::initWithView(std::shared_ptr<F2QJView> view, const std::shared_ptr<F2QJPeriod>& period,
                                                               PeerGroup peerGroup, const std::shared_ptr<F2QJGrowth>& growth,
                                                               std::optional<std::string> currency, bool currencyIsEditable) {
    auto table = std::make_shared<F2QJFilterTable>();
    table->m_view = std::move(view);
    table->setPeriod(period);
    table->m_peerGroup = std::move(peerGroup);
    table->setGrowth(growth);
    table->m_currency = currency.value_or("");
    table->m_currencyIsEditable = currencyIsEditable;
    table->setupFilterOptions();
    return table;
}

F2QJFilterTable::F2QJFilterTable() : F2Table(std::string(kTitle)) {}
F2QJFilterTable::~F2QJFilterTable() = default;

void F2QJFilterTable::setPeriod(const std::shared_ptr<F2QJPeriod>& period) { m_period = period ? period->copy() : nullptr; }

void F2QJFilterTable::setGrowth(const std::shared_ptr<F2QJGrowth>& growth) { m_growth = growth ? growth->copy() : nullptr; }

// Rebuilds from nothing, so it may be called again after any change. Without a view the table
// stays empty. A real-time view gets no Period and no Growth section, but can still have Peers and
// Currency.
void F2QJFilterTable::setupFilterOptions() {
    removeAllSections();
    if (!m_view) return;
    const bool realTime = m_view->isRealTime();
    // The lookups cross over: the periods are those of the chosen peer group, while the peers
    // below are those of the chosen period.
    const auto* periods = m_view->periodsForPeerGroup(m_peerGroup);
    if (periods && !periods->empty() && !realTime) addPeriods(*periods);
    if (m_period) {
        const auto* peers = m_view->peerGroupsForPeriod(*m_period);
        if (peers && !peers->empty()) {
            std::weak_ptr<F2QJFilterTable> weak = std::static_pointer_cast<F2QJFilterTable>(shared_from_this());
            // A table made without a peer group takes the chosen one.
            addStringArray(*peers, m_peerGroup.value_or(""), "Peers", [weak](const std::string& value) {
                if (auto self = weak.lock()) self->m_peerGroup = value;
            });
        }
    }
    if (m_growth && !m_growth->possibleValues().empty() && !realTime) addItems(growthOptions(), m_growth->growthId(), "Growth");
    std::weak_ptr<F2QJFilterTable> weak = std::static_pointer_cast<F2QJFilterTable>(shared_from_this());
    // A fixed currency becomes a list of one. If it is also empty, addStringArray drops the value
    // and adds no Currency section.
    addStringArray(m_currencyIsEditable ? currencies() : std::vector<std::string>{m_currency}, m_currency, "Currency",
                   [weak](const std::string& value) {
                       if (auto self = weak.lock()) self->m_currency = value;
                   });
    if (const auto table = tableView()) table->reloadData();
}

// Takes the ids in their given order and skips those without a name. If that does not cover every
// value, the partial list is thrown away: with values a, b, c and the order c, a, two options are
// not three, so all three come in the map's order. Needs m_growth to be set.
std::vector<std::pair<std::string, std::string>> F2QJFilterTable::growthOptions() const {
    std::vector<std::pair<std::string, std::string>> options;
    const auto& values = m_growth->possibleValues();
    for (const auto& id : m_growth->possibleValueIds()) {
        if (const auto found = values.find(id); found != values.end()) options.emplace_back(id, found->second);
    }
    // Values set without an order follow the map's.
    if (options.size() != values.size()) {
        options.clear();
        for (const auto& entry : values) options.emplace_back(entry.first, entry.second);
    }
    return options;
}

// The whole text must be a number: from_chars stops at the "a" of "12a", so end is not the end of
// the text, and it accepts neither a leading space nor a plus sign. A number too large for 64 bits
// comes back as an error. With a maximum of 10, "10" is stored and "11" is refused.
bool F2QJFilterTable::acceptPeriodCount(const std::string& text) {
    if (!m_period || text.empty()) return false;
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (count <= 0) return false;
    if (m_period->maxPeriodCount() && count > *m_period->maxPeriodCount()) return false;
    m_period->setPeriodCount(count);
    return true;
}

void F2QJFilterTable::addPeriods(const std::vector<std::shared_ptr<F2QJPeriod>>& periods) {
    Items items;
    std::size_t current = 0;
    for (const auto& period : periods) {
        if (!period || period->periodTitle().empty()) continue;
        // The index counts the items kept, not the periods seen, so it must be taken before the
        // push. With a null period, then A, then B as the current one, items holds just A when B
        // is reached and current becomes 1.
        if (m_period && period->isEqual(*m_period)) current = items.size();
        items.push_back({{"title", period->periodTitle()}, {"id", period->periodType()}});
    }
    if (items.empty()) return;
    auto section = F2TableSection::sectionWithTitle(std::string("Period"));

    auto input = F2TableViewCellInput::inputCell();
    input->textLabel()->setText(kNumberOfPeriodsTitle);
    input->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    input->inputValidation = "%d";
    const auto countText = [](const std::shared_ptr<F2QJPeriod>& period) {
        return period && period->periodCount() ? std::to_string(*period->periodCount()) : std::string();
    };
    input->textField()->setText(countText(m_period));
    std::weak_ptr<F2QJFilterTable> weak = std::static_pointer_cast<F2QJFilterTable>(shared_from_this());
    std::weak_ptr<F2TableViewCellInput> weakInput = input;
    // Empty text is let through without storing anything, so the field can be cleared while a new
    // number is typed. Refused text is overwritten with the stored count: after 5, typing "0" puts
    // "5" back. The cell is held weakly because it owns this callback.
    input->onChange = [weak, weakInput, countText](const std::string& text) {
        auto self = weak.lock();
        if (!self || text.empty()) return;
        if (self->acceptPeriodCount(text)) return;
        if (auto cell = weakInput.lock()) cell->textField()->setText(countText(self->m_period));
    };
    section->addRow(F2TableRow::rowWithTitle(std::string(kNumberOfPeriodsTitle), input));

    section->addRow(rowForFilterItems(items, "Period", current, [weak](const std::string& type) {
        auto self = weak.lock();
        if (!self || !self->m_view) return;
        // The typed count belongs to the user, not to the period type, so it is read before
        // m_period is replaced and put on the new copy. If the view has no period of that type for
        // the peer group, the old period stays.
        const auto kept = self->m_period ? self->m_period->periodCount() : std::nullopt;
        if (auto chosen = self->m_view->periodForPeriodType(type, self->m_peerGroup)) {
            self->m_period = chosen->copy();
            self->m_period->setPeriodCount(kept);
        }
        self->setupFilterOptions();
    }));
    addSection(section);
}

// Empty strings are left out, and with nothing left no section is added. update runs before the
// rebuild, because the new sections are built from the value it stores.
void F2QJFilterTable::addStringArray(const std::vector<std::string>& values, const std::string& currentValue, const std::string& title,
                                     std::function<void(const std::string&)> update) {
    Items items;
    for (const auto& value : values)
        if (!value.empty()) items.push_back({{"title", value}, {"id", value}});
    if (items.empty()) return;
    std::weak_ptr<F2QJFilterTable> weak = std::static_pointer_cast<F2QJFilterTable>(shared_from_this());
    auto section = F2TableSection::sectionWithTitle(title);
    section->addRow(rowForFilterItems(items, title, positionOf(items, currentValue), [weak, update](const std::string& id) {
        update(id);
        if (auto self = weak.lock()) self->setupFilterOptions();
    }));
    addSection(section);
}

// Like addStringArray, but the id and the shown name differ, and the choice is written to the
// table's own copy of the growth.
void F2QJFilterTable::addItems(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& currentKey,
                               const std::string& title) {
    Items items;
    for (const auto& [id, name] : entries) items.push_back({{"title", name}, {"id", id}});
    if (items.empty()) return;
    std::weak_ptr<F2QJFilterTable> weak = std::static_pointer_cast<F2QJFilterTable>(shared_from_this());
    auto section = F2TableSection::sectionWithTitle(title);
    section->addRow(rowForFilterItems(items, title, positionOf(items, currentKey), [weak](const std::string& id) {
        auto self = weak.lock();
        if (!self) return;
        if (self->m_growth) self->m_growth->setGrowthId(id);
        self->setupFilterOptions();
    }));
    addSection(section);
}

namespace {

// Compares cells by address, so it tells whether this very cell is in use by a row already added.
bool holdsCell(const F2Table& table, const std::shared_ptr<F2SettingTableViewCell>& cell) {
    for (const auto& section : table.sections()) {
        if (!section) continue;
        for (const auto& row : section->rows()) {
            if (row && row->cell() == cell) return true;
        }
    }
    return false;
}

}  // namespace

// Reuses a spare cell from the table's pool if there is one of the right kind, and otherwise makes
// a new one. The row shows the title on the left and the current option as its detail text.
std::shared_ptr<F2TableRow> F2QJFilterTable::rowForFilterItems(const Items& items, const std::string& title, std::size_t currentValue,
                                                                SelectBlock selectBlock) {
    std::shared_ptr<F2SettingTableViewCell> cell;
    if (const auto table = tableView()) cell = std::dynamic_pointer_cast<F2SettingTableViewCell>(table->dequeueReusableCell(kSubFilterCellIdentifier));
    // The table reloads as each rebuilt section is added, which puts the cells of the sections
    // already added back into its pool; a cell still held by one of our rows is no spare, and
    // sharing it would leave that row blank.
    if (cell && holdsCell(*this, cell)) cell = nullptr;
    if (!cell) cell = F2SettingTableViewCell::create(ui::TableViewCellStyle::Value1, kSubFilterCellIdentifier);
    cell->textLabel()->setText(title);
    if (currentValue < items.size()) cell->detailTextLabel()->setText(items[currentValue].at("title"));
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) cell->detailTextLabel()->setFont(*font);
    cell->detailTextLabel()->setTextColor(UIColorF2Theme::F2amber());
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    auto row = F2TableRow::rowWithTitle(title, cell);
    std::weak_ptr<F2QJFilterTable> weak = std::static_pointer_cast<F2QJFilterTable>(shared_from_this());
    // The items and the block are captured by value, so the list opened later shows the options as
    // they were when the row was built. Without a navigation controller above the table's screen
    // the tap does nothing.
    row->didSelect = [weak, items, title, currentValue, selectBlock](F2TableRow&) {
        auto self = weak.lock();
        if (!self) return;
        const auto shower = self->viewController();
        const auto navigation = shower ? shower->navigationController() : nullptr;
        if (navigation) navigation->pushViewController(self->viewControllerForFilterItems(items, title, currentValue, selectBlock), true);
    };
    return row;
}

// Makes a one-section list with a checkmark on the item at currentValue; an index past the end
// checks none.
std::shared_ptr<ui::ViewController> F2QJFilterTable::viewControllerForFilterItems(const Items& items, const std::string& title,
                                                                                  std::size_t currentValue, SelectBlock selectBlock) {
    auto list = F2Table::tableWithTitle(title);
    auto section = F2TableSection::sectionWithTitle(title);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto cell = F2TableViewCell::defaultCell();
        cell->textLabel()->setText(items[i].at("title"));
        cell->setAccessoryType(i == currentValue ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithTitle(items[i].at("title"), cell);
        const auto id = items[i].at("id");
        // The row arrives as an argument and is not captured, which would make it own itself.
        // selectBlock runs last, after the list has been popped, since it rebuilds the sections of
        // the filter underneath. That rebuild drops the filter's row, but this callback has its
        // own copy of the block.
        row->didSelect = [id, selectBlock](F2TableRow& chosen) {
            if (const auto table = chosen.tableView(); table && chosen.indexPath) table->deselectRow(*chosen.indexPath, true);
            chosen.cell()->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
            chosen.uncheckOtherRowsInSameSection();
            if (const auto shower = chosen.viewController(); shower && shower->navigationController())
                shower->navigationController()->popViewController(true);
            if (selectBlock) selectBlock(id);
        };
        section->addRow(row);
    }
    list->addSection(section);
    return F2TableViewController::create(userContext(), list);
}
