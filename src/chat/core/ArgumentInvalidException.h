#pragma once

#include <stdexcept>

// Raised by the chat model's argument checks (see Requires); what() is the whole sentence.
class ArgumentInvalidException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
