#pragma once

#include <stdexcept>
#include <string>

// A programming fault found at run time (a model class declared against its base's rules, a
// sender of a kind an action cannot present from). Its text names the fault.
class NSInternalInconsistencyException : public std::logic_error {
public:
    using std::logic_error::logic_error;
    static constexpr const char* kName = "NSInternalInconsistencyException";
};
