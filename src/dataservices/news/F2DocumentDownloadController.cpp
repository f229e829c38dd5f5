/*
 * Reduces the manager's record of one document to a single state number and tells observers when
 * that number changes. The manager's callbacks and a change of id all end in updateState, which
 * looks the record up again and ignores what the callback carried. The manager and the observers
 * are held weakly; once the manager is gone, the document reads as absent and the state as none.
 */
#include "src/dataservices/news/F2DocumentDownloadController.h"

#include <utility>

#include "src/dataservices/news/F2DocumentDownloadControllerDelegate.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"

std::shared_ptr<F2DocumentDownloadController> F2DocumentDownloadController::create(
    const std::shared_ptr<KXAResearchManager>& manager) {
    auto controller = std::make_shared<F2DocumentDownloadController>(Passkey(), manager);
    controller->updateState();
    return controller;
}

F2DocumentDownloadController::F2DocumentDownloadController(const Passkey&, std::weak_ptr<KXAResearchManager> manager)
    : manager_(std::move(manager)) {}

F2DocumentDownloadController::~F2DocumentDownloadController() {
    if (documentId_.empty()) return;
    // Identified by the raw pointer, because shared_from_this() no longer works in a destructor.
    if (auto manager = manager_.lock()) manager->removeDocumentObserver(this, documentId_);
}

std::shared_ptr<KXAResearchDocument> F2DocumentDownloadController::document() const {
    if (documentId_.empty()) return nullptr;
    auto manager = manager_.lock();
    return manager ? manager->findDocumentForID(documentId_) : nullptr;
}

void F2DocumentDownloadController::setDocumentId(const std::string& documentId) {
    // Setting the same id again neither repeats the registration nor notifies anyone.
    if (documentId == documentId_) return;
    if (auto manager = manager_.lock()) {
        if (!documentId_.empty()) manager->removeDocumentObserver(this, documentId_);
        if (!documentId.empty()) manager->addDocumentObserver(shared_from_this(), documentId);
    }
    // Stored before updateState, which finds the document through this id.
    documentId_ = documentId;
    updateState();
}

void F2DocumentDownloadController::addObserver(const std::shared_ptr<F2DocumentDownloadControllerDelegate>& observer) {
    if (!observer) return;
    // Drops dead entries and an earlier entry of the same observer, so one that is added twice is
    // told once.
    std::erase_if(observers_, [&](const auto& weak) { return weak.expired() || weak.lock() == observer; });
    observers_.push_back(observer);
}

void F2DocumentDownloadController::removeObserver(const std::shared_ptr<F2DocumentDownloadControllerDelegate>& observer) {
    std::erase_if(observers_, [&](const auto& weak) { return weak.expired() || weak.lock() == observer; });
}

void F2DocumentDownloadController::updateState() {
    int state = kStateNone;
    if (const auto current = document()) {
        // The order sets the priority: a document with both failed and queueTime set gives 1, not
        // 2.
        if (current->complete)
            state = kStateComplete;
        else if (current->failed)
            state = kStateFailed;
        else if (current->queueTime)
            state = kStateQueued;
    }
    // Progress callbacks that leave the state as it was end here, without a notification.
    if (state == state_) return;
    // Set before the observers are told, so that state() already gives them the new value.
    state_ = state;
    // A copy: an observer may add or remove observers while it is told.
    std::vector<std::shared_ptr<F2DocumentDownloadControllerDelegate>> live;
    for (const auto& weak : observers_)
        if (auto observer = weak.lock()) live.push_back(std::move(observer));
    for (const auto& observer : live) observer->documentControllerDidChangeState(*this);
}
