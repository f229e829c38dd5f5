#pragma once

#include <string>

// One result of the autocomplete transaction, as read from the reply: a security, a function of
// the command language or another result. A plain value; every text is UTF-8 and empty by default.
struct AutoCompleteRow {
    std::string heading;      // "Security" for a security of the reply, else the heading the service gives
    std::string keyword;      // ticker, function mnemonic or name
    std::string description;  // shown beside the keyword
    std::string runCmd;       // the command line that runs the result; empty: the keyword is run
    std::string country;
    std::string type;         // "Kestrolan" for a security of the reply, else empty
    std::string industry;

    // runCmd when it is not empty, else the keyword.
    std::string getRunCmd() const { return runCmd.empty() ? keyword : runCmd; }
};
