/*
 * Builds the class descriptions that tell the JSON wrappers which keys each model declares and how
 * their values are wrapped. Each description is a local static, built on the first call and shared
 * from then on, so its address stays the same. A description names its superclass directly but
 * refers to nested classes by function pointer.
 */
#include "tests/uihelpers/core/json/JsonModels.h"

using Kind = F2JSONProperty::Kind;

const F2JSONClass& TestAddress::jsonClass() {
    static const F2JSONClass c = F2JSONClass::describe<TestAddress>("TestAddress", F2JSONWrapper::jsonClass(),
                                                                    {{"city", Kind::Plain, nullptr, 'R'}, {"zip", Kind::Plain, nullptr, 'R'}});
    return c;
}

// The friends are persons themselves. Passing the address of the function avoids calling it while
// its own static is still being initialised, which would be undefined behaviour.
const F2JSONClass& TestPerson::jsonClass() {
    static const F2JSONClass c = [] {
        auto d = F2JSONClass::describe<TestPerson>("TestPerson", F2JSONWrapper::jsonClass(),
                                                   {{"name", Kind::Plain, nullptr, 'R'},
                                                    {"nick", Kind::Plain, nullptr, 'R'},
                                                    {"note", Kind::Plain, nullptr, 'R'},
                                                    {"address", Kind::Wrapper, &TestAddress::jsonClass, 'R'},
                                                    {"friends", Kind::ObjectArray, &TestPerson::jsonClass, 'R'}});
        // A nullable property hands out the JSON null itself, while a null under another name
        // reads as absent. The note stays a declared property, but comparison and clean copies
        // skip it.
        d.namesOfNullableProperties = std::set<std::string>{"nick"};
        d.namesOfPropertiesExcludedFromComparison = std::set<std::string>{"note"};
        d.namesOfPropertiesExcludedFromCleanCopy = std::set<std::string>{"note"};
        return d;
    }();
    return c;
}

// Adds no properties of its own; the declared names come through the superclass.
const F2JSONClass& TestPersonView::jsonClass() {
    static const F2JSONClass c = F2JSONClass::describe<TestPersonView>("TestPersonView", TestPerson::jsonClass(), {});
    return c;
}

// Here the last field is '&' or 'C', where the other models have 'R'. The properties recipients
// and strongArray differ in nothing but their name and this letter.
const F2JSONClass& TestDraft::jsonClass() {
    static const F2JSONClass c = F2JSONClass::describe<TestDraft>("TestDraft", F2MutableJSONWrapper::jsonClass(),
                                                                  {{"subject", Kind::Plain, nullptr, '&'},
                                                                   {"address", Kind::Wrapper, &TestAddress::jsonClass, '&'},
                                                                   {"recipients", Kind::ObjectArray, &TestAddress::jsonClass, 'C'},
                                                                   {"copied", Kind::Plain, nullptr, 'C'},
                                                                   {"strongArray", Kind::ObjectArray, &TestAddress::jsonClass, '&'}});
    return c;
}
