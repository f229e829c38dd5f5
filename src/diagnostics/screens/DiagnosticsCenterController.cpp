/*
 * Turns taps in the diagnostics table into calls on the owner screen or into an action's own
 * function. The model translates an index path into a position, and the position's kind decides
 * what happens. Calls from the model for logout and firm number are passed on to the owner, which
 * is held weakly and may have gone.
 */
#include "src/diagnostics/screens/DiagnosticsCenterController.h"

#include "platform/ui/TableView.h"
#include "src/diagnostics/screens/DiagnosticsCenterGestureRecognizerDelegate.h"

std::shared_ptr<DiagnosticsCenterController> DiagnosticsCenterController::create(std::shared_ptr<DiagnosticsProvider> provider,
                                                                                 std::weak_ptr<DiagnosticsCenterControllerOwner> owner,
                                                                                 const std::string& deviceId) {
    auto controller = std::make_shared<DiagnosticsCenterController>(provider, std::move(owner));
    // The model needs a pointer to the finished controller, so it can't be made in the
    // constructor. The provider is copied for the controller first and moved away here.
    controller->model_ = DiagnosticsCenterModel::create(std::move(provider), controller, deviceId);
    return controller;
}

DiagnosticsCenterController::DiagnosticsCenterController(std::shared_ptr<DiagnosticsProvider> provider,
                                                         std::weak_ptr<DiagnosticsCenterControllerOwner> owner)
    : diagnosticsProvider_(std::move(provider)),
      owner_(std::move(owner)),
      gestureRecognizerDelegate_(DiagnosticsCenterGestureRecognizerDelegate::create()) {}

void DiagnosticsCenterController::infoCellWasLongPressed(platform::ui::GestureRecognizer& recognizer) {
    gestureRecognizerDelegate_->infoCellWasLongPressed(recognizer);
}

void DiagnosticsCenterController::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    if (!model_) return;
    auto position = model_->positionFor(indexPath);
    auto owner = owner_.lock();
    switch (position.kind) {
    case DiagnosticsCenterModel::Position::Info:
        break;
    case DiagnosticsCenterModel::Position::Log:
        if (!owner) break;
        // The live log shares the list with the files and is told apart by its name.
        if (position.text == DiagnosticsCenterModel::realTimeLogName()) {
            owner->shouldOpenRealTimeLogForCategory(position.category);
        } else {
            owner->shouldOpenLogFile(position.text, position.category);
        }
        break;
    case DiagnosticsCenterModel::Position::Action: {
        const auto& actions = model_->actionsToDisplay();
        if (position.index < actions.size() && actions[position.index].action()) {
            // A copy is called because the action may rebuild the model's list while it runs.
            auto action = actions[position.index].action();
            action();
        }
        // Done even when the row has no function to run.
        tableView.deselectRow(indexPath, true);
        break;
    }
    }
}

void DiagnosticsCenterController::logoutAndWipe() {
    if (auto owner = owner_.lock()) owner->logoutAndWipe();
}

std::int64_t DiagnosticsCenterController::userFirmNumber() {
    auto owner = owner_.lock();
    // 0 stands for an owner that has gone.
    return owner ? owner->userFirmNumber() : 0;
}
