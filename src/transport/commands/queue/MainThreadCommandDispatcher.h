#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class ICommand;

// Carries one command to the main thread: the pump posts it to the main run loop, which calls
// processCommand. It holds its share of the command until it is destroyed.
class MainThreadCommandDispatcher : public platform::Object {
public:
    static std::shared_ptr<MainThreadCommandDispatcher> create(std::shared_ptr<ICommand> command);

    struct Passkey;
    MainThreadCommandDispatcher(const Passkey&, std::shared_ptr<ICommand> command);
    ~MainThreadCommandDispatcher() override;

    // Runs the command. Main thread only; what the command throws is the command's own.
    void processCommand();

private:
    std::shared_ptr<ICommand> m_command;
};
