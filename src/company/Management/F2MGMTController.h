/*
 * Holds a company's management rows in a list model and exposes them through a controller that
 * also receives the fetch and photo callbacks. A successful outcome replaces the model as a whole,
 * so whoever holds an earlier model keeps the earlier rows. Photos are written into the existing
 * row objects, which the model shares by pointer with its readers. Control runs from refresh to
 * the core, back through the delegate methods, and out through the observable keys and the
 * selection delegate.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/Object.h"
#include "src/company/Management/F2MGMTCore.h"
#include "src/company/Management/F2MGMTExecutive.h"
#include "src/company/Management/F2MGMTPhotoService.h"
#include "src/company/Management/F2MGMTViewModel.h"
#include "src/uihelpers/core/Collection/F2ListModelBase.h"

// The rows of one company's management list; only a row's photo changes in place.
class F2MGMTListModel : public F2ListModelBase {
public:
    explicit F2MGMTListModel(std::vector<std::shared_ptr<F2MGMTExecutiveWithPhoto>> executives) : executives_(std::move(executives)) {}
    const std::vector<std::shared_ptr<F2MGMTExecutiveWithPhoto>>& executives() const { return executives_; }
    std::uint64_t numberOfSections() const override { return 1; }
    // Any section number gives the same count, so the section has to be checked separately, as
    // didSelectExecutiveAtPosition does.
    std::uint64_t numberOfItemsInSection(std::uint64_t) const override { return executives_.size(); }
    F2ListItem itemAtPosition(F2ListPosition position) const override;
    // A null result marks an index past the end.
    std::shared_ptr<F2MGMTExecutiveWithPhoto> executiveAt(std::size_t item) const {
        return item < executives_.size() ? executives_[item] : nullptr;
    }
    // The first row of that person gets the photo; its listeners hear of it.
    void setPhoto(const std::shared_ptr<platform::ui::Image>& photo, std::uint32_t personId);

private:
    std::vector<std::shared_ptr<F2MGMTExecutiveWithPhoto>> executives_;
};

// Told which row was chosen. The controller holds it weakly, so its owner has to keep it alive.
class F2MGMTControllerDelegate {
public:
    virtual ~F2MGMTControllerDelegate() = default;
    virtual void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) = 0;
};

// The view model of one company's management list: loads once (or when forced), publishes the
// observable "executivesListModel", "error" and "isLoading" (their values: a revision number of
// the list model, the error code or null, the flag), asks each executive's photo at most once per
// load. Main thread only; outcomes from other threads hop to the main queue.
class F2MGMTController : public platform::Object,
                         public F2MGMTViewModel,
                         public F2MGMTCoreDelegate,
                         public F2MGMTPhotoServiceDelegate {
public:
    static constexpr const char* kNoInformation = "No management information found";

    // The controller has to be owned by a shared_ptr, because refresh and the hop to the main
    // queue call shared_from_this.
    static std::shared_ptr<F2MGMTController> create(std::string kxid, std::string parseKey, std::shared_ptr<F2MGMTCore> core,
                                                    std::shared_ptr<F2MGMTPhotoService> photoService);
    F2MGMTController(std::string kxid, std::string parseKey, std::shared_ptr<F2MGMTCore> core,
                     std::shared_ptr<F2MGMTPhotoService> photoService);

    const std::string& kxid() const override { return kxid_; }
    const std::string& parseKey() const override { return parseKey_; }
    // Null until the first successful outcome; a reply without executives gives a model without
    // rows.
    const std::shared_ptr<F2MGMTListModel>& executivesListModel() const override { return executivesListModel_; }
    const std::optional<platform::Error>& error() const override { return error_; }
    bool isLoading() const override { return isLoading_; }
    const std::shared_ptr<F2MGMTPhotoService>& photoService() const { return photoService_; }
    void setDelegate(std::weak_ptr<F2MGMTControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2MGMTControllerDelegate> delegate() const { return delegate_.lock(); }

    void refresh(bool force) override;
    void requestPhotoForExecutive(std::uint32_t personId) override;
    void didSelectExecutiveAtPosition(F2ListPosition position) override;

    void mgmtCoreDidGetExecutives(F2MGMTCore& core, const std::vector<F2MGMTExecutive>& executives) override;
    void mgmtCoreDidGetErrorResponse(F2MGMTCore& core, const platform::Error& error) override;
    // Has to be called on the main thread: unlike the core callbacks, it changes the rows directly
    // without a queue hop.
    void photoServiceDidGetPhoto(F2MGMTPhotoService& service, const std::shared_ptr<platform::ui::Image>& photo,
                                 std::uint32_t personId) override;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    void onMain(std::function<void(F2MGMTController&)> block);
    void setLoading(bool loading);
    void setError(platform::Error error);
    void applyExecutives(const std::vector<F2MGMTExecutive>& executives);

    std::string kxid_;
    std::string parseKey_;
    std::shared_ptr<F2MGMTCore> core_;
    std::shared_ptr<F2MGMTPhotoService> photoService_;
    std::weak_ptr<F2MGMTControllerDelegate> delegate_;
    std::shared_ptr<F2MGMTListModel> executivesListModel_;
    // Counts the published lists, the first being 1, and serves as the observable value of
    // "executivesListModel".
    std::int64_t listRevision_ = 0;
    std::optional<platform::Error> error_;
    bool isLoading_ = false;
    // Set by the first refresh that has a company id; with an empty id refresh returns before
    // setting it.
    bool started_ = false;
    // Ids in the current list whose photo was not cached when the list was built and has not been
    // asked for since. A person listed twice appears twice.
    std::vector<std::uint32_t> photoRequestIds_;
    platform::KeyValueObservable observable_;
};
