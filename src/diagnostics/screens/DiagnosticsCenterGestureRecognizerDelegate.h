#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace platform::ui {
class GestureRecognizer;
}
class F2CopyableUITableViewCell;

// The long press on an information row of the diagnostics centre: the row becomes the first
// responder, the shared edit menu ("Copy") points at it, and it is the one row shown selected
// (the row selected by an earlier press is deselected). Main thread.
class DiagnosticsCenterGestureRecognizerDelegate {
public:
    static std::shared_ptr<DiagnosticsCenterGestureRecognizerDelegate> create() {
        return std::make_shared<DiagnosticsCenterGestureRecognizerDelegate>();
    }

    // Acts only when the press has just begun on a copyable row.
    void infoCellWasLongPressed(platform::ui::GestureRecognizer& recognizer);

    // The rows shown selected by a press (at most one).
    std::vector<std::shared_ptr<F2CopyableUITableViewCell>> selectedCells() const;

private:
    mutable std::mutex m_selectedCellsMutex;  // guards m_selectedCells
    std::vector<std::weak_ptr<F2CopyableUITableViewCell>> m_selectedCells;
};
