#include "src/uihelpers/xml/XMLUtilities.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <climits>
#include <mutex>
#include <string>

#include "src/foundation/kxlib/KXSystemLog.h"

namespace {

bool xmlUtilIsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string xmlUtilTrimmed(const xmlChar* content) {
    std::string_view text(reinterpret_cast<const char*>(content));
    while (!text.empty() && xmlUtilIsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && xmlUtilIsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

void xmlUtilInitParserOnce() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Recover, no error reports, no warnings (the same bits for XML and HTML), and never the network.
constexpr int kXmlUtilXmlOptions = XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;
constexpr int kXmlUtilHtmlOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;

// Node dictionaries nest as deep as the document; the parser's own nesting limit bounds this.
platform::Value xmlUtilQueryParsed(xmlDoc* document, std::string_view query) {
    if (!document) {
        KXSystemLog::write("Unable to parse.");
        return {};
    }
    platform::Value result = XMLUtilities::XPathQueryForDoc(document, query);
    xmlFreeDoc(document);
    return result;
}

}  // namespace

platform::Value XMLUtilities::XPathQueryForXMLData(const platform::Data& data, std::string_view query) {
    return XPathQueryForXMLData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), query);
}

platform::Value XMLUtilities::XPathQueryForXMLData(std::string_view bytes, std::string_view query) {
    xmlUtilInitParserOnce();
    xmlDoc* document = bytes.size() > static_cast<std::size_t>(INT_MAX)
                           ? nullptr
                           : xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "", nullptr, kXmlUtilXmlOptions);
    return xmlUtilQueryParsed(document, query);
}

platform::Value XMLUtilities::XPathQueryForHTMLData(const platform::Data& data, std::string_view query) {
    return XPathQueryForHTMLData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), query);
}

platform::Value XMLUtilities::XPathQueryForHTMLData(std::string_view bytes, std::string_view query) {
    xmlUtilInitParserOnce();
    xmlDoc* document = bytes.size() > static_cast<std::size_t>(INT_MAX)
                           ? nullptr
                           : htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "", nullptr, kXmlUtilHtmlOptions);
    return xmlUtilQueryParsed(document, query);
}

platform::Value XMLUtilities::XPathQueryForDoc(_xmlDoc* document, std::string_view query) {
    xmlXPathContext* context = xmlXPathNewContext(document);
    if (!context) {
        KXSystemLog::write("Unable to create XPath context.");
        return {};
    }
    // Evaluation errors are reported by the log line below, not on standard error.
    context->error = [](void*, xmlError*) {};
    const std::string expression(query);
    xmlXPathObject* found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    if (!found) {
        KXSystemLog::write("Unable to evaluate XPath.");
        xmlXPathFreeContext(context);
        return {};
    }
    if (!found->nodesetval) {
        KXSystemLog::write("Nodes was nil.");
        xmlXPathFreeObject(found);
        xmlXPathFreeContext(context);
        return {};
    }
    platform::Value result = platform::Value::array();
    for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
        platform::Value node = DictionaryForNode(found->nodesetval->nodeTab[i], nullptr);
        if (!node.isNull()) result.append(std::move(node));
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return result;
}

namespace {

// Deeper than this, children are left out: the HTML parser accepts any nesting, and the
// conversion must not run out of stack on a hostile page.
constexpr int kXmlUtilMaxDepth = 256;

platform::Value xmlUtilNodeDictionary(xmlNode* node, platform::Value* parentResult, int depth);

}  // namespace

platform::Value XMLUtilities::DictionaryForNode(_xmlNode* node, platform::Value* parentResult) {
    return xmlUtilNodeDictionary(node, parentResult, 0);
}

namespace {

// Only these kinds are laid out as an xmlNode with a content field; attributes, documents and
// declarations keep other things at that place (an attribute its ID type, a document its
// compression level), which must never be read as text.
bool xmlUtilHoldsContent(const xmlNode& node) {
    switch (node.type) {
        case XML_ELEMENT_NODE:
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE:
        case XML_PI_NODE:
        case XML_COMMENT_NODE:
            return true;
        default:
            return false;
    }
}

platform::Value xmlUtilNodeDictionary(xmlNode* node, platform::Value* parentResult, int depth) {
    if (!node) return {};
    platform::Value result = platform::Value::dictionary();
    // A node-set may hold namespace declarations, whose structure is no xmlNode beyond its type:
    // nothing is read from those.
    if (node->type == XML_NAMESPACE_DECL) return result;
    if (node->name) result["nodeName"] = reinterpret_cast<const char*>(node->name);

    if (xmlUtilHoldsContent(*node) && node->content) {
        const bool isText = node->name && std::string_view(reinterpret_cast<const char*>(node->name)) == "text";
        if (isText && parentResult) {
            const std::string trimmed = xmlUtilTrimmed(node->content);
            if (const auto* existing = parentResult->find("nodeContent")) {
                (*parentResult)["nodeContent"] = existing->stringValue() + trimmed;
            } else {
                (*parentResult)["nodeContent"] = trimmed;
            }
            return {};
        }
        result["nodeContent"] = reinterpret_cast<const char*>(node->content);
    }

    // Attributes and children exist only on elements (and the document for children); other
    // node kinds reuse those fields for other things.
    if (node->type == XML_ELEMENT_NODE) {
        platform::Value attributes = platform::Value::array();
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            platform::Value entry = platform::Value::dictionary();
            if (attribute->name) entry["attributeName"] = reinterpret_cast<const char*>(attribute->name);
            if (attribute->children) {
                platform::Value content = xmlUtilNodeDictionary(attribute->children, &entry, depth + 1);
                if (!content.isNull()) entry["attributeContent"] = std::move(content);
            }
            if (entry.size() > 0) attributes.append(std::move(entry));
        }
        if (attributes.size() > 0) result["nodeAttributeArray"] = std::move(attributes);
    }

    // An attribute's value is its children (text, or entity references).
    const bool hasChildren = node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE ||
                             node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
    if (hasChildren && depth < kXmlUtilMaxDepth) {
        platform::Value children = platform::Value::array();
        for (xmlNode* child = node->children; child; child = child->next) {
            platform::Value converted = xmlUtilNodeDictionary(child, &result, depth + 1);
            if (!converted.isNull()) children.append(std::move(converted));
        }
        if (children.size() > 0) result["nodeChildArray"] = std::move(children);
    }
    return result;
}

}  // namespace
