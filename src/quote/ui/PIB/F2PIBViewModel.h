#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyValueObserving.h"

class F2PIBTopicListItem;
class F2PIBTopicListModel;

// What the report screen reads and asks of its model, observable under the names of its values
// ("securityName", "topicsListModel", "loadingTopics", "error", "canGenerateReport",
// "numTopicsSelected", "numTopicsTotal").
class F2PIBViewModel : public platform::KeyValueObserving {
public:
    virtual ~F2PIBViewModel() = default;
    virtual void selectItem(const std::shared_ptr<F2PIBTopicListItem>& item) = 0;
    virtual void deselectItem(const std::shared_ptr<F2PIBTopicListItem>& item) = 0;
    virtual void generateReport() = 0;
    virtual const std::string& securityName() const = 0;
    virtual bool isLoadingTopics() const = 0;
    virtual bool isSendingRequest() const = 0;
    virtual bool canGenerateReport() const = 0;
    virtual const std::optional<platform::Error>& error() const = 0;
    virtual const std::shared_ptr<F2PIBTopicListModel>& topicsListModel() const = 0;
    virtual std::uint64_t numTopicsSelected() const = 0;
    virtual std::uint64_t numTopicsTotal() const = 0;
    virtual const std::string& requestToken() const = 0;
};
