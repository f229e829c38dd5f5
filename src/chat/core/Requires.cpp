/*
 * Builds the sentence for a failed check and throws the matching exception; a check that passes
 * changes nothing.
 */
#include "src/chat/core/Requires.h"

#include "src/chat/core/ArgumentEmptyException.h"
#include "src/chat/core/ArgumentInvalidException.h"
#include "src/chat/core/ArgumentNullException.h"

// Called by the notNull template, so the header needs no exception type.
void Requires::failNull(const char* name) {
    throw ArgumentNullException(std::string("Argument is null: ") + name);
}

void Requires::notEmpty(const std::string& text, const char* name) {
    if (text.empty()) throw ArgumentEmptyException(std::string("Argument is an empty string: ") + name);
}

// With value 0, forbidden 0 and name "uuid" it throws "Argument 'uuid' is equal to specified value
// '0'"; with value 7 it returns.
void Requires::notEqual(long long value, long long forbidden, const char* name) {
    if (value == forbidden) {
        throw ArgumentInvalidException(std::string("Argument '") + name + "' is equal to specified value '" +
                                       std::to_string(value) + "'");
    }
}
