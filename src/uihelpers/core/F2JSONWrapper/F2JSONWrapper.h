#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/uihelpers/core/F2JSONWrapper/F2JSONClass.h"
#include "src/uihelpers/core/F2JSONWrapper/F2JSONNode.h"
#include "src/uihelpers/core/F2JSONWrapper/F2JSONSerializable.h"

// The base of the typed models over JSON objects. A model class describes itself with an
// F2JSONClass (its declared properties, each a JSON key) and writes one-line accessors that call
// the generic getters below by property name. The wrapped JSON is the live node, never copied:
// one wrapper per JSON node and class while it is alive (`fromJSONObject`), nested objects and
// arrays of objects handed out as wrappers made lazily and shared through weak caches on their
// nodes. Main thread (or one thread at a time), like the JSON nodes.
//
//   class Person : public F2JSONWrapper {
//   public:
//       using F2JSONWrapper::F2JSONWrapper;
//       static const F2JSONClass& jsonClass();   // F2JSONClass::describe<Person>("Person", ...)
//       const F2JSONClass& wrapperClass() const override { return jsonClass(); }
//       F2JSONNode::Ptr name() const { return valueForProperty("name"); }
//   };
class F2JSONWrapper : public std::enable_shared_from_this<F2JSONWrapper>, public F2JSONSerializable {
public:
    using Array = std::vector<std::shared_ptr<F2JSONWrapper>>;
    using ArrayPtr = std::shared_ptr<const Array>;

    explicit F2JSONWrapper(F2JSONNode::Ptr json) : json_(std::move(json)) {}
    virtual ~F2JSONWrapper() = default;

    static const F2JSONClass& jsonClass();
    virtual const F2JSONClass& wrapperClass() const { return jsonClass(); }

    const F2JSONNode::Ptr& json() const { return json_; }
    // A copy of the wrapped object as JSON (null for no node).
    Json::Value jsonObject() const override;

    // The cached wrapper of `cls` for that very node while one is alive, else a new one (null for
    // a null node).
    static std::shared_ptr<F2JSONWrapper> fromJSONObject(const F2JSONClass& cls, const F2JSONNode::Ptr& json);
    template <class T>
    static std::shared_ptr<T> fromJSONObject(const F2JSONNode::Ptr& json) {
        return std::static_pointer_cast<T>(fromJSONObject(T::jsonClass(), json));
    }
    // Null when the data is no JSON.
    static std::shared_ptr<F2JSONWrapper> fromData(const F2JSONClass& cls, const platform::Data& data);
    // A new wrapper over a new dictionary holding only the declared keys, at every depth.
    static std::shared_ptr<F2JSONWrapper> cleanCopyFromJSONObject(const F2JSONClass& cls, const F2JSONNode::Ptr& json);

    // Field-by-field equality with the rules of `cls` and its superclasses.
    bool isEqualToJSONWrapper(const F2JSONWrapper* other, const F2JSONClass& cls) const;

    // Key-value access for names a class compares without declaring them; null by default.
    virtual platform::Value valueForKey(const std::string& key) const {
        (void)key;
        return {};
    }

    // --- Generic getters, by declared property name (std::logic_error for an undeclared name).
    // A missing key or a JSON null (unless the name is nullable) gives null.
    F2JSONNode::Ptr valueForProperty(std::string_view name) const;
    std::shared_ptr<F2JSONWrapper> wrapperForProperty(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> wrapperForProperty(std::string_view name) const {
        return std::static_pointer_cast<T>(wrapperForProperty(name));
    }
    // One wrapper per element, in JSON order; the same array while it is held.
    ArrayPtr objectArrayForProperty(std::string_view name) const;

protected:
    const F2JSONProperty& declared(std::string_view name) const;
    // Steps common to every getter: the node under the key, null for missing or non-nullable null.
    F2JSONNode::Ptr lookUp(std::string_view name) const;

private:
    F2JSONNode::Ptr json_;
};
