/*
 * Declares the controller between the diagnostics table, its model and the screen that shows it.
 * The screen implements the owner interface and calls create, which also builds the model; the
 * controller then serves as the table's delegate and as the model's owner. Requests that need the
 * screen go out through the weak owner pointer.
 */
#pragma once

#include <memory>
#include <string>

#include "src/diagnostics/screens/DiagnosticsCenterModel.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class DiagnosticsCenterGestureRecognizerDelegate;
class DiagnosticsProvider;
class TarvoTransport;

// What the diagnostics centre's controller needs of its screen.
class DiagnosticsCenterControllerOwner {
public:
    virtual ~DiagnosticsCenterControllerOwner() = default;
    virtual void shouldOpenRealTimeLogForCategory(int category) = 0;
    virtual void shouldOpenLogFile(const std::string& fileName, int category) = 0;
    virtual void logoutAndWipe() = 0;
    virtual std::int64_t userFirmNumber() = 0;
};

// The diagnostics centre table's delegate: opens files and the live log, runs actions.
class DiagnosticsCenterController : public F2TableViewDelegate,
                                    public DiagnosticsCenterModelOwner,
                                    public std::enable_shared_from_this<DiagnosticsCenterController> {
public:
    // Use this rather than the constructor, which leaves the model unset.
    static std::shared_ptr<DiagnosticsCenterController> create(std::shared_ptr<DiagnosticsProvider> provider,
                                                                std::weak_ptr<DiagnosticsCenterControllerOwner> owner,
                                                                const std::string& deviceId);
    DiagnosticsCenterController(std::shared_ptr<DiagnosticsProvider> provider, std::weak_ptr<DiagnosticsCenterControllerOwner> owner);

    // Does nothing on a controller without a model.
    void reloadLogs() { if (model_) model_->reloadLogs(); }
    const std::shared_ptr<DiagnosticsCenterModel>& model() const { return model_; }

    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void logoutAndWipe() override;
    std::int64_t userFirmNumber() override;
    // Passed on to the gesture delegate, which the constructor creates.
    void infoCellWasLongPressed(platform::ui::GestureRecognizer& recognizer) override;
    const std::shared_ptr<DiagnosticsCenterGestureRecognizerDelegate>& gestureRecognizerDelegate() const {
        return gestureRecognizerDelegate_;
    }

private:
    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider_;
    // Weak, so a screen that holds its controller doesn't form a cycle with it; lock it before
    // each use.
    std::weak_ptr<DiagnosticsCenterControllerOwner> owner_;
    // Null until create sets it, hence the checks before use.
    std::shared_ptr<DiagnosticsCenterModel> model_;
    std::shared_ptr<DiagnosticsCenterGestureRecognizerDelegate> gestureRecognizerDelegate_;
};
