/*
 * Answers questions about a tree of layout elements, where the support check and the search by
 * module name both recurse through the children. An element's content is held by shared pointers,
 * apart from the chapter id, so elements can refer to the same view, query or overview.
 */
#include "src/industryresearch/Model/F2QJLayoutElement.h"

#include <cctype>

#include "src/industryresearch/Model/F2QJView.h"

namespace {

std::string upperElementName(std::string text) {
    // The cast is needed because toupper is undefined for a negative char other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Two absent texts do not count as equal, so an element without a title is not even equal to
// itself under isEqual.
bool presentAndEqual(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a == *b;
}

}  // namespace

std::shared_ptr<F2QJLayoutElement> F2QJLayoutElement::initWithElementId(Text elementId) {
    auto element = std::make_shared<F2QJLayoutElement>();
    element->elementId_ = std::move(elementId);
    return element;
}

bool F2QJLayoutElement::hasOwnData() const { return view_ || sqrl_ || chapterId_ || overview_; }

void F2QJLayoutElement::copyDataRefsFrom(const F2QJLayoutElement& other) {
    view_ = other.view_;
    sqrl_ = other.sqrl_;
    chapterId_ = other.chapterId_;
    overview_ = other.overview_;
}

bool F2QJLayoutElement::isSupported() const {
    // Content of its own settles the answer before children or type are looked at. A view without
    // views or an empty chapter id does not count here, though hasOwnData counts both.
    if (view_ && view_->hasViews()) return true;
    if (chapterId_ && !chapterId_->empty()) return true;
    if (sqrl_) return true;
    if (overview_) return true;
    if (subElements_.empty()) return false;
    for (const auto& child : subElements_)
        if (!child->isSupported()) return false;
    // Reached only without usable content and with all children supported; this type is refused
    // even then.
    if (elementType_ && *elementType_ == kUnsupportedType) return false;
    return true;
}

bool F2QJLayoutElement::isEqual(const F2QJLayoutElement& other) const {
    return presentAndEqual(tail_, other.tail_) && presentAndEqual(title_, other.title_) &&
           presentAndEqual(elementId_, other.elementId_);
}

std::shared_ptr<F2QJLayoutElement> F2QJLayoutElement::elementForModuleName(
    const std::string& name, const std::shared_ptr<F2QJLayoutElement>& element) {
    if (!element) return nullptr;
    // Only the element's side is upper-cased, so `name` must come in upper case: "GRID" finds a
    // tail "grid", but "grid" finds nothing.
    if ((element->elementId_ && upperElementName(*element->elementId_) == name) || (element->tail_ && upperElementName(*element->tail_) == name))
        return element;
    for (const auto& child : element->subElements_)
        if (auto found = elementForModuleName(name, child)) return found;
    return nullptr;
}
