/*
 * Runs libxml2's push parser over the stored bytes and turns its SAX callbacks into delegate
 * events. parse sets up the handler, feeds everything in one call, and the static callbacks
 * recover their Impl from the user data pointer. Events go through deliver, errors through fail,
 * which records the first one in error_ and sets the stopped flag that silences the rest. A
 * delegate's exception is parked during the parse and thrown again once the libxml2 context is
 * freed. An XMLParser serves for one parse.
 */
#include "src/uihelpers/xml/XMLParser.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <exception>
#include <mutex>
#include <utility>

namespace {

// A null pointer becomes an empty string, since building std::string from null is undefined.
std::string xmlParserText(const xmlChar* text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

std::string xmlParserQualified(const xmlChar* localname, const xmlChar* prefix) {
    if (!prefix) return xmlParserText(localname);
    return xmlParserText(prefix) + ":" + xmlParserText(localname);
}

// Line and column count from 1, so 0 means unknown and its key is left out of the info dictionary.
platform::Error xmlParserError(std::int64_t code, std::string message, int line = 0, int column = 0) {
    auto info = platform::Value::dictionary();
    info[platform::Error::kLocalizedDescriptionKey] = std::move(message);
    if (line > 0) info["lineNumber"] = line;
    if (column > 0) info["columnNumber"] = column;
    return platform::Error(XMLParser::kErrorDomain, code, std::move(info));
}

void xmlParserInitOnce() {
    // The flag keeps two threads that parse for the first time from running xmlInitParser at once.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace

// The libxml2 context and the SAX callbacks that forward to the delegate. Every callback stops
// doing anything once the parse has an error, so no event follows the first one.
struct XMLParser::Impl {
    XMLParser& owner;
    xmlParserCtxtPtr context = nullptr;
    // Number of elements now open; the document element makes it 1.
    int depth = 0;
    // Set by the first error and at the end of a parse, and never cleared.
    bool stopped = false;
    // Holds what the delegate threw until parse can throw it again outside libxml2's C frames.
    std::exception_ptr delegateException;

    explicit Impl(XMLParser& o) : owner(o) {}

    static Impl& of(void* userData) { return *static_cast<Impl*>(userData); }

    void fail(platform::Error error) {
        if (stopped) return;
        // Set before the delegate is told, so an abortParsing call from within parseErrorOccurred
        // returns at once instead of recursing.
        stopped = true;
        owner.error_ = std::move(error);
        if (context) xmlStopParser(context);
        if (owner.delegate_) {
            try {
                owner.delegate_->parseErrorOccurred(owner, owner.error_);
            } catch (...) {
                // If the delegate throws here after an event has already thrown, this later
                // exception replaces the first.
                delegateException = std::current_exception();
            }
        }
    }

    // Every event passes through here because a C++ exception must not unwind through libxml2's C
    // code. A throw is stored and then treated as an abort, which also stops the parser.
    template <typename F>
    void deliver(F&& call) {
        if (stopped || !owner.delegate_) return;
        try {
            call(*owner.delegate_);
        } catch (...) {
            delegateException = std::current_exception();
            fail(xmlParserError(kAbortedCode, "The delegate ended the parse."));
        }
    }

    static void startElement(void* userData, const xmlChar* localname, const xmlChar* prefix, const xmlChar* /*uri*/,
                             int /*nbNamespaces*/, const xmlChar** /*namespaces*/, int nbAttributes, int /*nbDefaulted*/,
                             const xmlChar** attributes) {
        Impl& impl = of(userData);
        if (impl.stopped) return;
        // Counted before the test, so 256 nested elements pass and the 257th ends the parse
        // without a start event.
        if (++impl.depth > XMLParser::kMaxDepth) {
            impl.fail(xmlParserError(kTooDeepCode, "The XML document is nested too deeply."));
            return;
        }
        std::map<std::string, std::string> attributeMap;
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar** a = attributes + 5 * i;  // localname, prefix, URI, value start, value end
            // The value is not zero-terminated; its length is the distance between the two
            // pointers, 3 for a="red".
            std::string value(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
            attributeMap[xmlParserQualified(a[0], a[1])] = std::move(value);
        }
        const std::string name = xmlParserQualified(localname, prefix);
        impl.deliver([&](XMLParserDelegate& d) { d.didStartElement(impl.owner, name, std::string(), name, attributeMap); });
    }

    static void endElement(void* userData, const xmlChar* localname, const xmlChar* prefix, const xmlChar* /*uri*/) {
        Impl& impl = of(userData);
        if (impl.stopped) return;
        --impl.depth;
        const std::string name = xmlParserQualified(localname, prefix);
        impl.deliver([&](XMLParserDelegate& d) { d.didEndElement(impl.owner, name, std::string(), name); });
    }

    static void characters(void* userData, const xmlChar* text, int length) {
        Impl& impl = of(userData);
        if (impl.stopped || length <= 0) return;
        const std::string piece(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        impl.deliver([&](XMLParserDelegate& d) { d.foundCharacters(impl.owner, piece); });
    }

    // Only the predefined entities exist; nothing declared in the document is ever looked up.
    static xmlEntityPtr getEntity(void* /*userData*/, const xmlChar* name) { return xmlGetPredefinedEntity(name); }

    // A bare "<!DOCTYPE name>", the usual head of an HTML document, declares nothing and names
    // nothing to fetch, so it passes. An external identifier or an internal subset (the reader
    // stands on its "[" now; on the closing ">" when there is none) is refused.
    static void internalSubset(void* userData, const xmlChar* /*name*/, const xmlChar* externalId, const xmlChar* systemId) {
        Impl& impl = of(userData);
        const xmlParserInputPtr input = impl.context ? impl.context->input : nullptr;
        // The pointer checks come before the read of *input->cur; when the position cannot be
        // determined, the declaration is refused.
        const bool bare = !externalId && !systemId && input && input->cur && input->cur < input->end && *input->cur == '>';
        if (bare) return;
        impl.fail(xmlParserError(kDocumentTypeRefusedCode, "Document type declarations are not accepted."));
    }

    static void structuredError(void* userData, xmlErrorPtr error) {
        // Warnings are ignored, while recoverable errors end the parse just as fatal ones do.
        if (!error || error->level < XML_ERR_ERROR) return;
        // Namespaces are not processed: an undeclared prefix is just part of the name.
        if (error->domain == XML_FROM_NAMESPACE) return;
        std::string message = error->message ? error->message : "";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        of(userData).fail(xmlParserError(error->code, std::move(message), error->line, error->int2));
    }
};

XMLParser::XMLParser(std::string_view bytes) : bytes_(bytes), impl_(std::make_unique<Impl>(*this)) {}

XMLParser::~XMLParser() = default;

// Goes through fail, so the delegate receives parseErrorOccurred before this returns. After an
// earlier error or a finished parse it does nothing.
void XMLParser::abortParsing() {
    impl_->fail(xmlParserError(kAbortedCode, "The parse was aborted."));
}

bool XMLParser::parse() {
    Impl& impl = *impl_;
    // A live context means parse was called from inside an event; stopped means the parser is
    // already used up or aborted.
    if (impl.context || impl.stopped) return false;
    if (bytes_.size() > kMaxBytes || bytes_.size() > static_cast<std::size_t>(INT_MAX)) {
        impl.fail(xmlParserError(kTooLargeCode, "The XML document is too large."));
        return false;
    }
    xmlParserInitOnce();
    xmlSAXHandler handler{};
    // Without this marker libxml2 ignores the namespace-aware element callbacks and the structured
    // error callback.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &Impl::startElement;
    handler.endElementNs = &Impl::endElement;
    handler.characters = &Impl::characters;
    // CDATA shares the text callback, so the delegate cannot tell it from ordinary characters.
    handler.cdataBlock = &Impl::characters;
    handler.getEntity = &Impl::getEntity;
    handler.internalSubset = &Impl::internalSubset;
    handler.serror = &Impl::structuredError;

    impl.context = xmlCreatePushParserCtxt(&handler, &impl, nullptr, 0, nullptr);
    if (!impl.context) {
        impl.fail(xmlParserError(XML_ERR_NO_MEMORY, "Out of memory."));
        return false;
    }
    // No network, no DTD loading, no entity substitution beyond the predefined ones.
    xmlCtxtUseOptions(impl.context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // All callbacks run inside this call. The final 1 marks the end of input, so an unclosed
    // element is reported; the size check above keeps the cast to int from overflowing.
    xmlParseChunk(impl.context, bytes_.data(), static_cast<int>(bytes_.size()), 1);
    // Covers a document found malformed without any error having gone through fail.
    if (!impl.stopped && !impl.context->wellFormed) {
        const xmlError* last = xmlCtxtGetLastError(impl.context);
        if (last && last->code != XML_ERR_OK) {
            impl.fail(xmlParserError(last->code, last->message ? last->message : "", last->line, last->int2));
        } else {
            impl.fail(xmlParserError(XML_ERR_INTERNAL_ERROR, "The XML document could not be read."));
        }
    }
    xmlFreeParserCtxt(impl.context);
    impl.context = nullptr;
    // Needed after success too: the context is null again, so this flag alone makes a second parse
    // return false.
    impl.stopped = true;
    // Thrown only after the context is freed, so the exception leaks nothing; the exchange clears
    // the stored copy.
    if (impl.delegateException) std::rethrow_exception(std::exchange(impl.delegateException, nullptr));
    return error_.code == 0;
}
