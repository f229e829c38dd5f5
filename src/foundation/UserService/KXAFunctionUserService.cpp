#include "src/foundation/UserService/KXAFunctionUserService.h"

#include <utility>

std::shared_ptr<KXAFunctionUserService> KXAFunctionUserService::create(std::string name, Functions functions) {
    return std::make_shared<KXAFunctionUserService>(Passkey{}, std::move(name), std::move(functions));
}

KXAFunctionUserService::KXAFunctionUserService(const Passkey&, std::string name, Functions functions)
    : name_(std::move(name)), functions_(std::move(functions)) {}

void KXAFunctionUserService::start() {
    if (functions_.start) functions_.start();
}

void KXAFunctionUserService::stop() {
    if (functions_.stop) functions_.stop();
}

void KXAFunctionUserService::wipe() {
    if (functions_.wipe) functions_.wipe();
}
