#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyValueObserving.h"
#include "src/uihelpers/core/Collection/F2ListPosition.h"

class F2MGMTListModel;

// What a management table needs of its view model: the rows, the last error and the loading flag,
// each observable under its key path ("executivesListModel", "error", "isLoading"), the company
// it lists, and the three requests a table makes. Main thread.
class F2MGMTViewModel : public platform::KeyValueObserving {
public:
    static constexpr const char* kExecutivesListModelKey = "executivesListModel";
    static constexpr const char* kErrorKey = "error";
    static constexpr const char* kIsLoadingKey = "isLoading";

    ~F2MGMTViewModel() override;

    virtual void didSelectExecutiveAtPosition(F2ListPosition position) = 0;
    virtual void requestPhotoForExecutive(std::uint32_t personId) = 0;
    virtual void refresh(bool force) = 0;
    // Absent before the first successful load.
    virtual const std::shared_ptr<F2MGMTListModel>& executivesListModel() const = 0;
    virtual const std::optional<platform::Error>& error() const = 0;
    virtual const std::string& kxid() const = 0;
    virtual const std::string& parseKey() const = 0;
    virtual bool isLoading() const = 0;
};
