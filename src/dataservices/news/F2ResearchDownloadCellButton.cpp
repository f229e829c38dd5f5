/*
 * Joins a download controller to a button that can be checked, highlighted and tapped. The button
 * owns its controller and observes it, and changes that may affect its look raise
 * displayGeneration_. A tap goes to the delegate either as a request to open the document or as a
 * new check mark.
 */
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"

#include <utility>

#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/F2ResearchDownloadCellButtonDelegate.h"

std::shared_ptr<F2ResearchDownloadCellButton> F2ResearchDownloadCellButton::create(
    const std::shared_ptr<KXAResearchManager>& manager) {
    auto button = std::make_shared<F2ResearchDownloadCellButton>(Passkey(), F2DocumentDownloadController::create(manager));
    // Done after construction because it needs the shared_ptr; the controller keeps it weakly, so
    // no ownership cycle arises.
    button->controller_->addObserver(button);
    return button;
}

F2ResearchDownloadCellButton::F2ResearchDownloadCellButton(const Passkey&,
                                                           std::shared_ptr<F2DocumentDownloadController> controller)
    : controller_(std::move(controller)) {}

F2ResearchDownloadCellButton::~F2ResearchDownloadCellButton() = default;

void F2ResearchDownloadCellButton::setDocumentId(const std::string& documentId) {
    // The mark belongs to the previous document, but it is also cleared when the same id is set
    // again.
    checked_ = false;
    controller_->setDocumentId(documentId);
    // A state change inside setDocumentId has already raised the number once, so one call may add
    // 2.
    ++displayGeneration_;
}

const std::string& F2ResearchDownloadCellButton::documentId() const { return controller_->documentId(); }

std::shared_ptr<KXAResearchDocument> F2ResearchDownloadCellButton::document() const { return controller_->document(); }

void F2ResearchDownloadCellButton::setChecked(bool checked) {
    checked_ = checked;
    ++displayGeneration_;
}

void F2ResearchDownloadCellButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    ++displayGeneration_;
}

void F2ResearchDownloadCellButton::tap() {
    auto delegate = delegate_.lock();
    if (controller_->state() == F2DocumentDownloadController::kStateComplete) {
        if (delegate) delegate->openDocumentForButton(*this);
        return;
    }
    // Toggled before the delegate is told, and also when there is none.
    setChecked(!checked_);
    if (delegate) delegate->cellButton(*this, checked_);
}

void F2ResearchDownloadCellButton::documentControllerDidChangeState(F2DocumentDownloadController&) {
    ++displayGeneration_;
}
