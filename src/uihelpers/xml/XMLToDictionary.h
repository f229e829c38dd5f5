#pragma once

#include <memory>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {
struct Error;
}

// Reads a whole XML document into nested dictionaries (platform::Value):
// - the result dictionary holds the document element under its name;
// - an element is a dictionary; each attribute is an entry "@" + name holding the attribute's text;
// - a child element is an entry under its name; a repeated name becomes an array in document order;
// - an element's text (each run trimmed of white space and line ends at both ends) replaces the
//   element in its parent when it has neither attributes nor children, else goes under "__text__";
// - an element with no text, no attributes and no children leaves nothing in its parent.
// Text that stands in a parent before one of its children goes to that child (the text gathered
// since the last element end goes to the next element that ends).
//
// Parsing is safe for outside input: no network access, no external entities or DTD loading, no
// entity expansion beyond the predefined ones, bounded nesting. Malformed XML gives a null value
// and, when asked for, an error.
class XMLToDictionary : public std::enable_shared_from_this<XMLToDictionary> {
public:
    // Domain of every error of the reader. Parse errors carry the XML parser's own code, message
    // and position ("lineNumber", "columnNumber" in the user info); input the reader refuses
    // before parsing (too large, nested too deep) has kInternalErrorCode.
    static constexpr const char* kErrorDomain = "NSXMLParserErrorDomain";
    static constexpr int kInternalErrorCode = 1;
    // Elements nested deeper than this end the parse with an error.
    static constexpr int kMaxDepth = 256;

    // The dictionary of the document, or a null value when it cannot be read; `error`, when
    // given, receives the parse error.
    static platform::Value dictionaryForXMLData(const platform::Data& data, platform::Error* error = nullptr);
    static platform::Value dictionaryForXMLData(std::string_view bytes, platform::Error* error = nullptr);
    // The text is split at line feeds, every line trimmed of white space and line ends at both
    // ends, and the lines joined without separator before it is read.
    static platform::Value dictionaryForXMLString(std::string_view text, platform::Error* error = nullptr);

    // A reader that stores parse errors through `errorOut` (may be null). The location must
    // outlive the calls to objectWithData.
    static std::shared_ptr<XMLToDictionary> create(platform::Error* errorOut = nullptr);

    // The dictionary of the document, or a null value when the parser reports an error.
    platform::Value objectWithData(std::string_view bytes);
    platform::Value objectWithData(const platform::Data& data);

    ~XMLToDictionary();
    XMLToDictionary(const XMLToDictionary&) = delete;
    XMLToDictionary& operator=(const XMLToDictionary&) = delete;

private:
    explicit XMLToDictionary(platform::Error* errorOut);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    platform::Error* m_errorPtr = nullptr;
};
