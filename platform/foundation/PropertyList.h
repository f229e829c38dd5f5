#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// Bad property-list bytes or text, a value with no property-list form, or a file that
// cannot be read or written.
class PropertyListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Property lists (XML and binary, through libplist) and `.strings` tables to and from Value.
//
// Types map one to one: bool, integer, real, string, data, date, array, dictionary. Null has
// no property-list form: writing a value that holds a null anywhere throws, as the platform
// serializer refuses it. Dates keep microseconds in binary form; the XML form holds whole
// seconds only (the format's `<date>` has no fraction).
class PropertyList {
public:
    enum class Format { Xml, Binary };

    // Binary when the bytes begin with "bplist00", XML otherwise.
    static Value read(const Data& bytes);
    static Value read(std::string_view bytes);
    static Data write(const Value& value, Format format);

    static Value readFile(const std::filesystem::path& path);
    // Null when the file is missing, unreadable or no property list.
    static std::optional<Value> tryReadFile(const std::filesystem::path& path);
    // Written to a temporary file in the same folder, then renamed over `path`, so readers
    // see the old or the new contents, never a part.
    static void writeFile(const std::filesystem::path& path, const Value& value, Format format = Format::Xml);

    // A strings table in the old text form: `"key" = "value";` entries, /* */ and // comments,
    // escapes \" \\ \n \t \r \UXXXX; `"key";` alone maps the key to itself. Text that begins
    // with "<?xml" or "bplist" is read as a property list. Returns a dictionary.
    static Value readStrings(std::string_view text);
};

}  // namespace platform
