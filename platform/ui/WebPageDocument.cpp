/*
 * Holds an HTML page as a libxml2 tree and lets callers read and edit its elements by id. Lookups
 * by id go through find, which fills an index on first use; edits that may disturb the index drop
 * it with forgetIds, and the next lookup walks the tree again. Image bytes sit beside the tree,
 * keyed by node address. Edits report to noteChange or noteAppend, which advance a generation
 * counter and decide whether the page has only grown at one place since restartGrowth; growth
 * hands out the answer.
 */
#include "platform/ui/WebPageDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <climits>
#include <functional>

namespace platform::ui {

namespace {

// libxml2 wants a terminated string, which a view need not be, so the text is copied into `keep`.
// The pointer lives only as long as `keep` stays unchanged, hence a separate string for each
// argument of one call.
const xmlChar* webPageXml(std::string_view text, std::string& keep) {
    keep.assign(text);
    return reinterpret_cast<const xmlChar*>(keep.c_str());
}

std::string webPageNodeProperty(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

bool webPageNodeHasProperty(const xmlNode* node, const char* name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// Depth-first in document order; `visit` answers false to stop.
bool webPageWalk(xmlNode* node, const std::function<bool(xmlNode*)>& visit) {
    // The start node's following siblings are visited too, so passing an element's children covers
    // exactly what lies below it, while passing the element itself would run on into its
    // neighbours.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (!visit(n)) return false;
        if (!webPageWalk(n->children, visit)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<WebPageDocument> WebPageDocument::parse(std::string_view html) {
    xmlDoc* doc = nullptr;
    // The parser takes its length as an int. Empty or longer input, like a failed parse, ends in a
    // document without a root, where lookups find nothing and edits answer false.
    if (!html.empty() && html.size() <= static_cast<std::size_t>(INT_MAX)) {
        doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), "", "UTF-8",
                             HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    }
    if (!doc) doc = htmlNewDocNoDtD(nullptr, nullptr);
    return std::unique_ptr<WebPageDocument>(new WebPageDocument(doc));
}

WebPageDocument::WebPageDocument(xmlDoc* doc) : doc_(doc) {}

WebPageDocument::~WebPageDocument() {
    if (doc_) xmlFreeDoc(doc_);
}

const xmlNode* WebPageDocument::root() const { return doc_ ? xmlDocGetRootElement(doc_) : nullptr; }

xmlNode* WebPageDocument::find(std::string_view id) const {
    if (id.empty() || !doc_) return nullptr;
    if (!indexed_) {
        ids_.clear();
        webPageWalk(xmlDocGetRootElement(doc_), [&](xmlNode* n) {
            // With two elements of id "a", emplace ignores the second, so lookups give the earlier
            // one in document order.
            if (webPageNodeHasProperty(n, "id")) ids_.emplace(webPageNodeProperty(n, "id"), n);  // the first stays
            return true;
        });
        indexed_ = true;
    }
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

void WebPageDocument::forgetIds() const {
    ids_.clear();
    indexed_ = false;
}

bool WebPageDocument::hasElement(std::string_view id) const { return find(id) != nullptr; }

std::optional<std::string> WebPageDocument::tagName(std::string_view id) const {
    const xmlNode* n = find(id);
    if (!n) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(n->name));
}

std::optional<std::string> WebPageDocument::attribute(std::string_view id, std::string_view name) const {
    const xmlNode* n = find(id);
    const std::string key(name);
    // An attribute that is present but empty gives an empty string; only a missing one gives
    // nullopt.
    if (!n || !webPageNodeHasProperty(n, key.c_str())) return std::nullopt;
    return webPageNodeProperty(n, key.c_str());
}

std::optional<std::string> WebPageDocument::text(std::string_view id) const {
    const xmlNode* n = find(id);
    if (!n) return std::nullopt;
    xmlChar* content = xmlNodeGetContent(n);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    if (content) xmlFree(content);
    return out;
}

bool WebPageDocument::setAttribute(std::string_view id, std::string_view name, std::string_view value) {
    xmlNode* n = find(id);
    if (!n || name.empty()) return false;
    std::string keepName;
    std::string keepValue;
    xmlSetProp(n, webPageXml(name, keepName), webPageXml(value, keepValue));
    // The index maps the old id to this element, so it is dropped once the attribute has changed.
    if (name == "id") forgetIds();
    noteChange(n);
    return true;
}

bool WebPageDocument::removeAttribute(std::string_view id, std::string_view name) {
    xmlNode* n = find(id);
    if (!n || name.empty()) return false;
    const std::string key(name);
    xmlAttr* attribute = xmlHasProp(n, reinterpret_cast<const xmlChar*>(key.c_str()));
    if (!attribute) return false;
    xmlRemoveProp(attribute);
    if (name == "id") forgetIds();
    noteChange(n);
    return true;
}

bool WebPageDocument::build(std::string_view id, const std::function<void(xmlNode* element)>& build) {
    xmlNode* n = find(id);
    if (!n) return false;
    build(n);
    // The callback may have added, removed or renamed ids below the element, so the index is
    // dropped without looking.
    forgetIds();
    noteChange(n);
    return true;
}

bool WebPageDocument::remove(std::string_view id) {
    xmlNode* n = find(id);
    // The root stays, so the document keeps an element to hold its content.
    if (!n || n == xmlDocGetRootElement(doc_)) return false;
    // The pictures go before the nodes are freed: a later node could be given the same address and
    // would inherit the bytes.
    images_.erase(n);
    webPageWalk(n->children, [&](xmlNode* child) {
        images_.erase(child);
        return true;
    });
    xmlUnlinkNode(n);
    xmlFreeNode(n);
    forgetIds();
    // Null ends the growth run even if the removed element was itself appended, since the run may
    // have begun with it.
    noteChange(nullptr);
    return true;
}

void WebPageDocument::removeChildren(xmlNode* n) {
    // Children go first, so that pictures they held forget their bytes (and the index its ids).
    bool heldIds = false;
    webPageWalk(n->children, [&](xmlNode* child) {
        images_.erase(child);
        heldIds = heldIds || webPageNodeHasProperty(child, "id");
        return true;
    });
    if (heldIds) forgetIds();
    xmlNode* child = n->children;
    while (child) {
        // The next sibling is read before the free, which would take the link with it. This loop
        // also frees text and comments, which the walk above passes over.
        xmlNode* next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
}

bool WebPageDocument::setInnerHtml(std::string_view id, std::string_view html) {
    xmlNode* n = find(id);
    if (!n) return false;
    removeChildren(n);
    // The explicit body gives the parsed pieces one known parent, from which they are picked
    // below.
    const std::string wrapped = "<html><body>" + std::string(html) + "</body></html>";
    if (wrapped.size() <= static_cast<std::size_t>(INT_MAX)) {
        if (xmlDoc* fragment = htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), "", "UTF-8",
                                              HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET)) {
            xmlNode* body = nullptr;
            for (xmlNode* c = xmlDocGetRootElement(fragment) ? xmlDocGetRootElement(fragment)->children : nullptr; c; c = c->next) {
                if (c->type == XML_ELEMENT_NODE && xmlStrcasecmp(c->name, reinterpret_cast<const xmlChar*>("body")) == 0) body = c;
            }
            // The fragment owns its nodes and is freed next, so deep copies made for this document
            // are attached instead.
            for (xmlNode* c = body ? body->children : nullptr; c; c = c->next) xmlAddChild(n, xmlDocCopyNode(c, doc_, 1));
            xmlFreeDoc(fragment);
            forgetIds();  // the fragment may bring ids of its own, anywhere in the order
        }
    }
    noteChange(n);
    return true;
}

bool WebPageDocument::setText(std::string_view id, std::string_view text) {
    xmlNode* n = find(id);
    if (!n) return false;
    removeChildren(n);
    std::string keep;
    const xmlChar* content = webPageXml(text, keep);
    xmlAddChild(n, xmlNewDocTextLen(doc_, content, static_cast<int>(keep.size())));
    noteChange(n);
    return true;
}

bool WebPageDocument::wrap(std::string_view id, std::string_view tag, const Attributes& attributes) {
    xmlNode* n = find(id);
    if (!n || tag.empty()) return false;
    std::string keepTag;
    xmlNode* wrapper = xmlNewDocNode(doc_, nullptr, webPageXml(tag, keepTag), nullptr);
    for (const auto& [name, value] : attributes) {
        std::string keepName;
        std::string keepValue;
        xmlSetProp(wrapper, webPageXml(name, keepName), webPageXml(value, keepValue));
    }
    // The wrapper takes the element's place first and the element then moves inside it. The
    // element keeps its address, so its index entry and picture stay valid, and only an id on the
    // wrapper itself calls for a new index.
    xmlReplaceNode(n, wrapper);
    xmlAddChild(wrapper, n);
    if (webPageNodeHasProperty(wrapper, "id")) forgetIds();
    noteChange(nullptr);
    return true;
}

bool WebPageDocument::insert(std::string_view parentId, std::string_view tag, const Attributes& attributes, std::string_view text) {
    xmlNode* parent = find(parentId);
    if (!parent || tag.empty()) return false;
    std::string keepTag;
    xmlNode* element = xmlNewDocNode(doc_, nullptr, webPageXml(tag, keepTag), nullptr);
    // The attributes are set before the element joins the document: libxml2 would otherwise file
    // every "id" in the document's own table of ids as well, which nothing here reads (the
    // document keeps its own index), at a cost a page growing by thousands of elements feels.
    element->doc = nullptr;
    const std::string* id = nullptr;
    for (const auto& [name, value] : attributes) {
        xmlSetProp(element, reinterpret_cast<const xmlChar*>(name.c_str()), reinterpret_cast<const xmlChar*>(value.c_str()));
        if (name == "id") id = &value;
    }
    // The finished element is given back to the document before text and parent are joined to it,
    // so the tree has one owner throughout.
    xmlSetTreeDoc(element, doc_);
    if (!text.empty()) {
        std::string keep;
        const xmlChar* content = webPageXml(text, keep);
        xmlAddChild(element, xmlNewDocTextLen(doc_, content, static_cast<int>(keep.size())));
    }
    xmlAddChild(parent, element);
    if (indexed_ && id) {
        // The index holds every id: a new one is the only element with it; a repeated one may
        // stand before the held one, so the index is made again.
        if (!ids_.emplace(*id, element).second) forgetIds();
    }
    noteAppend(parent, element);
    return true;
}

void WebPageDocument::noteAppend(xmlNode* parent, xmlNode* element) {
    // Tested before the counter moves on. Say restartGrowth ran at generation 5: an append to an
    // old element A finds 5 and 5, records A with the new element, and leaves both at 6. An append
    // inside that new element gives 7 and keeps the record; one to another old element B ends the
    // run.
    const bool followed = growing_ && growthGeneration_ == generation_;
    ++generation_;
    if (!followed) {
        growing_ = false;
        return;
    }
    if (!grown_.count(parent)) {
        // Appended to an element that stood before: one such element only, so that what was
        // appended stays one run at its end.
        if (!growth_.parent) {
            growth_ = {parent, element};
        } else if (growth_.parent != parent) {
            growing_ = false;
            return;
        }
    }
    // Only the inserted element is entered. Elements brought in later by setInnerHtml are not, so
    // a change addressed to one of those ends the run.
    grown_.insert(element);
    growthGeneration_ = generation_;
}

void WebPageDocument::noteChange(const xmlNode* changed) {
    const bool followed = growing_ && growthGeneration_ == generation_;
    ++generation_;
    // A change inside an appended element leaves the older part of the page as it was, so the run
    // goes on; a change to an older element ends it until restartGrowth.
    if (followed && changed && grown_.count(changed)) {
        growthGeneration_ = generation_;
    } else {
        growing_ = false;
    }
}

std::optional<WebPageDocument::Growth> WebPageDocument::growth() const {
    // A result with a null parent means nothing was appended since restartGrowth, while nullopt
    // means the changes cannot be told as one append.
    if (!growing_ || growthGeneration_ != generation_) return std::nullopt;
    return growth_;
}

void WebPageDocument::restartGrowth() {
    growth_ = {};
    grown_.clear();
    growthGeneration_ = generation_;
    growing_ = true;
}

bool WebPageDocument::setImageBytes(std::string_view id, Data bytes) {
    xmlNode* n = find(id);
    if (!n || xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("img")) != 0) return false;
    images_[n] = std::move(bytes);
    // The tree itself is unchanged, but the new picture still counts as a change to the page.
    noteChange(n);
    return true;
}

const Data* WebPageDocument::imageBytes(const xmlNode* node) const {
    auto it = images_.find(node);
    return it == images_.end() ? nullptr : &it->second;
}

std::vector<std::string> WebPageDocument::scriptSources() const {
    std::vector<std::string> sources;
    if (!doc_) return sources;
    webPageWalk(xmlDocGetRootElement(doc_), [&](xmlNode* n) {
        // Inline scripts have no src and are left out; the rest come in document order, repeats
        // included.
        if (xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("script")) == 0 && webPageNodeHasProperty(n, "src")) {
            sources.push_back(webPageNodeProperty(n, "src"));
        }
        return true;
    });
    return sources;
}

const xmlNode* WebPageDocument::anchor(std::string_view fragment) const {
    if (fragment.empty() || !doc_) return nullptr;
    const std::string wanted(fragment);
    const xmlNode* found = nullptr;
    webPageWalk(xmlDocGetRootElement(doc_), [&](xmlNode* n) {
        // Either attribute matches, on whatever element comes first. If a name "top" stands before
        // an id "top", this gives the named element, while find gives the one with the id; so the
        // index cannot serve here.
        if ((webPageNodeHasProperty(n, "id") && webPageNodeProperty(n, "id") == wanted) ||
            (webPageNodeHasProperty(n, "name") && webPageNodeProperty(n, "name") == wanted)) {
            found = n;
            return false;
        }
        return true;
    });
    return found;
}

bool WebPageDocument::hasAnchor(std::string_view fragment) const { return anchor(fragment) != nullptr; }

std::string WebPageDocument::html() const {
    if (!doc_) return {};
    xmlChar* out = nullptr;
    int size = 0;
    htmlDocDumpMemoryFormat(doc_, &out, &size, 0);
    // libxml2 allocates the buffer, so it is copied by its reported size and then released with
    // xmlFree.
    std::string text = out ? std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size)) : "";
    if (out) xmlFree(out);
    return text;
}

}  // namespace platform::ui
