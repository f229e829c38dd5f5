#pragma once

#include <cstdint>
#include <memory>

#include "src/uihelpers/core/Collection/F2ListPosition.h"

namespace platform {
class Object;
}
class F2ListModel;

using F2ListItem = std::shared_ptr<platform::Object>;

// Told of a list model's changes. A batch is listModelWillBeginChanges, one notification per
// change (deletions at positions before the batch, insertions at positions after it), then
// listModelDidEndChanges; a lone item notification may also come outside any batch. Every
// operation is optional.
class F2ListModelListener {
public:
    virtual ~F2ListModelListener() = default;
    virtual void listModelWillBeginChanges(F2ListModel& model) { (void)model; }
    virtual void listModelInserted(F2ListModel& model, const F2ListItem& item, F2ListPosition at) { (void)model, (void)item, (void)at; }
    virtual void listModelDeleted(F2ListModel& model, const F2ListItem& item, F2ListPosition from) { (void)model, (void)item, (void)from; }
    virtual void listModelMoved(F2ListModel& model, const F2ListItem& item, F2ListPosition from, F2ListPosition to) {
        (void)model, (void)item, (void)from, (void)to;
    }
    virtual void listModelUpdated(F2ListModel& model, const F2ListItem& item, F2ListPosition at) { (void)model, (void)item, (void)at; }
    virtual void listModelSectionInserted(F2ListModel& model, std::uint64_t index) { (void)model, (void)index; }
    virtual void listModelSectionDeleted(F2ListModel& model, std::uint64_t index) { (void)model, (void)index; }
    virtual void listModelSectionMoved(F2ListModel& model, std::uint64_t from, std::uint64_t to) { (void)model, (void)from, (void)to; }
    virtual void listModelDidEndChanges(F2ListModel& model) { (void)model; }
};
