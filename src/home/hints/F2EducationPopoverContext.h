#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

// One entry of the hints' context stack: a screen in view, by id, and the object that pushed it
// (held weakly), from which a matched hint's anchor path starts.
class F2EducationPopoverContext : public platform::Object {
public:
    static std::shared_ptr<F2EducationPopoverContext> create(std::string contextId,
                                                             const std::shared_ptr<platform::Object>& owner);

    const std::string& contextId() const { return contextId_; }
    std::shared_ptr<platform::Object> contextOwner() const { return contextOwner_.lock(); }
    void setContextOwner(const std::shared_ptr<platform::Object>& owner) { contextOwner_ = owner; }

    std::string description() const override { return contextId_; }
    std::string className() const override { return "F2EducationPopoverContext"; }

private:
    F2EducationPopoverContext(std::string contextId, const std::shared_ptr<platform::Object>& owner)
        : contextId_(std::move(contextId)), contextOwner_(owner) {}

    std::string contextId_;
    std::weak_ptr<platform::Object> contextOwner_;
};
