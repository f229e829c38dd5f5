#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace platform::ui {

// The page a web view shows: its HTML parsed by libxml2 (recovering from errors, reading
// nothing from the network), which the page handler reads and changes by element id. Each
// change moves `generation`, so the web view knows to lay the page out again.
//
// Elements are found by their `id` attribute, the first in document order. Nothing of a page
// runs: the document only holds it.
class WebPageDocument {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // Never null: text libxml2 cannot make a document of gives an empty one.
    static std::unique_ptr<WebPageDocument> parse(std::string_view html);
    ~WebPageDocument();
    WebPageDocument(const WebPageDocument&) = delete;
    WebPageDocument& operator=(const WebPageDocument&) = delete;

    bool hasElement(std::string_view id) const;
    std::optional<std::string> tagName(std::string_view id) const;
    std::optional<std::string> attribute(std::string_view id, std::string_view name) const;
    // The text of the element and everything inside it.
    std::optional<std::string> text(std::string_view id) const;
    // False (and no change) when no element has the id.
    bool setAttribute(std::string_view id, std::string_view name, std::string_view value);
    // False (and no change) when no element has the id or it has no such attribute.
    bool removeAttribute(std::string_view id, std::string_view name);
    // Replaces what is inside the element by the text.
    bool setText(std::string_view id, std::string_view text);
    // Replaces what is inside the element by the elements and text of an HTML fragment (parsed
    // as the page is: recovering, reading nothing from the network).
    bool setInnerHtml(std::string_view id, std::string_view html);
    // Hands the element to `build`, which adds nodes inside it, made for the element's document
    // (`element->doc`): a page assembled from what its handler already holds, without text to
    // parse. Ids inside are found from then on.
    bool build(std::string_view id, const std::function<void(xmlNode* element)>& build);
    // Puts the element inside a new element `tag` with `attributes`, where it stood.
    bool wrap(std::string_view id, std::string_view tag, const Attributes& attributes);
    // Adds a new element `tag` with `attributes` and `text` as the last child of the element.
    // Takes the element with its children out of the page (its pictures forget their bytes).
    bool remove(std::string_view id);
    bool insert(std::string_view parentId, std::string_view tag, const Attributes& attributes, std::string_view text = {});
    // Gives an `img` element the bytes of its picture, shown in place of its `src`.
    bool setImageBytes(std::string_view id, Data bytes);
    const Data* imageBytes(const xmlNode* node) const;

    // The `src` of every `script` element, in document order.
    std::vector<std::string> scriptSources() const;
    // Whether some element's `id` or `name` is the fragment (a same-page target).
    bool hasAnchor(std::string_view fragment) const;
    const xmlNode* anchor(std::string_view fragment) const;
    // The document as HTML text.
    std::string html() const;

    std::uint64_t generation() const { return generation_; }

    // What the page gained since `restartGrowth` when all it did was grow: elements appended, one
    // after another, as the last children of one element that stood before (`parent`, from
    // `first` on), changed afterwards only inside what was appended. A layout follows such a page
    // by walking only what it gained. Nothing when the page changed in any other way; a null
    // `parent` when it did not change at all.
    struct Growth {
        const xmlNode* parent = nullptr;
        const xmlNode* first = nullptr;
    };
    std::optional<Growth> growth() const;
    void restartGrowth();
    // For the layout: the root element (null for an empty document).
    const xmlNode* root() const;

private:
    explicit WebPageDocument(xmlDoc* doc);
    xmlNode* find(std::string_view id) const;
    // The ids index is rebuilt on the next look-up.
    void forgetIds() const;
    void removeChildren(xmlNode* n);
    // Every change moves the generation through these: an element appended, or a change made to
    // `changed` (null: anywhere). A change they do not see leaves the growth record behind the
    // generation, and so ends it.
    void noteAppend(xmlNode* parent, xmlNode* element);
    void noteChange(const xmlNode* changed);

    xmlDoc* doc_ = nullptr;
    // Every id of the page and its first element in document order, made by the first look-up and
    // kept through changes that cannot reorder it (a page that grows by appends finds its elements
    // without walking the whole page each time).
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    mutable std::unordered_map<std::string, xmlNode*, IdHash, std::equal_to<>> ids_;
    mutable bool indexed_ = false;
    std::map<const xmlNode*, Data> images_;
    std::uint64_t generation_ = 1;
    // The growth record: the elements appended since it began, and the generation it has seen.
    Growth growth_;
    std::unordered_set<const xmlNode*> grown_;
    std::uint64_t growthGeneration_ = 1;
    bool growing_ = true;
};

}  // namespace platform::ui
