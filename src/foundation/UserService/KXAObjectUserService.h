#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "src/foundation/UserService/KXAUserService.h"

// A per-user service around an object made elsewhere (a manager, a store): start and stop reach
// the object, and the wipe gets it too, or null when it could not be made this session (the wipe
// must still remove what earlier sessions left). Find it in a registry by its type,
// `registry.find<KXAObjectUserService<F2KeyValueStore>>()`. Missing functions do nothing.
template <typename T>
class KXAObjectUserService final : public KXAUserService {
public:
    struct Functions {
        std::function<void(T&)> start = {};
        std::function<void(T&)> stop = {};
        std::function<void(T*)> wipe = {};
    };

    static std::shared_ptr<KXAObjectUserService> create(std::string name, std::shared_ptr<T> object,
                                                        Functions functions,
                                                        KXAWipeStage stage = KXAWipeStage::Stores) {
        return std::shared_ptr<KXAObjectUserService>(
            new KXAObjectUserService(std::move(name), std::move(object), std::move(functions), stage));
    }

    // The object, or null when it could not be made.
    const std::shared_ptr<T>& object() const { return object_; }

    std::string userServiceName() const override { return name_; }
    void start() override {
        if (object_ && functions_.start) functions_.start(*object_);
    }
    void stop() override {
        if (object_ && functions_.stop) functions_.stop(*object_);
    }
    void wipe() override {
        if (functions_.wipe) functions_.wipe(object_.get());
    }
    KXAWipeStage wipeStage() const override { return stage_; }

private:
    KXAObjectUserService(std::string name, std::shared_ptr<T> object, Functions functions, KXAWipeStage stage)
        : name_(std::move(name)), object_(std::move(object)), functions_(std::move(functions)), stage_(stage) {}

    const std::string name_;
    const std::shared_ptr<T> object_;
    const Functions functions_;
    const KXAWipeStage stage_;
};
