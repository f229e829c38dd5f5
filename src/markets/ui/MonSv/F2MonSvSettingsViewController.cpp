/*
 * Shows grid settings in one of two modes: a list of option definitions with a restore row at its
 * end, or the items of a single option with a checkmark on the chosen one. Tapping a definition
 * pushes a second instance in item mode, and both work on the same shared vector of selected
 * options, so a choice made in one is seen by the other. Edits change that vector directly, and
 * the delegate hears of them when Done calls applyChanges. Restoring defaults instead sends the
 * delegate an altered copy and closes the screen.
 */
#include "src/markets/ui/MonSv/F2MonSvSettingsViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsDelegate.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Switch/F2Switch.h"

namespace ui = platform::ui;

namespace {
constexpr double kPopoverWidth = 320;
// Stands in for the row height while there is no table view to ask, so that a preferred size can
// be computed in the constructor.
constexpr double kRowHeightBeforeTable = 44;
constexpr const char* kCellIdentifier = "Cell";
// The restore row has its own identifier because its text is centred; sharing one would let that
// alignment leak into reused option rows.
constexpr const char* kRestoreIdentifier = "CellRestoreDefaults";
}  // namespace

// List mode: no single option is set, and the screen is not one that pops, so it gets a Cancel
// button.
std::shared_ptr<F2MonSvSettingsViewController> F2MonSvSettingsViewController::initWithOptionDefList(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<const F2MonSvOptionDefList> optionDefList,
    SelectedOptions selectedOptionValues) {
    return std::make_shared<F2MonSvSettingsViewController>(userContext, std::move(optionDefList), std::nullopt,
                                                           std::move(selectedOptionValues), false);
}

// Item mode: the null definition list is what the other methods test to tell the modes apart. Pass
// canPopView as true when the screen is pushed on a navigation stack, so that picking an item
// returns to the previous screen.
std::shared_ptr<F2MonSvSettingsViewController> F2MonSvSettingsViewController::initWithOptionDef(
    const std::shared_ptr<F2UserContext>& userContext, F2MonSvOptionDef optionDef, SelectedOptions selectedOptionValues,
    bool canPopView) {
    return std::make_shared<F2MonSvSettingsViewController>(userContext, nullptr, std::move(optionDef),
                                                           std::move(selectedOptionValues), canPopView);
}

// A null vector is replaced by an empty one, so the rest of the class dereferences
// selectedOptionValues_ without checking. A vector passed in is shared, not copied: edits made
// here are visible to whoever else holds it.
F2MonSvSettingsViewController::F2MonSvSettingsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<const F2MonSvOptionDefList> optionDefList,
                                                             std::optional<F2MonSvOptionDef> optionDef,
                                                             SelectedOptions selectedOptionValues, bool canPopView)
    : F2SettingsViewControllerBase(userContext),
      m_canPopView(canPopView),
      optionDefList_(std::move(optionDefList)),
      optionDef_(std::move(optionDef)),
      selectedOptionValues_(selectedOptionValues ? std::move(selectedOptionValues) : std::make_shared<std::vector<F2MonSvOption>>()) {
    setTitle("Settings");
    setPreferredContentSize(calculatePopoverSize());
}

F2MonSvSettingsViewController::~F2MonSvSettingsViewController() = default;

// Rounds down to whole units, so the popover size is built from an integral row height.
double F2MonSvSettingsViewController::tableRowHeight() const {
    return tableView() ? std::floor(tableView()->rowHeight()) : kRowHeightBeforeTable;
}

// Must agree with numberOfRows and heightForRow. In list mode rows are one and a half times as
// high and the restore row adds one: 3 definitions at height 44 give 44 * 1.5 * 4 = 264. In item
// mode 5 items give 44 * 5 = 220, and an option without a list gives 0.
ui::Size F2MonSvSettingsViewController::calculatePopoverSize() {
    const double row = tableRowHeight();
    if (optionDefList_) return ui::Size{kPopoverWidth, row * 1.5 * static_cast<double>(optionDefList_->list.size() + 1)};
    const auto* list = optionDef_ ? optionDef_->list() : nullptr;
    return ui::Size{kPopoverWidth, row * static_cast<double>(list ? list->items.size() : 0)};
}

void F2MonSvSettingsViewController::viewDidLoad() {
    F2SettingsViewControllerBase::viewDidLoad();
    // The buttons' blocks hold the controller weakly, since it holds the buttons through its
    // navigation item; strong captures would keep it alive for good.
    std::weak_ptr<F2MonSvSettingsViewController> weak = sharedAs<F2MonSvSettingsViewController>();
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) {
            // The choices are delivered before the screen starts to go away.
            self->applyChanges();
            self->dismiss();
        }
    }));
    // A screen that can pop leaves by going back, so its left side stays free of a Cancel button.
    if (!m_canPopView) {
        navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->dismiss();
        }));
    }
    if (!optionDefList_ && optionDef_ && optionDef_->list()) setTitle(optionDef_->name);
    if (tableView()) tableView()->setContentInset(ui::EdgeInsets{});
    // Repeats the constructor's calculation, now with the table's real row height if the table
    // exists.
    setPreferredContentSize(calculatePopoverSize());
}

// Clears a leftover selection, then refreshes the rows once if an item screen was pushed from
// here. Without the reload the list would still show the value chosen before that visit.
void F2MonSvSettingsViewController::viewWillAppear(bool animated) {
    F2SettingsViewControllerBase::viewWillAppear(animated);
    if (!tableView()) return;
    if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRow(*selected, animated);
    if (m_reloadRows) {
        m_reloadRows = false;
        tableView()->reloadData();
    }
}

// --- Selected options.

const F2MonSvOption* F2MonSvSettingsViewController::optionWithOptionID(const std::string& optionID) const {
    for (const F2MonSvOption& option : *selectedOptionValues_) {
        if (option.optionID == optionID) return &option;
    }
    return nullptr;
}

// An empty option is ignored, which covers an item ID that yields no option. A known ID is
// overwritten in place and keeps its position in the vector.
void F2MonSvSettingsViewController::selectOption(const std::optional<F2MonSvOption>& option) {
    if (!option) return;
    for (F2MonSvOption& selected : *selectedOptionValues_) {
        if (selected.optionID != option->optionID) continue;
        if (!selected.isEqual(*option)) selected = *option;
        return;
    }
    // An option the list did not hold yet (the layout's default was never overridden): dropping
    // it would lose the person's choice, so it is added.
    selectedOptionValues_->push_back(*option);
}

// Sends the whole vector, including options that were not touched on this screen.
void F2MonSvSettingsViewController::applyChanges() {
    if (auto target = delegate()) target->reloadWithOptions(*selectedOptionValues_);
}

// Swaps each overridden option for its definition's default and leaves options without a
// definition as they are. With A=1 and B=2 selected, a default of 0 for A and none for B, the
// delegate receives just A=0. The work is done on a copy, so the shared vector keeps its values.
void F2MonSvSettingsViewController::restoreDefaults() {
    std::vector<F2MonSvOption> restored = *selectedOptionValues_;
    if (optionDefList_) {
        for (const F2MonSvOptionDef& def : optionDefList_->list) {
            // Searched afresh for each definition, because the erase and push_back below
            // invalidate earlier iterators.
            auto found = std::find_if(restored.begin(), restored.end(), [&](const F2MonSvOption& o) { return o.optionID == def.optionID; });
            // An option that was never overridden is not added, even if its definition has a
            // default.
            if (found == restored.end()) continue;
            restored.erase(found);
            // Without a default item the option goes: the grid falls back on the layout's own value.
            if (auto fallback = def.defaultOption()) restored.push_back(std::move(*fallback));
        }
    }
    if (auto target = delegate()) target->reloadWithOptions(restored);
    dismiss();
}

// Inside a popover the popover itself must be closed; otherwise the screen was presented modally
// and is dismissed as such.
void F2MonSvSettingsViewController::dismiss() {
    if (auto popover = f2PopoverController(*this)) {
        popover->dismissPopoverAnimated(true);
        return;
    }
    dismissViewController(true);
}

// Stores a switch position as the option item whose boolean value equals it. Entries with the same
// ID are removed first, so there is at most one afterwards, placed at the end. If the definition
// has no item for that value, the option is left without an entry.
void F2MonSvSettingsViewController::setValue(bool on, const F2MonSvOptionDef& def) {
    auto& selected = *selectedOptionValues_;
    selected.erase(std::remove_if(selected.begin(), selected.end(), [&](const F2MonSvOption& o) { return o.optionID == def.optionID; }),
                   selected.end());
    if (const auto* item = def.itemWithType(F2MonSvOptionValueTypeBool, platform::Value(on))) {
        if (auto option = def.optionWithItemID(item->itemId)) selected.push_back(std::move(*option));
    }
}

// Finds the option by looking for the control itself in m_switchControls, since the event carries
// no option ID. A switch that has been replaced by a newer one for the same option matches nothing
// and is ignored.
void F2MonSvSettingsViewController::switchValueChanged(ui::Switch& control) {
    for (const auto& [optionID, held] : m_switchControls) {
        if (held.get() != &control) continue;
        if (optionDef_ && optionDef_->optionID == optionID) {
            setValue(control.isOn(), *optionDef_);
        } else if (const F2MonSvOptionDef* def = optionDefList_ ? optionDefList_->optionDefWithOptionID(optionID) : nullptr) {
            setValue(control.isOn(), *def);
        }
        return;
    }
}

// --- The table.

std::size_t F2MonSvSettingsViewController::numberOfSections(ui::TableView&) { return 1; }

std::size_t F2MonSvSettingsViewController::numberOfRows(ui::TableView&, std::size_t) {
    // The extra row is Restore Defaults, which follows the last definition.
    if (optionDefList_) return optionDefList_->list.size() + 1;
    const auto* list = optionDef_ ? optionDef_->list() : nullptr;
    return list ? list->items.size() : 0;
}

// Builds a list-mode row: a switch for a boolean option, otherwise the name of the chosen item and
// a disclosure arrow. Both kinds share one reuse identifier, so text, accessory and selection
// style are set anew each time; a recycled switch row would otherwise keep its switch.
std::shared_ptr<ui::TableViewCell> F2MonSvSettingsViewController::definitionCell(ui::TableView& tableView, const F2MonSvOptionDef& def,
                                                                                 const std::string& text) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    cell->textLabel()->setText(text);
    cell->detailTextLabel()->setText("");
    cell->setAccessoryView(nullptr);
    if (F2MonSvOptionDef::isBooleanSwitchOptionDef(def)) {
        auto control = F2Switch::f2Switch();
        const F2MonSvOption* selected = optionWithOptionID(def.optionID);
        // The switch is on only for a stored boolean whose first value is true; a missing option,
        // another type or an empty value list shows as off.
        control->setOn(selected && selected->type == F2MonSvOptionValueTypeBool && !selected->values.empty() &&
                       selected->values.front() == platform::Value(true));
        // Both captures are weak: the control would otherwise own itself through its action, and
        // the controller would be owned by a control it keeps in m_switchControls.
        std::weak_ptr<F2MonSvSettingsViewController> weak = sharedAs<F2MonSvSettingsViewController>();
        std::weak_ptr<ui::Switch> weakControl = control;
        control->addAction(ui::ControlEvents::ValueChanged, [weak, weakControl](ui::Control&, const ui::Event*) {
            auto self = weak.lock();
            auto held = weakControl.lock();
            if (self && held) self->switchValueChanged(*held);
        });
        // Replaces the switch recorded for this option when the row is built again, so the map
        // refers to the latest one.
        m_switchControls[def.optionID] = control;
        cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
        cell->setAccessoryView(control);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    } else {
        const F2MonSvOption* selected = optionWithOptionID(def.optionID);
        const auto* list = def.list();
        const F2MonSvOptionDefDetailsListItem* item = list && selected ? list->itemMatchingOption(*selected) : nullptr;
        // Blank when nothing is selected or the stored value matches no item in the list.
        cell->detailTextLabel()->setText(item ? item->name : "");
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
    }
    return cell;
}

// Builds an item-mode row and reports through checked whether it is the chosen one. An index past
// the end of the list sets no text and leaves the row unchecked.
std::shared_ptr<ui::TableViewCell> F2MonSvSettingsViewController::itemCell(ui::TableView& tableView, const F2MonSvOptionDef& def,
                                                                           std::size_t item, bool& checked) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    cell->setAccessoryView(nullptr);
    cell->detailTextLabel()->setText("");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
    const auto* list = def.list();
    checked = false;
    if (list && item < list->items.size()) {
        cell->textLabel()->setText(list->items[item].name);
        const F2MonSvOption* selected = optionWithOptionID(def.optionID);
        // Compares addresses within the same list, so two items that look alike are still told
        // apart.
        checked = selected && list->itemMatchingOption(*selected) == &list->items[item];
    }
    cell->setAccessoryType(checked ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    return cell;
}

std::shared_ptr<ui::TableViewCell> F2MonSvSettingsViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const std::size_t row = indexPath.row();
    if (optionDefList_) {
        // With 4 definitions, rows 0 to 3 are options and row 4 falls through to Restore Defaults.
        if (row < optionDefList_->list.size()) return definitionCell(tableView, optionDefList_->list[row], optionDefList_->list[row].name);
        auto cell = tableView.dequeueReusableCell(kRestoreIdentifier);
        if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, kRestoreIdentifier);
        cell->textLabel()->setText("Restore Defaults");
        cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
        return cell;
    }
    bool checked = false;
    // optionDef_ can be dereferenced here because numberOfRows reports no rows when it is empty.
    auto cell = itemCell(tableView, *optionDef_, row, checked);
    if (checked) m_currentlySelectedCell = cell;
    return cell;
}

std::optional<double> F2MonSvSettingsViewController::heightForRow(ui::TableView& tableView, const ui::IndexPath&) {
    // Uses the same factor of 1.5 as calculatePopoverSize; changing one without the other makes
    // the popover too tall or too short for its rows.
    return optionDefList_ ? tableView.rowHeight() * 1.5 : tableView.rowHeight();
}

std::optional<double> F2MonSvSettingsViewController::heightForHeader(ui::TableView&, std::size_t) { return 1; }
std::optional<double> F2MonSvSettingsViewController::heightForFooter(ui::TableView&, std::size_t) { return 1; }

// In list mode a tap restores the defaults or pushes the item screen for that option. In item mode
// it stores the tapped item and, if the screen was pushed, goes back; otherwise the screen stays
// open until it is closed by a button.
void F2MonSvSettingsViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const std::size_t row = indexPath.row();
    if (optionDefList_) {
        tableView.deselectRow(indexPath, true);
        if (row >= optionDefList_->list.size()) {
            restoreDefaults();
            return;
        }
        const F2MonSvOptionDef& def = optionDefList_->list[row];
        // A switch row opens its item list too: the two items are named there, which the switch
        // alone does not say.
        auto items = initWithOptionDef(userContext(), def, selectedOptionValues_, true);
        // Done on the pushed screen reports to the same delegate, with the same shared vector.
        items->setDelegate(delegate_);
        // Makes viewWillAppear rebuild the rows on return, when the chosen item may have changed.
        m_reloadRows = true;
        if (auto navigation = navigationController()) navigation->pushViewController(items, true);
        return;
    }
    const auto* list = optionDef_ ? optionDef_->list() : nullptr;
    if (list && row < list->items.size()) {
        const F2MonSvOption* selected = optionWithOptionID(optionDef_->optionID);
        const bool alreadyChecked = selected && list->itemMatchingOption(*selected) == &list->items[row];
        // Tapping the item already checked changes nothing in the vector, but still pops the
        // screen below.
        if (!alreadyChecked) {
            selectOption(optionDef_->optionWithItemID(list->items[row].itemId));
            // Moves the checkmark, which itemCell works out again from the vector for each row.
            tableView.reloadData();
        }
    }
    tableView.deselectRow(indexPath, true);
    if (m_canPopView) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
    }
}
