/*
 * Holds two non-scrolling tables in the same place under a segmented switch and shows one of them
 * by flipping their hidden flags. segControlDidChange is the single point that turns the selected
 * segment into visibility; the switch's handler, initialize and selectReplaySection all go through
 * it. The tables do not scroll, so the cell must be as tall as their content: cellHeight measures
 * the visible table, and layoutSubviews fits both.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneGroupCell.h"

#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/theme/Components/F2SegmentedControl.h"

using namespace platform::ui;
namespace U = F2Utils;

namespace {

// Runs any pending layout first, so the content size read afterwards belongs to the current rows
// and width.
double contentHeight(F2StaticTableView& table) {
    table.layoutIfNeeded();
    return table.contentSize().height;
}

}  // namespace

std::shared_ptr<F2EVTSPhoneGroupCell> F2EVTSPhoneGroupCell::create(const std::string& reuseIdentifier) {
    return make<F2EVTSPhoneGroupCell>(TableViewCellStyle::Default, reuseIdentifier);
}

F2EVTSPhoneGroupCell::~F2EVTSPhoneGroupCell() = default;

void F2EVTSPhoneGroupCell::initialize() {
    F2TableViewCell::initialize();
    cellInPhoneTable_ = F2StaticTableView::create(nullptr, TableViewStyle::Plain);
    replayPhoneTable_ = F2StaticTableView::create(nullptr, TableViewStyle::Plain);
    for (const auto& table : {cellInPhoneTable_, replayPhoneTable_}) {
        table->setScrollEnabled(false);
        contentView()->addSubview(table);
    }
    m_segmentedControl = F2SegmentedControl::create(Rect{0, 0, 0, kSwitchHeight});
    m_segmentedControl->setStyle(1);
    m_segmentedControl->setItems({std::string("Call-In"), std::string("Replay")});
    m_segmentedControl->setSelectedSegment(0);
    // The cell owns the control and the control keeps the handler, so a strong capture would form
    // a cycle and the cell would never be freed. shared_from_this also needs a shared_ptr that
    // already owns the cell, so this method cannot run from a constructor.
    std::weak_ptr<F2EVTSPhoneGroupCell> weak = std::static_pointer_cast<F2EVTSPhoneGroupCell>(shared_from_this());
    // The control selects on touch-down, so the sets switch at once.
    m_segmentedControl->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t) {
        if (auto self = weak.lock()) self->segControlDidChange();
    });
    contentView()->addSubview(m_segmentedControl);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    segControlDidChange();
}

void F2EVTSPhoneGroupCell::setCallInPhones(std::shared_ptr<F2Table> table) {
    cellInPhoneTable_->setDataTable(std::move(table));
    // The table is reloaded before layout is requested, since layoutSubviews sizes it from its
    // content.
    cellInPhoneTable_->reloadData();
    setNeedsLayout();
}

void F2EVTSPhoneGroupCell::setReplayPhones(std::shared_ptr<F2Table> table) {
    replayPhoneTable_->setDataTable(std::move(table));
    replayPhoneTable_->reloadData();
    setNeedsLayout();
}

void F2EVTSPhoneGroupCell::segControlDidChange() {
    const bool callIn = m_segmentedControl->selectedSegment() == 0;
    cellInPhoneTable_->setHidden(!callIn);
    replayPhoneTable_->setHidden(callIn);
}

void F2EVTSPhoneGroupCell::selectReplaySection() {
    m_segmentedControl->setSelectedSegment(1);
    // Called directly, so the visible table is right whether or not the control reports a
    // selection made in code.
    segControlDidChange();
}

// The result follows the visible table and so can change with the segment: a content of 110 gives
// 140, and one of 55 gives 85. Ask again after a switch or after new data.
double F2EVTSPhoneGroupCell::cellHeight() const {
    auto& shown = cellInPhoneTable_->isHidden() ? *replayPhoneTable_ : *cellInPhoneTable_;
    return contentHeight(shown) + kSwitchHeight;
}

bool F2EVTSPhoneGroupCell::isEmpty() const {
    std::size_t sections = 0;
    for (const auto& table : {cellInPhoneTable_, replayPhoneTable_}) {
        // A table without data adds nothing. One section in either set makes the cell non-empty,
        // even if that set is hidden.
        if (table->dataTable()) sections += table->dataTable()->sections().size();
    }
    return sections == 0;
}

void F2EVTSPhoneGroupCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = bounds().width();
    m_segmentedControl->setFrame(Rect{0, 0, width, kSwitchHeight});
    for (const auto& table : {cellInPhoneTable_, replayPhoneTable_}) {
        // The new width goes in with the old height, because the content is to be measured at the
        // width it will be shown at. The hidden table is sized too, so a later switch finds its
        // frame ready.
        table->setFrame(Rect{0, kSwitchHeight, width, table->frame().height()});
        U::setHeight(table.get(), contentHeight(*table));
    }
}
