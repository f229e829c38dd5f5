/*
 * Turns view parameters into a table whose rows edit copies of them in place. The row closures
 * share the copied objects with the controller's list, so a tap changes what the caller later
 * reads from it. Boolean rows flip their value directly. Enum rows push a second table, whose
 * choice is written to the same copy and shown in the parent cell before that table is popped.
 */
#include "src/datagrid/viewlib/F2ViewLibParametersController.h"

#include <utility>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/foundation/kxcpplib/viewlib/BooleanParameter.h"
#include "src/foundation/kxcpplib/viewlib/EnumParameter.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using platform::ui::TableViewCellAccessoryType;
using platform::ui::TableViewCellStyle;

namespace {

// Does nothing for a row that has no table view or no index path.
void deselectParameterRow(const F2TableRow& row) {
    auto tableView = row.tableView();
    if (tableView && row.indexPath) tableView->deselectRow(*row.indexPath, true);
}

// Null when the row has no view controller or that controller is in no navigation stack, so
// callers test the result.
std::shared_ptr<platform::ui::NavigationController> parameterNavigation(const F2TableRow& row) {
    auto controller = row.viewController();
    return controller ? controller->navigationController() : nullptr;
}

}  // namespace

std::shared_ptr<F2ViewLibParametersController> F2ViewLibParametersController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const ParameterList& parameters) {
    return std::make_shared<F2ViewLibParametersController>(userContext, copyVisibleParameters(parameters));
}

// The base class is initialised before the member, so the table is built from the list before
// std::move empties it; both then refer to the same parameter objects.
F2ViewLibParametersController::F2ViewLibParametersController(const std::shared_ptr<F2UserContext>& userContext,
                                                             ParameterList copies)
    : F2TableViewController(userContext, createTableWithParameters(copies), 1), m_parameters(std::move(copies)) {}

// Null and invisible entries are dropped, so positions in the result need not match those in the
// input: from visible, hidden, visible come two copies.
ParameterList F2ViewLibParametersController::copyVisibleParameters(const ParameterList& parameters) {
    ParameterList copies;
    for (const auto& p : parameters)
        if (p && p->visible()) copies.push_back(p->createParameter());
    return copies;
}

std::shared_ptr<F2Table> F2ViewLibParametersController::createTableWithParameters(const ParameterList& parameters) {
    auto table = F2Table::tableWithTitle(std::string(kTitle));
    std::shared_ptr<F2TableSection> current;
    for (const auto& parameter : parameters) {
        if (!parameter) continue;
        switch (parameter->type()) {
            case Parameter::BOOLEAN_PARAMETER: {
                auto boolean = std::dynamic_pointer_cast<BooleanParameter>(parameter);
                // A parameter that reports the Boolean type but is no BooleanParameter object gets
                // no row.
                if (!boolean) break;
                // Consecutive Booleans share a section; one after a footed section starts its own.
                if (!current || current->footerText) current = table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
                auto cell = F2TableViewCell::create(TableViewCellStyle::Default);
                cell->textLabel()->setText(parameter->label());
                cell->setAccessoryType(boolean->currentValue() ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
                auto row = F2TableRow::rowWithCell(cell);
                // The closure holds the parameter itself, so the tap edits the object in the list
                // the table was built from.
                row->didSelect = [boolean](F2TableRow& tapped) {
                    boolean->setCurrentValue(!boolean->currentValue());
                    // The mark is read back from the parameter after the change, so the row shows
                    // the value actually held.
                    tapped.cell()->setAccessoryType(boolean->currentValue() ? TableViewCellAccessoryType::Checkmark
                                                                            : TableViewCellAccessoryType::None);
                    deselectParameterRow(tapped);
                };
                current->addRow(row);
                break;
            }
            case Parameter::INTEGER_PARAMETER:
            case Parameter::DECIMAL_PARAMETER:
            case Parameter::TEXT_PARAMETER:
            case Parameter::ENUM_PARAMETER: {
                // Each of these kinds opens its own section, because the footer below describes a
                // single parameter. Two Booleans, an Enum with a description and another Boolean
                // therefore make three sections.
                current = table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
                current->footerText = parameter->description();
                auto cell = F2TableViewCell::create(TableViewCellStyle::Value1);
                cell->textLabel()->setText(parameter->label());
                cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
                // Null for the other kinds; it picks both the text shown here and what a tap does
                // below.
                auto enumeration = std::dynamic_pointer_cast<EnumParameter>(parameter);
                cell->detailTextLabel()->setText(enumeration ? enumeration->currentValue() : parameter->currentValueString());
                auto row = F2TableRow::rowWithCell(cell);
                if (enumeration) {
                    // Weak, so the closure does not keep the cell alive; once the cell is gone, a
                    // tap opens nothing.
                    std::weak_ptr<F2TableViewCell> weakCell = cell;
                    row->didSelect = [enumeration, weakCell](F2TableRow& tapped) {
                        auto navigation = parameterNavigation(tapped);
                        auto parentCell = weakCell.lock();
                        if (!navigation || !parentCell) return;
                        navigation->pushViewController(
                            F2TableViewController::create(tapped.userContext(), tableForEnumSelection(enumeration, parentCell)), true);
                    };
                } else {
                    // The value is shown; an editor for numbers and text is not offered.
                    row->didSelect = [](F2TableRow& tapped) { deselectParameterRow(tapped); };
                }
                current->addRow(row);
                break;
            }
            // Other kinds get no row, but they stay in the controller's list with their value
            // unchanged.
            default:
                break;
        }
    }
    return table;
}

std::shared_ptr<F2Table> F2ViewLibParametersController::tableForEnumSelection(const std::shared_ptr<EnumParameter>& parameter,
                                                                             const std::shared_ptr<F2TableViewCell>& parentCell) {
    auto table = F2Table::tableWithTitle(parameter ? parameter->label() : std::string());
    // Tags and names are read in parallel by index, so with 3 tags and 2 names the loop would run
    // past the end of the names.
    if (!parameter || parameter->tags().size() != parameter->names().size()) return table;
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
    std::weak_ptr<F2TableViewCell> weakParent = parentCell;
    for (std::size_t i = 0; i < parameter->tags().size(); ++i) {
        auto cell = F2TableViewCell::create(TableViewCellStyle::Default);
        cell->textLabel()->setText(parameter->names()[i]);
        // The current choice is matched by tag; the name is only the text shown.
        cell->setAccessoryType(parameter->tags()[i] == parameter->currentTag() ? TableViewCellAccessoryType::Checkmark
                                                                               : TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithCell(cell);
        // Copied into the closure, which runs long after the loop and its index are gone.
        const std::string tag = parameter->tags()[i];
        row->didSelect = [parameter, weakParent, tag](F2TableRow& tapped) {
            parameter->setCurrentValue(tag);
            // The other marks are removed before the tapped cell gets its own, so the section
            // shows one choice.
            tapped.uncheckOtherRowsInSameSection();
            tapped.cell()->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            if (auto parent = weakParent.lock()) {
                // Read after the new tag is set, so the parent shows the parameter's own text for
                // the choice and not the raw tag.
                parent->detailTextLabel()->setText(parameter->currentValue());
                parent->setNeedsLayout();
            }
            deselectParameterRow(tapped);
            // Popping comes last, when the copy and the parent cell already hold the choice.
            if (auto navigation = parameterNavigation(tapped)) navigation->popViewController(true);
        };
        section->addRow(row);
    }
    return table;
}
