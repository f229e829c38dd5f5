/*
 * Forwards start, stop and wipe to stored functions, testing each first because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "src/foundation/UserService/KXAFunctionUserService.h"

#include <utility>

std::shared_ptr<KXAFunctionUserService> KXAFunctionUserService::create(std::string name, Functions functions,
                                                                       KXAWipeStage stage) {
    // make_shared needs a public constructor; the Passkey argument, which only this class can
    // make, still keeps outside code on this path.
    return std::make_shared<KXAFunctionUserService>(Passkey{}, std::move(name), std::move(functions), stage);
}

KXAFunctionUserService::KXAFunctionUserService(const Passkey&, std::string name, Functions functions,
                                               KXAWipeStage stage)
    : name_(std::move(name)), functions_(std::move(functions)), stage_(stage) {}

void KXAFunctionUserService::start() {
    if (functions_.start) functions_.start();
}

void KXAFunctionUserService::stop() {
    if (functions_.stop) functions_.stop();
}

void KXAFunctionUserService::wipe() {
    if (functions_.wipe) functions_.wipe();
}
