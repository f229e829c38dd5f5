#include "src/diagnostics/screens/DiagnosticsCenterGestureRecognizerDelegate.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "src/uihelpers/TextViews/F2CopyableUITableViewCell.h"

void DiagnosticsCenterGestureRecognizerDelegate::infoCellWasLongPressed(platform::ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != platform::ui::GestureState::Began) return;
    auto cell = std::dynamic_pointer_cast<F2CopyableUITableViewCell>(recognizer.view());
    if (!cell) return;
    std::vector<std::weak_ptr<F2CopyableUITableViewCell>> previous;
    {
        std::lock_guard lock(m_selectedCellsMutex);
        previous.swap(m_selectedCells);
        m_selectedCells.push_back(cell);
    }
    cell->becomeFirstResponder();
    auto& menu = platform::ui::MenuController::shared();
    menu.setTargetRect(cell->frame(), cell->superview());
    menu.setMenuVisible(true, true);
    for (const auto& weak : previous) {
        if (auto old = weak.lock(); old && old != cell) old->deselect();
    }
    cell->select();
}

std::vector<std::shared_ptr<F2CopyableUITableViewCell>> DiagnosticsCenterGestureRecognizerDelegate::selectedCells() const {
    std::lock_guard lock(m_selectedCellsMutex);
    std::vector<std::shared_ptr<F2CopyableUITableViewCell>> cells;
    for (const auto& weak : m_selectedCells) {
        if (auto cell = weak.lock()) cells.push_back(cell);
    }
    return cells;
}
