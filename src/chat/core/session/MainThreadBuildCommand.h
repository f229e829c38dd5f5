#pragma once

#include <functional>
#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

// A reply whose objects touch the shared model (rooms through the room factory, users of the
// repository, a transcript): the parser reads and checks the reply on the reply thread and hands
// over plain values; this command builds the objects and the factory's command on the main thread
// and runs it there. Should the build still fail, the failure command runs instead, so the reply
// still gives its one outcome.
class MainThreadBuildCommand : public ExceptionLoggingCommand {
public:
    using Build = std::function<std::shared_ptr<ICommand>()>;
    MainThreadBuildCommand(Build build, Build failure) : build_(std::move(build)), failure_(std::move(failure)) {}

protected:
    void processWithLoggedExceptions() override;

private:
    Build build_;
    Build failure_;
};
