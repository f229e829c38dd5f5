/*
 * Converts platform values to binary property lists and back, giving none for input that cannot be
 * converted.
 */
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabaseEncodingHelpers.h"

#include <exception>

#include "platform/foundation/PropertyList.h"

std::optional<platform::Data> F2KeyValueDatabaseEncodingHelpers::encode(const platform::Value& object) {
    try {
        return platform::PropertyList::write(object, platform::PropertyList::Format::Binary);
    } catch (const platform::PropertyListError&) {
        // Only a property-list error means there is no stored form; other exceptions reach the
        // caller.
        return std::nullopt;
    }
}

std::optional<platform::Value> F2KeyValueDatabaseEncodingHelpers::decodeDictionary(const platform::Data& bytes) {
    // Empty bytes hold no dictionary, so the parser is not asked.
    if (bytes.empty()) return std::nullopt;
    try {
        auto value = platform::PropertyList::read(bytes);
        if (!value.isDictionary()) return std::nullopt;
        return value;
    } catch (const std::exception&) {  // libplist refuses damaged bytes in more than one way
        return std::nullopt;
    }
}
