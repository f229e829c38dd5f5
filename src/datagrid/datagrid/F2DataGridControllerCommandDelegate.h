#pragma once

#include <string>
#include <vector>

// Receives the commands of tapped data grid rows. A command with arguments (a drill-down grid:
// component id, layout id, grid id, title) comes through performControllerCommandArgs only when
// the delegate answers respondsToCommandArgs with true.
class F2DataGridControllerCommandDelegate {
public:
    virtual ~F2DataGridControllerCommandDelegate() = default;
    virtual void performControllerCommand(const std::string& command) = 0;
    virtual bool respondsToCommandArgs() const { return false; }
    // The command and the strings after it; screens pass the rest on to performControllerCommand(command, args).
    virtual void performControllerCommandArgs(const std::vector<std::string>& /*commandAndArgs*/) {}
    virtual void performControllerCommand(const std::string& /*command*/, const std::vector<std::string>& /*args*/) {}
};
