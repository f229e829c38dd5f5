#pragma once

#include <exception>
#include <string>

// Root of the failure kinds of the core. Every kind carries a reason composed by the thrower;
// the kinds add no file or line of their own (the catch site logs those). Thrown by value,
// caught by reference; copying never throws a kind of this family.
class KXException : public std::exception {
public:
    KXException() = default;
    explicit KXException(const std::string& reason);
    ~KXException() override;

    const std::string& reason() const noexcept { return reason_; }
    // The reason as NUL-terminated text, valid while the exception lives.
    const char* what() const noexcept override;

private:
    std::string reason_;
};
