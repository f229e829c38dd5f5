#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class Archivable;

// Hex and MD5 text, and keyed archives: an object or value kept as an XML property list whose one
// root entry has the key "root" (as data, or as that XML's UTF-8 text).
namespace F2Utils {

// Two lower-case digits per byte; with `asBlob`, wrapped as x'...' (the same as HexConvert's).
std::string hexString(const unsigned char* bytes, std::size_t length, bool asBlob);

// The MD5 digest of the bytes as 32 lower-case hex digits.
std::string md5HashOfString(const std::string& text);

// The archive of a value (archived objects nested in it come from Archivable::archivedValue).
// Null values inside dictionaries and arrays are left out, as an archive holds no nil entries.
platform::Data encodedDataFromObject(const platform::Value& object);
platform::Data encodedDataFromObject(const Archivable& object);
std::string encodedStringFromObject(const platform::Value& object);
std::string encodedStringFromObject(const Archivable& object);

// The value under "root"; nothing for no data or an empty text, and for anything that is not
// such an archive (no failure is passed on).
std::optional<platform::Value> objectFromEncodedData(const std::optional<platform::Data>& data);
std::optional<platform::Value> objectFromEncodedString(const std::optional<std::string>& text);

// Reads the archived object under "root" into `object`; false when the text is no archive of an
// object of its class.
bool objectFromEncodedString(const std::optional<std::string>& text, Archivable& object);

}  // namespace F2Utils
