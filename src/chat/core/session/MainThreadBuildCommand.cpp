/*
 * Builds a command and runs it at once; a std::exception thrown by the build is logged and swaps
 * in the failure command.
 */
#include "src/chat/core/session/MainThreadBuildCommand.h"

#include <exception>

#include "src/foundation/logging/KXConsole.h"

void MainThreadBuildCommand::processWithLoggedExceptions() {
    std::shared_ptr<ICommand> command;
    try {
        command = build_();
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "%s", error.what());
        if (failure_) command = failure_();
    }
    // Outside the try, so an exception while the command runs does not bring in the failure
    // command as well.
    if (command) command->process();
}
