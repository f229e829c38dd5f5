/*
 * Runs a command's work and turns a std::exception into one log line.
 */
#include "src/chat/core/commands/ExceptionLoggingCommand.h"

#include <exception>

#include "src/foundation/logging/KXConsole.h"

void ExceptionLoggingCommand::process() {
    try {
        processWithLoggedExceptions();
    } catch (const std::exception& error) {
        // Passed as an argument, so a percent sign in the message is not read as a format.
        KXLOG_ERROR(KXConsoleCategory::LOG, "%s", error.what());
    }
}
