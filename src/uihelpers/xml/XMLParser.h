#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"

class XMLParser;

// What an XMLParser tells as it reads, in document order, on the thread that calls `parse`.
// Every operation has a harmless default.
class XMLParserDelegate {
public:
    virtual ~XMLParserDelegate() = default;
    // `elementName` and `qualifiedName` are the name as written ("prefix:local" included);
    // namespaces are not processed, so `namespaceURI` is empty.
    virtual void didStartElement(XMLParser& parser, const std::string& elementName, const std::string& namespaceURI,
                                 const std::string& qualifiedName, const std::map<std::string, std::string>& attributes) {
        (void)parser, (void)elementName, (void)namespaceURI, (void)qualifiedName, (void)attributes;
    }
    virtual void didEndElement(XMLParser& parser, const std::string& elementName, const std::string& namespaceURI,
                               const std::string& qualifiedName) {
        (void)parser, (void)elementName, (void)namespaceURI, (void)qualifiedName;
    }
    // Character data, possibly in several pieces; entities and CDATA already resolved to text.
    virtual void foundCharacters(XMLParser& parser, const std::string& characters) { (void)parser, (void)characters; }
    // The first error; no event follows it.
    virtual void parseErrorOccurred(XMLParser& parser, const platform::Error& error) { (void)parser, (void)error; }
};

// An event-driven XML reader over bytes held in memory. Safe for outside input: it never loads
// anything from the network or the file system, refuses any document type declaration other than
// a bare "<!DOCTYPE name>" (and with them every declared or external entity), knows only the five
// predefined entities and character references, and stops at kMaxDepth nested elements and
// kMaxBytes of input. It stops at the first error; the events before it have been delivered.
class XMLParser {
public:
    // Errors carry this domain, the XML reader's own code and message, or the codes below.
    static constexpr const char* kErrorDomain = "NSXMLParserErrorDomain";
    static constexpr int kDocumentTypeRefusedCode = 1001;
    static constexpr int kTooDeepCode = 1002;
    static constexpr int kTooLargeCode = 1003;
    static constexpr int kAbortedCode = 512;
    static constexpr int kMaxDepth = 256;
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    // The bytes are copied.
    explicit XMLParser(std::string_view bytes);
    ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Held weakly in spirit: the delegate must outlive `parse`.
    void setDelegate(XMLParserDelegate* delegate) { delegate_ = delegate; }
    XMLParserDelegate* delegate() const { return delegate_; }

    // Reads the whole document; true when it was well-formed and not aborted. Once only.
    bool parse();
    // From inside an event: stop after it; parse then reports kAbortedCode.
    void abortParsing();
    // The error that ended the parse; code 0 when none.
    const platform::Error& parserError() const { return error_; }

private:
    struct Impl;
    friend struct Impl;
    std::string bytes_;
    XMLParserDelegate* delegate_ = nullptr;
    platform::Error error_;
    std::unique_ptr<Impl> impl_;
};
