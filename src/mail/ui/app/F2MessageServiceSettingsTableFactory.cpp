/*
 * Builds the table in which the user picks how message lists are produced. createTable reads the
 * model once for the first checkmarks and gives each row that can be tapped a block that writes
 * back to it. The indexing row is a toggle, while the other three sections are single choices
 * built by choiceSection. The blocks hold the model weakly, so a tap after the model has gone
 * changes the row at most.
 */
#include "src/mail/ui/app/F2MessageServiceSettingsTableFactory.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace {

using platform::ui::TableViewCellAccessoryType;

std::shared_ptr<F2TableViewCell> plainCell(const std::string& text, bool checked) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, "");
    cell->textLabel()->setText(text);
    cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    cell->setAccessoryType(checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return cell;
}

// Clears the tap highlight; a row that has no table view or no index path is left alone.
void deselect(F2TableRow& row) {
    if (const auto table = row.tableView(); table && row.indexPath) table->deselectRow(*row.indexPath, true);
}

// One section of choices, checked by the model's current value; a tap checks the row alone and
// stores its value.
std::shared_ptr<F2TableSection> choiceSection(const std::string& title, const std::vector<std::pair<int, std::string>>& choices,
                                              int current, std::function<void(int)> store) {
    auto section = F2TableSection::sectionWithTitle(title);
    for (const auto& [value, text] : choices) {
        // Only an exact match is checked. A current value outside the choices, such as a window
        // size of 250, leaves the whole section unchecked until a tap.
        auto row = F2TableRow::rowWithCell(plainCell(text, value == current));
        // The block copies the value and the store function, because it runs long after this
        // function has returned.
        row->didSelect = [value, store](F2TableRow& tapped) {
            deselect(tapped);
            tapped.cell()->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            tapped.uncheckOtherRowsInSameSection();
            store(value);
        };
        section->addRow(row);
    }
    return section;
}

}  // namespace

std::shared_ptr<F2Table> F2MessageServiceSettingsTableFactory::createTable() const {
    auto table = F2Table::tableWithTitle("MSGY Settings");
    const auto model = model_;

    auto indexing = F2TableSection::sectionWithTitle("Indexing");
    // With an old index the toggle is replaced by a grey explanatory row that takes no touches and
    // has no didSelect.
    if (model && model->hasOldIndex()) {
        auto cell = plainCell(kFreshInstallText, false);
        cell->textLabel()->setTextColor(platform::ui::Color::white(0.5));
        cell->setUserInteractionEnabled(false);
        indexing->addRow(F2TableRow::rowWithCell(cell));
    } else {
        auto row = F2TableRow::rowWithCell(plainCell("Use for listing (faster)", model && model->useIndexForListing()));
        std::weak_ptr<F2MessageServiceSettingsModel> weak = model;
        row->didSelect = [weak](F2TableRow& tapped) {
            deselect(tapped);
            const auto strong = weak.lock();
            if (!strong) return;
            strong->setUseIndexForListing(!strong->useIndexForListing());
            // The checkmark is read back from the model after the write, so the row shows what the
            // model holds rather than what was asked for.
            tapped.cell()->setAccessoryType(strong->useIndexForListing() ? TableViewCellAccessoryType::Checkmark
                                                                         : TableViewCellAccessoryType::None);
        };
        indexing->addRow(row);
    }
    table->addSection(indexing);

    std::weak_ptr<F2MessageServiceSettingsModel> weak = model;
    // The value -1 stands for no restriction and is also what is checked when there is no model.
    table->addSection(choiceSection("Source", {{-1, "All available"}, {1, "Device (tarvoq sync)"}, {2, "Server (tarvomsg search)"}},
                                    model ? model->source() : -1, [weak](int value) {
                                        if (const auto strong = weak.lock()) strong->setSource(value);
                                    }));
    std::vector<std::pair<int, std::string>> sizes;
    for (const int size : {50, 100, 200, 300, 500, 1000}) sizes.emplace_back(size, std::to_string(size));
    // Without a model the 300 row is checked; a tap then moves the checkmark but stores nothing.
    table->addSection(choiceSection("Sliding window size", sizes, model ? model->slidingWindowSize() : 300, [weak](int value) {
        if (const auto strong = weak.lock()) strong->setSlidingWindowSize(value);
    }));
    std::vector<std::pair<int, std::string>> shares;
    // The row stores the bare number and only the label carries the sign: 20 is shown as "20%" and
    // stored as 20.
    for (const int share : {0, 5, 10, 20, 30, 40}) shares.emplace_back(share, std::to_string(share) + "%");
    table->addSection(choiceSection("Sliding window prefetch", shares, model ? model->slidingWindowPrefetchPercentage() : 20,
                                    [weak](int value) {
                                        if (const auto strong = weak.lock()) strong->setSlidingWindowPrefetchPercentage(value);
                                    }));
    return table;
}
