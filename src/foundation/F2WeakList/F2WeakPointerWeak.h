#pragma once

#include <memory>
#include <mutex>

#include "src/foundation/F2WeakList/F2WeakPointer.h"

// The zeroing kind: `object()` is the object while it lives and null once it is gone.
class F2WeakPointerWeak : public F2WeakPointer {
public:
    static std::shared_ptr<F2WeakPointerWeak> create(const std::shared_ptr<platform::Object>& object = nullptr);

    std::shared_ptr<platform::Object> object() const override;
    void setObject(const std::shared_ptr<platform::Object>& object) override;

    std::string className() const override;
    std::vector<std::string> classChain() const override;

private:
    F2WeakPointerWeak() = default;

    mutable std::mutex objectMutex_;  // guards object_
    std::weak_ptr<platform::Object> object_;
};
