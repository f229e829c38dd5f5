#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

struct _xmlDoc;
struct _xmlNode;

// Parses XML or HTML with libxml2 (in recovery mode, without network access) and answers an
// XPath query with one dictionary per matching node:
//   "nodeName"            the node's name ("text" for text nodes, "comment" for comments)
//   "nodeContent"         a text node queried directly: its content as is; an element: its text
//                         children, each trimmed, joined without separator; other nodes with
//                         content: the content as is
//   "nodeAttributeArray"  the attributes in document order, each a dictionary with
//                         "attributeName" and its value under "nodeContent" (trimmed text) or
//                         "attributeContent" (a node dictionary); present only when not empty
//   "nodeChildArray"      the dictionaries of the children other than text; only when not empty
// Failures (unparsable data, a query that does not evaluate or gives no node set) give a null
// value after a line in the system log; a query that matches nothing gives an empty array.
class XMLUtilities {
public:
    XMLUtilities() = delete;

    static platform::Value XPathQueryForXMLData(const platform::Data& data, std::string_view query);
    static platform::Value XPathQueryForXMLData(std::string_view bytes, std::string_view query);
    static platform::Value XPathQueryForHTMLData(const platform::Data& data, std::string_view query);
    static platform::Value XPathQueryForHTMLData(std::string_view bytes, std::string_view query);
    static platform::Value XPathQueryForDoc(_xmlDoc* document, std::string_view query);
    // The node's dictionary, or null when the node is a text node whose trimmed content went into
    // `parentResult` (a dictionary) instead.
    static platform::Value DictionaryForNode(_xmlNode* node, platform::Value* parentResult);
};
