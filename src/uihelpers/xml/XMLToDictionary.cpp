#include "src/uihelpers/xml/XMLToDictionary.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"

namespace {

constexpr const char* kXmlDictTextKey = "__text__";

bool xmlDictIsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view xmlDictTrimmed(std::string_view text) {
    while (!text.empty() && xmlDictIsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && xmlDictIsBlank(text.back())) text.remove_suffix(1);
    return text;
}

void xmlDictInitParserOnce() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

platform::Error xmlDictError(std::int64_t code, std::string message, int line = 0, int column = 0) {
    auto info = platform::Value::dictionary();
    info[platform::Error::kLocalizedDescriptionKey] = std::move(message);
    if (line > 0) info["lineNumber"] = line;
    if (column > 0) info["columnNumber"] = column;
    return platform::Error(XMLToDictionary::kErrorDomain, code, std::move(info));
}

struct XmlDictParserContextDeleter {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};
struct XmlDictDocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

}  // namespace

// The reader follows the parser's events in document order (element start, text, element end)
// over the parsed tree; the tree is walked rather than streamed so that the parser's own
// limits and merging of adjacent text apply before any of it reaches the result.
struct XMLToDictionary::Impl {
    struct OpenElement {
        std::string name;
        platform::Value dictionary;  // attributes and children gathered so far
    };
    std::vector<OpenElement> stack;  // the result dictionary at the bottom
    std::string text;                // text gathered since the last element end
    std::optional<platform::Error> failure;

    void start() {
        stack.clear();
        stack.push_back({std::string(), platform::Value::dictionary()});
        text.clear();
        failure.reset();
    }

    // Names as written, prefix included ("soap:Envelope"): the reader does not resolve
    // namespaces, and namespace declarations are attributes like any other ("@xmlns:soap").
    static std::string qualifiedName(const xmlNs* ns, const xmlChar* name) {
        std::string text;
        if (ns && ns->prefix) {
            text = reinterpret_cast<const char*>(ns->prefix);
            text += ':';
        }
        text += reinterpret_cast<const char*>(name);
        return text;
    }

    void startElement(const xmlNode* node) {
        OpenElement element{qualifiedName(node->ns, node->name), platform::Value::dictionary()};
        for (const xmlNs* ns = node->nsDef; ns; ns = ns->next) {
            std::string key = "@xmlns";
            if (ns->prefix) key += ':' + std::string(reinterpret_cast<const char*>(ns->prefix));
            element.dictionary[key] = std::string(ns->href ? reinterpret_cast<const char*>(ns->href) : "");
        }
        for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
            xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
            element.dictionary["@" + qualifiedName(attr->ns, attr->name)] =
                std::string(value ? reinterpret_cast<const char*>(value) : "");
            if (value) xmlFree(value);
        }
        stack.push_back(std::move(element));
    }

    void characters(const xmlChar* content) {
        if (!content) return;
        text += xmlDictTrimmed(reinterpret_cast<const char*>(content));
    }

    void endElement() {
        OpenElement element = std::move(stack.back());
        stack.pop_back();
        platform::Value& parent = stack.back().dictionary;

        std::optional<platform::Value> value;
        if (!text.empty()) {
            if (element.dictionary.size() > 0) {
                element.dictionary[kXmlDictTextKey] = std::move(text);
                value = std::move(element.dictionary);
            } else {
                value = std::move(text);
            }
            text.clear();
        } else if (element.dictionary.size() > 0) {
            value = std::move(element.dictionary);
        }

        auto& entries = parent.asDictionary();
        const auto found = entries.find(element.name);
        platform::Value* existing = found == entries.end() ? nullptr : &found->second;
        if (!value) {
            // An empty repeat still turns its name into an array: it entered the parent at its
            // start and leaves only its own entry when it ends.
            if (existing && !existing->isArray()) *existing = platform::Value::array({std::move(*existing)});
            return;
        }
        if (!existing) {
            entries.emplace(std::move(element.name), std::move(*value));
        } else if (existing->isArray()) {
            existing->append(std::move(*value));
        } else {
            *existing = platform::Value::array({std::move(*existing), std::move(*value)});
        }
    }

    // Walks the children of `node` in document order. False when nesting exceeds the limit.
    bool walk(const xmlNode* first, int depth) {
        for (const xmlNode* node = first; node; node = node->next) {
            switch (node->type) {
            case XML_ELEMENT_NODE:
                if (depth >= XMLToDictionary::kMaxDepth) return false;
                startElement(node);
                if (!walk(node->children, depth + 1)) return false;
                endElement();
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                characters(node->content);
                break;
            default:
                // Comments, processing instructions and references to entities the document
                // declares itself (never expanded) carry no text of the result.
                break;
            }
        }
        return true;
    }
};

XMLToDictionary::XMLToDictionary(platform::Error* errorOut) : m_impl(std::make_unique<Impl>()), m_errorPtr(errorOut) {}

XMLToDictionary::~XMLToDictionary() = default;

std::shared_ptr<XMLToDictionary> XMLToDictionary::create(platform::Error* errorOut) {
    return std::shared_ptr<XMLToDictionary>(new XMLToDictionary(errorOut));
}

platform::Value XMLToDictionary::dictionaryForXMLData(const platform::Data& data, platform::Error* error) {
    return create(error)->objectWithData(data);
}

platform::Value XMLToDictionary::dictionaryForXMLData(std::string_view bytes, platform::Error* error) {
    return create(error)->objectWithData(bytes);
}

platform::Value XMLToDictionary::dictionaryForXMLString(std::string_view text, platform::Error* error) {
    std::string joined;
    joined.reserve(text.size());
    while (true) {
        const auto lineEnd = text.find('\n');
        joined += xmlDictTrimmed(text.substr(0, lineEnd));
        if (lineEnd == std::string_view::npos) break;
        text.remove_prefix(lineEnd + 1);
    }
    return dictionaryForXMLData(std::string_view(joined), error);
}

platform::Value XMLToDictionary::objectWithData(const platform::Data& data) {
    return objectWithData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

platform::Value XMLToDictionary::objectWithData(std::string_view bytes) {
    Impl& impl = *m_impl;
    impl.start();
    auto fail = [this](platform::Error error) {
        if (m_errorPtr) *m_errorPtr = std::move(error);
        return platform::Value();
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail(xmlDictError(kInternalErrorCode, "The XML document is too large."));
    }

    xmlDictInitParserOnce();
    std::unique_ptr<xmlParserCtxt, XmlDictParserContextDeleter> context(xmlNewParserCtxt());
    if (!context) return fail(xmlDictError(XML_ERR_NO_MEMORY, "Out of memory."));
    // No network, no external subset, no entity substitution: outside input cannot make the
    // parser fetch anything or expand declared entities. libxml2's default nesting limit holds
    // (no XML_PARSE_HUGE).
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    std::unique_ptr<xmlDoc, XmlDictDocDeleter> document(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!document || !context->wellFormed) {
        const xmlError* last = xmlCtxtGetLastError(context.get());
        if (last && last->code != XML_ERR_OK) {
            std::string message = last->message ? std::string(xmlDictTrimmed(last->message)) : std::string();
            return fail(xmlDictError(last->code, std::move(message), last->line, last->int2));
        }
        return fail(xmlDictError(kInternalErrorCode, "The XML document could not be read."));
    }

    if (!impl.walk(document->children, 0)) {
        return fail(xmlDictError(kInternalErrorCode, "The XML document is nested too deeply."));
    }
    platform::Value result = std::move(impl.stack.front().dictionary);
    impl.start();
    return result;
}
