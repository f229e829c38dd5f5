/*
 * Declares the models used by the JSON wrapper tests. A getter passes its property name to the
 * base class, which looks it up in the description returned by jsonClass, so the names here must
 * match those declared there.
 */
#pragma once

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapper.h"
#include "src/uihelpers/core/F2JSONWrapper/F2MutableJSONWrapper.h"

// Small model classes declared the way the features declare theirs.
class TestAddress : public F2JSONWrapper {
public:
    using F2JSONWrapper::F2JSONWrapper;
    static const F2JSONClass& jsonClass();
    // The static function is not virtual, so this override is what leads from an object to its own
    // description. Each model needs one.
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }
    F2JSONNode::Ptr city() const { return valueForProperty("city"); }
};

class TestPerson : public F2JSONWrapper {
public:
    using F2JSONWrapper::F2JSONWrapper;
    static const F2JSONClass& jsonClass();
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }
    F2JSONNode::Ptr name() const { return valueForProperty("name"); }
    F2JSONNode::Ptr nick() const { return valueForProperty("nick"); }
    std::shared_ptr<TestAddress> address() const { return wrapperForProperty<TestAddress>("address"); }
    // The elements come back under the general wrapper type, so a caller casts them to TestPerson.
    ArrayPtr friends() const { return objectArrayForProperty("friends"); }
};

// The same key over the same JSON, another class: its own cache slot.
class TestPersonView : public TestPerson {
public:
    using TestPerson::TestPerson;
    static const F2JSONClass& jsonClass();
    // Without this override the view would inherit the one from TestPerson and present itself
    // under that class.
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }
};

class TestDraft : public F2MutableJSONWrapper {
public:
    using F2MutableJSONWrapper::F2MutableJSONWrapper;
    static const F2JSONClass& jsonClass();
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }
    std::shared_ptr<F2JSONWrapperMutableArray> recipients() { return objectArrayForProperty("recipients"); }
};
