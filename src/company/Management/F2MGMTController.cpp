/*
 * Loads one company's executives into a list model and publishes the list, the loading flag and
 * errors to key-value observers. refresh starts the fetch, and its outcomes come back through core
 * callbacks that move to the main queue before touching state. A successful outcome replaces the
 * whole list model, fills in photos already cached and notes which ids still lack one. Those
 * photos are asked for later, one person at a time, and an arriving photo updates a row of the
 * current model.
 */
#include "src/company/Management/F2MGMTController.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"

F2ListItem F2MGMTListModel::itemAtPosition(F2ListPosition position) const {
    return executiveAt(static_cast<std::size_t>(position.row));
}

void F2MGMTListModel::setPhoto(const std::shared_ptr<platform::ui::Image>& photo, std::uint32_t personId) {
    for (std::size_t row = 0; row < executives_.size(); ++row) {
        if (executives_[row]->executive().personId() != personId) continue;
        executives_[row]->setPhoto(photo);
        const F2ListItem item = executives_[row];
        const auto position = F2ListPositionMake(0, row);
        enumerateListenersUsingBlock([&](F2ListModelListener& listener) { listener.listModelUpdated(*this, item, position); });
        return;
    }
}

std::shared_ptr<F2MGMTController> F2MGMTController::create(std::string kxid, std::string parseKey, std::shared_ptr<F2MGMTCore> core,
                                                           std::shared_ptr<F2MGMTPhotoService> photoService) {
    return std::make_shared<F2MGMTController>(std::move(kxid), std::move(parseKey), std::move(core), std::move(photoService));
}

F2MGMTController::F2MGMTController(std::string kxid, std::string parseKey, std::shared_ptr<F2MGMTCore> core,
                                   std::shared_ptr<F2MGMTPhotoService> photoService)
    : kxid_(std::move(kxid)), parseKey_(std::move(parseKey)), core_(std::move(core)), photoService_(std::move(photoService)) {}

platform::Value F2MGMTController::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "isLoading") return isLoading_;
    if (keyPath == "error") return error_ ? platform::Value(error_->code) : platform::Value();
    // The list is represented by its revision, so a replacement with identical rows still reads as
    // a change, for instance from 1 to 2.
    if (keyPath == "executivesListModel") return executivesListModel_ ? platform::Value(listRevision_) : platform::Value();
    return {};
}

void F2MGMTController::onMain(std::function<void(F2MGMTController&)> block) {
    auto main = platform::dispatch::Queue::main();
    // On the main queue the block runs before this call returns, so a kept reply is applied inside
    // refresh; from elsewhere it is queued, and dropped if the controller is gone by then.
    if (main->isCurrent()) {
        block(*this);
        return;
    }
    std::weak_ptr<F2MGMTController> weak = std::static_pointer_cast<F2MGMTController>(shared_from_this());
    main->async([weak, block = std::move(block)] {
        if (auto self = weak.lock()) block(*self);
    });
}

void F2MGMTController::setLoading(bool loading) {
    if (loading == isLoading_) return;
    isLoading_ = loading;
    observable_.didChangeValueForKey("isLoading", !loading, loading);
}

void F2MGMTController::setError(platform::Error error) {
    const platform::Value old = valueForKeyPath("error");
    error_ = std::move(error);
    // Observers hear every new error, also one with the code of the last.
    observable_.didChangeValueForKey("error", platform::Value(), valueForKeyPath("error"));
    (void)old;
}

void F2MGMTController::refresh(bool force) {
    if (kxid_.empty()) return;
    // started_ is not reset after a failure, so only a forced refresh fetches again.
    if (started_ && !force) return;
    started_ = true;
    // The flag goes up before the fetch because a kept reply may arrive during fetchExecutives and
    // lower it again; raised afterwards, it would stay up although a list is already shown.
    setLoading(true);
    if (core_) core_->fetchExecutives(kxid_, std::static_pointer_cast<F2MGMTController>(shared_from_this()));
}

void F2MGMTController::applyExecutives(const std::vector<F2MGMTExecutive>& executives) {
    setLoading(false);
    // Ids from the previous list are dropped, so a new list may ask once more for photos still not
    // cached.
    photoRequestIds_.clear();
    std::vector<std::shared_ptr<F2MGMTExecutiveWithPhoto>> rows;
    for (const auto& executive : executives) {
        auto photo = photoService_ ? photoService_->cachedPhotoWithPersonID(executive.personId()) : nullptr;
        if (!photo) photoRequestIds_.push_back(executive.personId());
        rows.push_back(std::make_shared<F2MGMTExecutiveWithPhoto>(executive, photo));
    }
    // The old revision has to be read before the list and the counter change; a first list is
    // announced as a step from null to 1.
    const platform::Value old = valueForKeyPath("executivesListModel");
    executivesListModel_ = std::make_shared<F2MGMTListModel>(std::move(rows));
    ++listRevision_;
    observable_.didChangeValueForKey("executivesListModel", old, valueForKeyPath("executivesListModel"));
    // An empty list is still published and then reported as error code 1, unless an earlier error
    // is held.
    if (executives.empty() && !error_)
        setError(platform::Error(kF2MGMTErrorDomain, 1,
                                 platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), kNoInformation}})));
}

void F2MGMTController::mgmtCoreDidGetExecutives(F2MGMTCore&, const std::vector<F2MGMTExecutive>& executives) {
    onMain([executives](F2MGMTController& self) { self.applyExecutives(executives); });
}

void F2MGMTController::mgmtCoreDidGetErrorResponse(F2MGMTCore&, const platform::Error& error) {
    onMain([error](F2MGMTController& self) {
        self.setLoading(false);
        self.setError(error);
    });
}

void F2MGMTController::requestPhotoForExecutive(std::uint32_t personId) {
    auto found = std::find(photoRequestIds_.begin(), photoRequestIds_.end(), personId);
    if (found == photoRequestIds_.end()) return;
    // The id leaves the list before the request, since a cached photo is answered during that
    // call. Duplicates go too: with [7, 9, 7], asking for 7 leaves [9].
    photoRequestIds_.erase(std::remove(photoRequestIds_.begin(), photoRequestIds_.end(), personId), photoRequestIds_.end());
    if (photoService_) photoService_->requestPhotoWithPersonID(personId);
}

void F2MGMTController::photoServiceDidGetPhoto(F2MGMTPhotoService&, const std::shared_ptr<platform::ui::Image>& photo,
                                               std::uint32_t personId) {
    if (executivesListModel_) executivesListModel_->setPhoto(photo, personId);
}

void F2MGMTController::didSelectExecutiveAtPosition(F2ListPosition position) {
    if (!executivesListModel_) return;
    // Positions outside the list are ignored, so the delegate is not handed a null executive.
    if (position.section >= executivesListModel_->numberOfSections()) return;
    if (position.row >= executivesListModel_->numberOfItemsInSection(position.section)) return;
    if (auto delegate = delegate_.lock()) delegate->onExecutiveSelected(executivesListModel_->executiveAt(static_cast<std::size_t>(position.row)));
}
