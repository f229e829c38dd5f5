/*
 * Builds a one-section table of the most-read ranges and marks the chosen one with a checkmark.
 * Both methods rely on row order: viewDidLoad adds the rows for ranges 0 to 5 in that order, and
 * selectRange takes a row's index as its range. A tap runs through the row's callback into
 * selectRange, which stores the range, moves the checkmark and tells the delegate.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadTimeViewController.h"

#include "platform/ui/Label.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

std::shared_ptr<F2NewsMostReadTimeViewController> F2NewsMostReadTimeViewController::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2NewsMostReadTimeViewController>(userContext);
}

F2NewsMostReadTimeViewController::F2NewsMostReadTimeViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2TableViewController(userContext, nullptr, 1) {
    setTitle("Time Range");
}

void F2NewsMostReadTimeViewController::viewDidLoad() {
    auto table = F2Table::tableWithTitle("Range");
    auto section = table->addSection(F2TableSection::sectionWithTitle(std::nullopt));
    // The rows belong to this screen's table, so a strong capture in didSelect would form a cycle
    // and keep the screen alive.
    std::weak_ptr<F2NewsMostReadTimeViewController> weak = sharedAs<F2NewsMostReadTimeViewController>();
    for (MostReadNewsTimeRange range = 0; range <= 5; ++range) {
        const std::string text = F2NewsMostReadHeadlineList::stringFromMostReadNewsTimeRange(range).value_or("");
        auto cell = F2TableViewCell::defaultCell();
        cell->textLabel()->setText(text);
        cell->setAccessoryType(range == m_currentTimePeriod ? platform::ui::TableViewCellAccessoryType::Checkmark
                                                            : platform::ui::TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithTitle(text, cell);
        row->didSelect = [weak, range](F2TableRow&) {
            if (auto self = weak.lock()) self->selectRange(range);
        };
        section->addRow(row);
    }
    setDataTable(table);
    F2TableViewController::viewDidLoad();
}

void F2NewsMostReadTimeViewController::selectRange(MostReadNewsTimeRange range) {
    m_currentTimePeriod = range;
    if (auto table = dataTable(); table && !table->sections().empty()) {
        const auto& rows = table->sections().front()->rows();
        // Every row is set again, so the old mark goes without being tracked: from 1 to 3, row 1
        // gets None and row 3 gets Checkmark.
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->cell()->setAccessoryType(i == range ? platform::ui::TableViewCellAccessoryType::Checkmark
                                                         : platform::ui::TableViewCellAccessoryType::None);
    }
    if (auto delegate = m_delegate.lock()) delegate->didSelectItem(range);
}
