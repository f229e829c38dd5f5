#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/foundation/UserService/KXAUserService.h"

// A per-user service made of functions: the adapter for stores whose wipe is a class function and
// whose start and stop, if any, belong to an object made elsewhere. Missing functions do nothing.
class KXAFunctionUserService : public KXAUserService {
public:
    struct Functions {
        std::function<void()> start = {};
        std::function<void()> stop = {};
        std::function<void()> wipe = {};
    };

    static std::shared_ptr<KXAFunctionUserService> create(std::string name, Functions functions,
                                                          KXAWipeStage stage = KXAWipeStage::Stores);

    struct Passkey;
    KXAFunctionUserService(const Passkey&, std::string name, Functions functions, KXAWipeStage stage);

    std::string userServiceName() const override { return name_; }
    void start() override;
    void stop() override;
    void wipe() override;
    KXAWipeStage wipeStage() const override { return stage_; }

private:
    const std::string name_;
    const Functions functions_;
    const KXAWipeStage stage_;
};

struct KXAFunctionUserService::Passkey {
private:
    Passkey() = default;
    friend class KXAFunctionUserService;
};
