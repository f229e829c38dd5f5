/*
 * Shows the sort choices as a table of check-marked rows and hands the result to a delegate. Taps
 * change only this screen's own copy of the options and the marks on the cells; the delegate hears
 * of them when Apply or "Clear Sort" is pressed. Both of those and Cancel end by dismissing the
 * screen. Screens are to be made with create, which adds the bar buttons once the object is
 * shared.
 */
#include "src/datagrid/datasources/F2GridSortViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace {

using Accessory = platform::ui::TableViewCellAccessoryType;

// The cell is made together with its row, so a later tap can move the check mark through
// row.cell() without rebuilding the table.
std::shared_ptr<F2TableRow> sortRow(const std::string& title, bool checked) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default);
    cell->textLabel()->setText(title);
    cell->setAccessoryType(checked ? Accessory::Checkmark : Accessory::None);
    return F2TableRow::rowWithTitle(title, cell);
}

void deselect(F2TableRow& row) {
    auto table = row.tableView();
    // Without a table or an index path there is no selection to clear, so the row is left alone.
    if (!table || !row.indexPath) return;
    table->deselectRow(*row.indexPath, true);
}

}  // namespace

std::shared_ptr<F2GridSortViewController> F2GridSortViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, GridSortOptions sortOptions, bool isNumeric,
    bool includeGroupsOption) {
    auto screen = std::make_shared<F2GridSortViewController>(userContext, sortOptions, isNumeric, includeGroupsOption);
    // Done after construction because the button handlers need a weak pointer to the screen, which
    // requires that a shared_ptr already owns it.
    screen->setUpNavigationItems();
    return screen;
}

F2GridSortViewController::F2GridSortViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   GridSortOptions sortOptions, bool isNumeric,
                                                   bool includeGroupsOption)
    : F2TableViewController(userContext, nullptr, 1),
      sortOptions_(sortOptions),
      isNumeric_(isNumeric),
      includeGroups_(includeGroupsOption) {
    // Opening the screen without a sort preselects all rows, so pressing Apply at once delivers a
    // real sort. GridSortOptionNone is then delivered only through "Clear Sort".
    if (sortOptions_.sortOption == GridSortOptionNone) sortOptions_.sortOption = GridSortOptionAllRows;
    setTitle(kTitle);
}

void F2GridSortViewController::setUpNavigationItems() {
    // The screen holds its navigation item and thereby the buttons, so a strong pointer in their
    // handlers would form a cycle and keep the screen alive.
    std::weak_ptr<F2GridSortViewController> weak = sharedAs<F2GridSortViewController>();
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](auto&) {
        if (auto self = weak.lock()) self->applyButtonPressed();
    }));
    // Only phones get a Cancel button here; on other devices this method adds Apply alone.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone) {
        navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithSystemItem(
            platform::ui::BarButtonSystemItem::Cancel, [weak](auto&) {
                if (auto self = weak.lock()) self->cancelButtonPressed();
            }));
    }
}

void F2GridSortViewController::viewDidLoad() {
    // The table is built before the base class runs its own viewDidLoad, so that the content is
    // already set by then.
    updateContent();
    F2TableViewController::viewDidLoad();
}

// The sort type packs two independent choices, absolute or relative and ascending or descending,
// into one value. This and ascending() each read one half; a type outside the four named ones
// reads as relative and descending.
bool F2GridSortViewController::absolute() const {
    return sortOptions_.sortType == GridSortTypeAbsoluteAscending || sortOptions_.sortType == GridSortTypeAbsoluteDescending;
}

bool F2GridSortViewController::ascending() const {
    return sortOptions_.sortType == GridSortTypeRelativeAscending || sortOptions_.sortType == GridSortTypeAbsoluteAscending;
}

// Writes both halves at once. The one-argument setters below read the half they do not change and
// pass it in again: from GridSortTypeAbsoluteDescending, setAscending(true) finds absolute() true
// and stores GridSortTypeAbsoluteAscending.
void F2GridSortViewController::setAbsolute(bool absolute, bool ascending) {
    if (absolute) sortOptions_.sortType = ascending ? GridSortTypeAbsoluteAscending : GridSortTypeAbsoluteDescending;
    else sortOptions_.sortType = ascending ? GridSortTypeRelativeAscending : GridSortTypeRelativeDescending;
}

void F2GridSortViewController::setAbsolute(bool absolute) { setAbsolute(absolute, ascending()); }

void F2GridSortViewController::setAscending(bool ascending) { setAbsolute(absolute(), ascending); }

// Builds the sections from the current options. The marks set here are only the starting state:
// later taps change the options and the cells side by side, so a handler must keep both in step.
void F2GridSortViewController::updateContent() {
    auto table = F2Table::tableWithTitle(std::nullopt);
    std::weak_ptr<F2GridSortViewController> weak = sharedAs<F2GridSortViewController>();

    // One check mark per section: the chosen row's, the others cleared.
    const auto choose = [](F2TableRow& row) {
        row.uncheckOtherRowsInSameSection();
        row.cell()->setAccessoryType(Accessory::Checkmark);
        deselect(row);
    };

    if (includeGroups_) {
        auto section = F2TableSection::sectionWithTitle(std::nullopt);
        auto row = sortRow("Sort Within Groups", sortOptions_.sortOption == GridSortOptionWithinGroups);
        row->didSelect = [weak](F2TableRow& selected) {
            auto self = weak.lock();
            if (!self) return;
            // This row is a switch, so the state is read at the moment of the tap. It is saved
            // before the option is flipped because the new check mark depends on the old value.
            const bool within = self->sortOptions_.sortOption == GridSortOptionWithinGroups;
            self->sortOptions_.sortOption = within ? GridSortOptionAllRows : GridSortOptionWithinGroups;
            selected.cell()->setAccessoryType(within ? Accessory::None : Accessory::Checkmark);
            deselect(selected);
        };
        section->addRow(row);
        table->addSection(section);
    }
    // For a column that is not numeric the choice is left out, and the absolute or relative half
    // of the incoming type stays as it was.
    if (isNumeric_) {
        auto section = F2TableSection::sectionWithTitle(std::nullopt);
        for (const bool isAbsolute : {true, false}) {
            // Exactly one of the two rows starts checked. With GridSortTypeRelativeAscending,
            // absolute() is false, so "Absolute" compares unequal and "Relative" equal.
            auto row = sortRow(isAbsolute ? "Absolute" : "Relative", absolute() == isAbsolute);
            // The flag and the helper are captured by value because the handler runs long after
            // this loop and method have ended.
            row->didSelect = [weak, isAbsolute, choose](F2TableRow& selected) {
                auto self = weak.lock();
                if (!self) return;
                self->setAbsolute(isAbsolute);
                choose(selected);
            };
            section->addRow(row);
        }
        table->addSection(section);
    }
    {
        auto section = F2TableSection::sectionWithTitle(std::nullopt);
        for (const bool isAscending : {true, false}) {
            auto row = sortRow(isAscending ? "Ascending" : "Descending", ascending() == isAscending);
            row->didSelect = [weak, isAscending, choose](F2TableRow& selected) {
                auto self = weak.lock();
                if (!self) return;
                self->setAscending(isAscending);
                choose(selected);
            };
            section->addRow(row);
        }
        table->addSection(section);
    }
    {
        auto section = F2TableSection::sectionWithTitle(std::nullopt);
        // Works as a button rather than a choice: it is never checked, and a tap takes the same
        // path as Apply, so the delegate receives GridSortOptionNone and the screen closes at
        // once. The sort type is left unchanged.
        auto row = sortRow("Clear Sort", false);
        row->didSelect = [weak](F2TableRow&) {
            auto self = weak.lock();
            if (!self) return;
            self->sortOptions_.sortOption = GridSortOptionNone;
            self->applyButtonPressed();
        };
        section->addRow(row);
        table->addSection(section);
    }
    setDataTable(table);
}

void F2GridSortViewController::applyButtonPressed() {
    // Keeps the screen alive to the end of the method, since the delegate might drop the last
    // other reference before dismissViewController runs. Without a delegate the screen just
    // closes.
    auto self = sharedAs<F2GridSortViewController>();
    if (auto delegate = this->delegate()) delegate->sortOptionsViewControllerDidApplySortOptions(*this, sortOptions_);
    dismissViewController(true);
}

void F2GridSortViewController::cancelButtonPressed() {
    auto self = sharedAs<F2GridSortViewController>();
    // The delegate is told of the cancel but gets no options, so choices made on this screen are
    // dropped with it.
    if (auto delegate = this->delegate()) delegate->sortOptionsViewControllerDidCancel(*this);
    dismissViewController(true);
}
