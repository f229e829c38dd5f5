#pragma once

#include <string>

// Runs an application command for the grid (a chosen row gives "<key> Equity Q").
class G2GridCommandDelegate {
public:
    virtual ~G2GridCommandDelegate() = default;
    virtual void performControllerCommand(const std::string& command) = 0;
};
