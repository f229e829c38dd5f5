#pragma once

#include <string>

// The chat model's argument checks. Each raises its own kind of invalid-argument error, whose
// description names the argument, so a log line says which argument of which call was wrong.
class Requires {
public:
    // ArgumentNullException "Argument is null: <name>".
    template <typename Pointer>
    static void notNull(const Pointer& pointer, const char* name) {
        if (!pointer) failNull(name);
    }
    // ArgumentEmptyException "Argument is an empty string: <name>".
    static void notEmpty(const std::string& text, const char* name);
    // ArgumentInvalidException "Argument '<name>' is equal to specified value '<value>'".
    static void notEqual(long long value, long long forbidden, const char* name);

    [[noreturn]] static void failNull(const char* name);
};
