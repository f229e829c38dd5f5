#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2QJOverview;
class F2QJSqrl;
class F2QJView;

// A node of an industry's layout: a module or a group of modules, with its own content (grid
// views, a research chapter, a news query or an overview) and its children in order.
class F2QJLayoutElement {
public:
    using Elements = std::vector<std::shared_ptr<F2QJLayoutElement>>;
    using Text = std::optional<std::string>;
    // The one element type that needs content of its own or supported children.
    static constexpr const char* kUnsupportedType = "EVTS";

    static std::shared_ptr<F2QJLayoutElement> initWithElementId(Text elementId);

    const Text& elementId() const { return elementId_; }
    const Text& title() const { return title_; }
    void setTitle(Text v) { title_ = std::move(v); }
    // The module screen picks its child by it ("GRID", "RESEARCH", "NEWSSEARCHBOX").
    const Text& elementType() const { return elementType_; }
    void setElementType(Text v) { elementType_ = std::move(v); }
    const Text& elementLayout() const { return elementLayout_; }
    void setElementLayout(Text v) { elementLayout_ = std::move(v); }
    // The element's short name: a module is found by its id or its tail.
    const Text& tail() const { return tail_; }
    void setTail(Text v) { tail_ = std::move(v); }
    const std::shared_ptr<F2QJView>& view() const { return view_; }
    void setView(std::shared_ptr<F2QJView> v) { view_ = std::move(v); }
    const Text& chapterId() const { return chapterId_; }
    void setChapterId(Text v) { chapterId_ = std::move(v); }
    const std::shared_ptr<F2QJSqrl>& sqrl() const { return sqrl_; }
    void setSqrl(std::shared_ptr<F2QJSqrl> v) { sqrl_ = std::move(v); }
    const std::shared_ptr<F2QJOverview>& overview() const { return overview_; }
    void setOverview(std::shared_ptr<F2QJOverview> v) { overview_ = std::move(v); }
    const Elements& subElements() const { return subElements_; }
    void addSubElement(std::shared_ptr<F2QJLayoutElement> element) { subElements_.push_back(std::move(element)); }

    // A view, a news query, a chapter id (even empty) or an overview.
    bool hasOwnData() const;
    // Takes over the other's view, news query, chapter id and overview (the same objects).
    void copyDataRefsFrom(const F2QJLayoutElement& other);
    bool isSupported() const;
    // Equal tails, titles and ids, each present.
    bool isEqual(const F2QJLayoutElement& other) const;

    // The element whose upper-cased id or tail equals `name`, depth first from `element`.
    static std::shared_ptr<F2QJLayoutElement> elementForModuleName(const std::string& name,
                                                                  const std::shared_ptr<F2QJLayoutElement>& element);

private:
    Text elementId_;
    Text title_;
    Text elementType_;
    Text elementLayout_;
    Text tail_;
    std::shared_ptr<F2QJView> view_;
    Text chapterId_;
    std::shared_ptr<F2QJSqrl> sqrl_;
    Elements subElements_;
    std::shared_ptr<F2QJOverview> overview_;
};
