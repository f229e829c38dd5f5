#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapper.h"

class F2JSONWrapperMutableArray;

// A model whose declared properties can also be set, writing through to the same JSON node, so a
// request body can be built field by field and sent unchanged. Plain and nested properties must
// be declared strong ('&'), object-array properties copy ('C'); a setter of any other declaration
// throws NSInternalInconsistencyException naming the property.
class F2MutableJSONWrapper : public F2JSONWrapper {
public:
    explicit F2MutableJSONWrapper(F2JSONNode::Ptr json) : F2JSONWrapper(std::move(json)) {}

    static const F2JSONClass& jsonClass();
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }

    const F2JSONNode::Ptr& mutableJSON() const { return json(); }

    // --- Generic setters, by declared property name; null removes the key.
    void setValueForProperty(std::string_view name, F2JSONNode::Ptr value);
    void setWrapperForProperty(std::string_view name, const std::shared_ptr<F2JSONWrapper>& value);
    // The JSON gets a new array of the elements' JSON; an array view handed out before keeps the
    // elements it had and is dropped.
    void setObjectArrayForProperty(std::string_view name, const std::optional<F2JSONWrapper::Array>& value);

    // The getter of an object-array property on a mutable model: the live array view that
    // mutableArrayValueForKey hands out, so a read after a write through the view sees it (the
    // base's frozen array would not); null for a missing key or a JSON null that is not nullable.
    // It hides the base's getter of the same name for mutable models.
    std::shared_ptr<F2JSONWrapperMutableArray> objectArrayForProperty(std::string_view name);

    // The cached array view of an object-array property, made on first request even when the JSON
    // has no such key yet; null when the key holds a JSON null that is not nullable, or for a name
    // that is no object-array property.
    std::shared_ptr<F2JSONWrapperMutableArray> mutableArrayValueForKey(std::string_view name);

    const std::map<std::string, std::shared_ptr<F2JSONWrapperMutableArray>, std::less<>>& mutableArrayWrappers() const {
        return mutableArrayWrappers_;
    }
    std::shared_ptr<F2JSONWrapperMutableArray> mutableArrayWrapperForKey(std::string_view key) const;
    void setMutableArrayWrapper(std::shared_ptr<F2JSONWrapperMutableArray> array, const std::string& key);

private:
    const F2JSONProperty& settable(std::string_view name) const;

    std::map<std::string, std::shared_ptr<F2JSONWrapperMutableArray>, std::less<>> mutableArrayWrappers_;
};
