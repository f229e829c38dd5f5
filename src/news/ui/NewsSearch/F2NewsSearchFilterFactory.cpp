/*
 * Builds the tables on which a search's filters are set; a choice is written straight into a
 * shared F2NewsSearchParameters and the apply button is switched on. tableForNSEWithParameters and
 * tableForRSEWithParameters put the sections together, while the other builders supply switches,
 * date rows and single choices, shown in place or on a pushed screen. Item fields are named by
 * text keys, which an accessor table turns into getters and setters. The rows hold the parameters
 * weakly, so the caller has to keep them alive or choices are not stored.
 */
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"

#include <array>
#include <tuple>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/text/DateFormatter.h"
#include "platform/foundation/Clock.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

using FilterItem = std::shared_ptr<F2ListItem>;

// The list-item fields a filter row may name, each with its accessors.
struct ListItemKey {
    const char* key;
    const FilterItem& (F2NewsSearchParameters::*get)() const;
    void (F2NewsSearchParameters::*set)(FilterItem);
};
// A further item field needs a row here and a larger count. A count larger than the rows would
// leave a null key at the end, and comparing a string with null is undefined.
constexpr std::array<ListItemKey, 5> kListItemKeys = {{
    {"relevance", &F2NewsSearchParameters::relevance, &F2NewsSearchParameters::setRelevance},
    {"minimumPages", &F2NewsSearchParameters::minimumPages, &F2NewsSearchParameters::setMinimumPages},
    {"rating", &F2NewsSearchParameters::rating, &F2NewsSearchParameters::setRating},
    {"action", &F2NewsSearchParameters::action, &F2NewsSearchParameters::setAction},
    {"sort", &F2NewsSearchParameters::sort, &F2NewsSearchParameters::setSort},
}};

// Matches the exact spelling, case included. The pointer leads into the constant table and stays
// valid; an unknown key gives null, which both callers test.
const ListItemKey* filterListItemKey(const std::string& key) {
    for (const auto& entry : kListItemKeys)
        if (key == entry.key) return &entry;
    return nullptr;
}

constexpr double kFilterDatePickerRowHeight = 140;
constexpr double kFilterModalDatePickerHeight = 300;

// Goes one way: a filter put back to its old value leaves the button on. Rows may be built without
// a button, hence the test.
void enableApply(const std::shared_ptr<platform::ui::BarButtonItem>& button) {
    if (button) button->setEnabled(true);
}

// The two dates are compared as shown text, so any time on the current day counts as today: a date
// stored at 08:00 and a clock at 17:00 give the same long date and read "Today". An unset date
// reads the same.
std::string filterDateDetail(const std::optional<platform::Date>& date) {
    if (!date) return "Today";
    const auto text = F2NewsSearchFilterFactory::stringForDate(*date);
    return text == F2NewsSearchFilterFactory::stringForDate(platform::Clock::now()) ? std::string("Today") : text;
}

// Systems before 7 have no inline picker: the date is picked in a panel over the screen, which
// takes the table's touches and the bar's buttons away until it goes.
void presentModalDatePicker(F2TableRow& tapped, platform::Date date, std::function<void(platform::Date)> onChange) {
    const auto screen = tapped.viewController();
    const auto host = screen ? screen->view() : nullptr;
    // A row that is not on a screen has nothing to hold the panel, so the tap is dropped.
    if (!host) return;
    auto picker = F2DatePicker::create();
    F2NewsSearchFilterFactory::configureDatePicker(*picker, tapped.cell(), date, std::move(onChange));
    // Set after configureDatePicker, whose sizeToFit would otherwise replace this frame.
    picker->setFrame(platform::ui::Rect{0, 0, host->bounds().width(), kFilterModalDatePickerHeight});
    std::weak_ptr<platform::ui::TableView> weakTable = tapped.tableView();
    std::weak_ptr<platform::ui::BarButtonItem> left;
    std::weak_ptr<platform::ui::BarButtonItem> right;
    if (const auto item = screen->navigationItem()) {
        left = item->leftBarButtonItem();
        right = item->rightBarButtonItem();
    }
    // Captures weakly and by value, as the same block runs once now and again when the panel goes,
    // after this function has returned and when the screen may be gone.
    const auto enableControls = [weakTable, left, right](bool enabled) {
        if (const auto table = weakTable.lock()) table->setUserInteractionEnabled(enabled);
        if (const auto button = left.lock()) button->setEnabled(enabled);
        if (const auto button = right.lock()) button->setEnabled(enabled);
    };
    enableControls(false);
    F2ModalControl::presentControlWillDismiss(picker, host, true, [enableControls] { enableControls(true); });
}

}  // namespace

// Null has two meanings: the key is unknown, or the field is not set. setListItemForKey tells an
// unknown key apart by its answer.
std::shared_ptr<F2ListItem> F2NewsSearchFilterFactory::listItemForKey(const F2NewsSearchParameters& parameters, const std::string& key) {
    const auto* entry = filterListItemKey(key);
    return entry ? (parameters.*(entry->get))() : nullptr;
}

bool F2NewsSearchFilterFactory::setListItemForKey(F2NewsSearchParameters& parameters, const std::string& key, std::shared_ptr<F2ListItem> item) {
    const auto* entry = filterListItemKey(key);
    if (!entry) return false;
    (parameters.*(entry->set))(std::move(item));
    return true;
}

// Research type 1 with the other four fields unset is the state that counts as unfiltered. Type 2,
// which the table's switch stores when turned off, therefore makes this true by itself, and so
// does a type 1 search with just a rating.
bool F2NewsSearchFilterFactory::hasFilterForRSEWithParameters(const F2NewsSearchParameters& parameters) {
    return !(parameters.researchType() == 1 && !parameters.minimumPages() && !parameters.date() && !parameters.rating() &&
             !parameters.action());
}

std::string F2NewsSearchFilterFactory::stringForDate(platform::Date date) {
    return dateTextInCurrentLocale(static_cast<double>(static_cast<std::int64_t>(date.secondsSince1970)),
                                   platform::text::DateFormatter::Style::Long);
}

// Adds to the rows a section already has and clears none, so filling the same section twice
// doubles its rows. With check marks the section acts as a single choice; with another accessory
// each row gets that accessory and selectedItem is not looked at.
void F2NewsSearchFilterFactory::updateSection(F2TableSection& section, const Items& items, const std::shared_ptr<F2ListItem>& selectedItem,
                                              ItemBlock didSelect, platform::ui::TableViewCellAccessoryType accessoryType) {
    const bool checkMarks = accessoryType == platform::ui::TableViewCellAccessoryType::Checkmark;
    for (const auto& item : items) {
        // Null entries get no row, so a row's index can be lower than its item's place in the
        // list; the block below therefore carries the item itself.
        if (!item) continue;
        auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default);
        cell->textLabel()->setText(item->name().value_or(""));
        // The selected item is matched by isEqual, not by address, so an equal item from a freshly
        // built list is still marked.
        if (!checkMarks)
            cell->setAccessoryType(accessoryType);
        else if (selectedItem && selectedItem->isEqual(*item))
            cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::Checkmark);
        auto row = F2TableRow::rowWithCell(cell);
        row->didSelect = [item, didSelect, checkMarks](F2TableRow& tapped) {
            if (auto table = tapped.tableView(); table && tapped.indexPath) table->deselectRow(*tapped.indexPath, true);
            if (checkMarks) {
                // The others are cleared first and this row is marked after, so tapping the row
                // that is already marked leaves it marked: a choice can be changed but not taken
                // back by tapping.
                tapped.uncheckOtherRowsInSameSection();
                tapped.cell()->setAccessoryType(platform::ui::TableViewCellAccessoryType::Checkmark);
            }
            // Called last, when the marks are right, because the block may reload the table or
            // leave the screen.
            if (didSelect) didSelect(item);
        };
        section.addRow(row);
    }
}

std::shared_ptr<F2TableSection> F2NewsSearchFilterFactory::booleanXorWithTitle(std::optional<std::string> title, const Items& items,
                                                                               const std::shared_ptr<F2ListItem>& selectedItem,
                                                                               ItemBlock didSelect) {
    auto section = F2TableSection::sectionWithTitle(std::move(title));
    updateSection(*section, items, selectedItem, std::move(didSelect));
    return section;
}

// A choice is written to the model first and the blocks run after it in their order, so each of
// them can already read the new value there.
std::shared_ptr<F2Table> F2NewsSearchFilterFactory::tableWithTitle(const std::string& title, const Items& items,
                                                                   const std::string& selectedListItemKey,
                                                                   const std::shared_ptr<F2NewsSearchParameters>& model,
                                                                   std::vector<ItemBlock> didSelect) {
    auto table = F2Table::tableWithTitle(title);
    const auto selected = model ? listItemForKey(*model, selectedListItemKey) : nullptr;
    std::weak_ptr<F2NewsSearchParameters> weakModel = model;
    table->addSection(booleanXorWithTitle(std::nullopt, items, selected,
                                          [weakModel, selectedListItemKey, didSelect = std::move(didSelect)](const FilterItem& item) {
                                              if (auto parameters = weakModel.lock()) setListItemForKey(*parameters, selectedListItemKey, item);
                                              for (const auto& block : didSelect)
                                                  if (block) block(item);
                                          }));
    return table;
}

std::shared_ptr<F2TableRow> F2NewsSearchFilterFactory::listItems(Items items, const std::string& title, const std::string& selectedListItemKey,
                                                                 std::optional<std::string> defaultSelectedItemName,
                                                                 const std::shared_ptr<F2NewsSearchParameters>& model, ItemBlock didSelect) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    const auto selected = model ? listItemForKey(*model, selectedListItemKey) : nullptr;
    // A selected item without a name shows blank, not the default text; the default stands in when
    // no item is selected. "Number of Pages" thus reads "Select" until a choice is made.
    cell->detailTextLabel()->setText(selected ? selected->name().value_or("") : defaultSelectedItemName.value_or(""));
    auto row = F2TableRow::rowWithCell(cell);
    std::weak_ptr<F2NewsSearchParameters> weakModel = model;
    // The list is built anew on each tap, so its mark follows the item stored at that moment, not
    // the one known when this row was made.
    row->didSelect = [items = std::move(items), title, selectedListItemKey, weakModel, didSelect](F2TableRow& tapped) {
        const auto screen = tapped.viewController();
        const auto navigation = screen ? screen->navigationController() : nullptr;
        if (!navigation) return;
        std::weak_ptr<platform::ui::NavigationController> weakNavigation = navigation;
        std::weak_ptr<F2TableViewCell> weakCell = tapped.cell();
        // This runs before the caller's block: the item is stored, the row behind shows its name,
        // the list goes back, and then didSelect is told.
        std::vector<ItemBlock> blocks = {[weakCell, weakNavigation](const FilterItem& item) {
            if (auto shown = weakCell.lock()) {
                shown->detailTextLabel()->setText(item ? item->name().value_or("") : std::string());
                shown->setNeedsLayout();
            }
            if (auto back = weakNavigation.lock()) back->popViewController(true);
        }};
        if (didSelect) blocks.push_back(didSelect);
        auto choices = tableWithTitle(title, items, selectedListItemKey, weakModel.lock(), std::move(blocks));
        navigation->pushViewController(F2TableViewController::create(tapped.userContext(), choices), true);
    };
    return row;
}

std::shared_ptr<F2TableRow> F2NewsSearchFilterFactory::booleanWithTitle(const std::string& title, bool value,
                                                                        std::function<void(bool)> onChange) {
    auto cell = F2TableViewCellSwitch::create();
    cell->setFrame(platform::ui::Rect{0, 0, 320, 44});
    cell->textLabel()->setText(title);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // The value goes in before the callback is attached, so filling the switch cannot be reported
    // as a change by the user.
    cell->onOffSwitch()->setOn(value);
    cell->onChange = std::move(onChange);
    return F2TableRow::rowWithCell(cell);
}

void F2NewsSearchFilterFactory::configureDatePicker(F2DatePicker& picker, const std::shared_ptr<F2TableViewCell>& displayCell,
                                                    platform::Date date, std::function<void(platform::Date)> onChange) {
    picker.setDatePickerMode(platform::ui::DatePickerMode::Date);
    picker.setMaximumDate(platform::Clock::now());
    // The date is set before the handler, so that opening the picker on a date does not count as
    // choosing it; dateRowWithTitle relies on this to leave an unset date unset.
    picker.setDate(date);
    picker.sizeToFit();
    std::weak_ptr<F2TableViewCell> weakCell = displayCell;
    picker.setOnChanged([weakCell, onChange = std::move(onChange)](platform::Date chosen) {
        // The row's text changes first, then the caller is told, whose block may reload the table.
        if (auto cell = weakCell.lock()) cell->detailTextLabel()->setText(stringForDate(chosen));
        if (onChange) onChange(chosen);
    });
}

std::shared_ptr<F2TableRow> F2NewsSearchFilterFactory::createDatePickerRowForDisplayCell(const std::shared_ptr<F2TableViewCell>& displayCell,
                                                                                        platform::Date date,
                                                                                        std::function<void(platform::Date)> onChange) {
    auto cell = F2TableViewDatePickerCell::datePickerCell();
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    configureDatePicker(*cell->datePicker(), displayCell, date, std::move(onChange));
    auto row = F2TableRow::rowWithCell(cell);
    row->cellHeight = kFilterDatePickerRowHeight;
    return row;
}

std::shared_ptr<F2TableRow> F2NewsSearchFilterFactory::dateRowWithTitle(const std::string& title, std::optional<platform::Date> date,
                                                                        std::function<void(platform::Date)> onChange,
                                                                        const std::shared_ptr<platform::ui::BarButtonItem>&) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(filterDateDetail(date));
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryView(platform::ui::ImageView::create(platform::ui::Image::named("news_ic_calendar")));
    auto row = F2TableRow::rowWithCell(cell);
    // The picker starts at the stored date, else now; the date stays unset until the picker moves.
    auto current = std::make_shared<platform::Date>(date.value_or(platform::Clock::now()));
    // The row's tap block and the picker share this one date: each move updates it, so closing the
    // picker and opening it again starts from the last pick rather than from the date the row was
    // built with.
    auto changed = [current, onChange = std::move(onChange)](platform::Date chosen) {
        *current = chosen;
        if (onChange) onChange(chosen);
    };
    row->didSelect = [current, changed](F2TableRow& tapped) {
        if (F2DeviceSystemMajorVersion() < 7) {
            presentModalDatePicker(tapped, *current, changed);
            return;
        }
        auto section = tapped.parentSection();
        if (!section) return;
        const auto table = tapped.tableView();
        // The inline picker opens and closes by its height, inside an update, so that it slides
        // rather than jumps; the row itself comes and goes with a fade.
        if (section->rowCount() > 1) {
            // The picker is found by its place, so the date row must be first and alone in its
            // section. A second row put there would be taken for an open picker and removed on the
            // first tap.
            const auto pickerRow = section->rowAtIndex(1);
            if (table) table->beginUpdates();
            pickerRow->cellHeight = 0;
            if (table) table->endUpdates();
            section->removeRow(pickerRow, true, F2TableSection::RowAnimation::Fade);
            return;
        }
        auto pickerRow = createDatePickerRowForDisplayCell(tapped.cell(), *current, changed);
        // createDatePickerRowForDisplayCell gives the row its full height, so it is set to 0
        // before it is added; otherwise it would appear at 140 at once, with nothing left to
        // slide.
        pickerRow->cellHeight = 0;
        section->addRow(pickerRow, true, F2TableSection::RowAnimation::Fade);
        if (table) table->beginUpdates();
        pickerRow->cellHeight = kFilterDatePickerRowHeight;
        if (table) table->endUpdates();
    };
    return row;
}

// Works without parameters or a button too: the rows then show unset values and store nothing.
std::shared_ptr<F2Table> F2NewsSearchFilterFactory::tableForNSEWithParameters(const std::shared_ptr<F2NewsSearchParameters>& parameters,
                                                                             const std::shared_ptr<platform::ui::BarButtonItem>& applyButton) {
    auto table = F2Table::tableWithTitle(std::string("Filter"));
    std::weak_ptr<F2NewsSearchParameters> weak = parameters;
    // The table owns the row that keeps the date block, so a strong pointer in it would never let
    // the table go. The table view may be missing as well, hence the double test in the block.
    std::weak_ptr<F2Table> weakTable = table;
    auto date = F2TableSection::sectionWithTitle(std::string("Date"));
    date->addRow(dateRowWithTitle("End Date", parameters ? parameters->date() : std::nullopt,
                                  [weak, weakTable, applyButton](platform::Date chosen) {
                                      if (auto p = weak.lock()) p->setDate(chosen);
                                      if (auto t = weakTable.lock(); t && t->tableView()) t->tableView()->reloadData();
                                      enableApply(applyButton);
                                  },
                                  applyButton));
    table->addSection(date);
    auto source = F2TableSection::sectionWithTitle(std::string("Source"));
    source->addRow(booleanWithTitle("Major Only", parameters && parameters->majorOnly(), [weak, applyButton](bool on) {
        if (auto p = weak.lock()) p->setMajorOnly(on);
        enableApply(applyButton);
    }));
    table->addSection(source);
    auto other = F2TableSection::sectionWithTitle(std::string("Other Filters"));
    // The block need not store anything, as tableWithTitle writes the item under the key
    // "relevance"; with no default text the row's detail stays blank until one is chosen.
    other->addRow(listItems(F2NewsSearchParameters::relevanceItems(), "Relevance", "relevance", std::nullopt, parameters,
                            [applyButton](const FilterItem&) { enableApply(applyButton); }));
    table->addSection(other);
    return table;
}

std::shared_ptr<F2Table> F2NewsSearchFilterFactory::tableForRSEWithParameters(const std::shared_ptr<F2NewsSearchParameters>& parameters,
                                                                             const std::shared_ptr<platform::ui::BarButtonItem>& applyButton) {
    auto table = F2Table::tableWithTitle(std::string("Filter"));
    std::weak_ptr<F2NewsSearchParameters> weak = parameters;
    std::weak_ptr<F2Table> weakTable = table;
    const auto reload = [weakTable] {
        if (auto t = weakTable.lock(); t && t->tableView()) t->tableView()->reloadData();
    };
    auto primary = F2TableSection::sectionWithTitle(std::nullopt);
    // The switch reads on for type 1 alone; another stored type shows as off, and switching off
    // stores 2. Type 1 is also the value hasFilterForRSEWithParameters takes as no filter, so the
    // numbers must change together.
    primary->addRow(booleanWithTitle("Primary Research Only", parameters && parameters->researchType() == 1, [weak, applyButton](bool on) {
        if (auto p = weak.lock()) p->setResearchType(on ? 1 : 2);
        enableApply(applyButton);
    }));
    primary->footerText = "This filters for research where the primary subject is the specific ticker.";
    table->addSection(primary);
    auto date = F2TableSection::sectionWithTitle(std::nullopt);
    date->addRow(dateRowWithTitle("End Date", parameters ? parameters->date() : std::nullopt,
                                  [weak, reload, applyButton](platform::Date chosen) {
                                      if (auto p = weak.lock()) p->setDate(chosen);
                                      reload();
                                      enableApply(applyButton);
                                  },
                                  applyButton));
    table->addSection(date);
    auto pages = F2TableSection::sectionWithTitle(std::nullopt);
    pages->addRow(listItems(F2NewsSearchParameters::pagesItems(), "Number of Pages", "minimumPages", std::string("Select"), parameters,
                            [applyButton](const FilterItem&) { enableApply(applyButton); }));
    table->addSection(pages);
    for (const auto& [title, key, items] : {std::tuple{"Rating", "rating", F2NewsSearchParameters::ratingItems()},
                                            std::tuple{"Action", "action", F2NewsSearchParameters::actionItems()}}) {
        // A plain copy for the block below, which outlives the loop; before C++20 a lambda could
        // not capture a structured binding such as key.
        const std::string field = key;
        table->addSection(booleanXorWithTitle(std::string(title), items, parameters ? listItemForKey(*parameters, field) : nullptr,
                                              [weak, field, reload, applyButton](const FilterItem& item) {
                                                  // booleanXorWithTitle stores nothing, unlike
                                                  // tableWithTitle, so the block writes the item
                                                  // itself, before the reload and under the key of its
                                                  // own section.
                                                  if (auto p = weak.lock()) setListItemForKey(*p, field, item);
                                                  reload();
                                                  enableApply(applyButton);
                                              }));
    }
    return table;
}
