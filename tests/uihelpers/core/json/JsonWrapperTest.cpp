/*
 * Checks the JSON wrappers: their identity and caching, their getters, comparison, clean copies,
 * the conversion to Json::Value and the lookup of declared names. Most tests parse a text into a
 * node tree and wrap it as one of the test models. The wrapper refers to the node it was given and
 * does not copy it, so several tests compare node pointers as well as contents.
 */
#include <gtest/gtest.h>

#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapperMutableArray.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"
#include "tests/uihelpers/core/json/JsonModels.h"

using platform::Value;

namespace {

// The parsed value is dereferenced unchecked, so the text must be valid JSON. Broken input is
// tested through fromData instead.
F2JSONNode::Ptr parse(const char* text) {
    auto value = F2JSONSerialization::JSONObjectWithData(std::string_view(text), 0, nullptr);
    return F2JSONNode::fromValue(*value);
}

// Holds a null, a key left out of comparison, and undeclared keys at three places: extra, street
// and junk. A clean copy has to drop the undeclared ones at each depth.
constexpr const char* kPerson =
    R"({"name":"Ann","nick":null,"note":"x","extra":1,"address":{"city":"Oslo","street":"y"},)"
    R"("friends":[{"name":"Bo","junk":true},{"name":"Cy"}]})";

}  // namespace

// Wrapping the same node twice gives the same object, while another class over that node gets an
// object of its own.
TEST(JsonWrapper, OneWrapperPerNodeAndClassWhileAlive) {
    auto json = parse(kPerson);
    auto first = F2JSONWrapper::fromJSONObject<TestPerson>(json);
    EXPECT_EQ(F2JSONWrapper::fromJSONObject<TestPerson>(json), first);
    auto view = F2JSONWrapper::fromJSONObject<TestPersonView>(json);
    EXPECT_NE(std::static_pointer_cast<TestPerson>(view), first);
    // The weak pointer watches the wrapper without owning it. The view is still alive at this
    // point, but it is a separate object and does not keep the first one.
    std::weak_ptr<TestPerson> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());  // the cache did not keep it
    auto again = F2JSONWrapper::fromJSONObject<TestPerson>(json);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->json(), json);
    EXPECT_FALSE(F2JSONWrapper::fromJSONObject<TestPerson>(nullptr));
    EXPECT_EQ(json->toValue(), F2JSONSerialization::JSONObjectWithData(std::string_view(kPerson), 0, nullptr));
}

// Repeated calls for the nested wrapper and for the array return the same objects, so callers
// share them. A null name reads as no value, unlike the nullable nick, and a missing key gives an
// empty pointer for wrappers and arrays too. Text that cannot be parsed gives no wrapper, while
// asking for an undeclared property is a programming error and throws.
TEST(JsonWrapper, GettersNullsNestedAndSharedArrays) {
    auto person = F2JSONWrapper::fromJSONObject<TestPerson>(parse(kPerson));
    EXPECT_EQ(person->name()->scalarValue(), Value("Ann"));
    ASSERT_TRUE(person->nick());  // nullable: the null value itself
    EXPECT_TRUE(person->nick()->isNull());
    EXPECT_EQ(person->address()->city()->scalarValue(), Value("Oslo"));
    EXPECT_EQ(person->address(), person->address());
    auto friends = person->friends();
    ASSERT_EQ(friends->size(), 2u);
    EXPECT_EQ(std::static_pointer_cast<TestPerson>((*friends)[1])->name()->scalarValue(), Value("Cy"));
    EXPECT_EQ(person->friends(), friends);
    auto missing = F2JSONWrapper::fromJSONObject<TestPerson>(parse(R"({"name":null})"));
    EXPECT_FALSE(missing->name());
    EXPECT_FALSE(missing->address());
    EXPECT_FALSE(missing->friends());
    EXPECT_FALSE(F2JSONWrapper::fromData(TestPerson::jsonClass(), platform::Data{'{', 'x'}));
    const std::string_view text(kPerson);
    auto parsed = F2JSONWrapper::fromData(TestPerson::jsonClass(), platform::Data(text.begin(), text.end()));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::static_pointer_cast<TestPerson>(parsed)->address()->city()->scalarValue(), Value("Oslo"));
    EXPECT_THROW(person->valueForProperty("undeclared"), std::logic_error);
}

// The class passed to the comparison decides which keys count. Under a nested wrapper key the
// nested class applies its own rules, so the undeclared street is ignored. Arrays get no such
// treatment: the same kind of undeclared key, junk, makes two friends lists differ.
TEST(JsonWrapper, EqualityRules) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {R"({"name":"A"})", R"({"name":"A"})", true},
        {R"({"name":"A"})", R"({})", false},                                        // one side lacks a key
        {R"({"extra":1})", R"({"extra":2})", true},                                 // undeclared keys do not count
        {R"({"note":"x"})", R"({"note":"y"})", true},                               // excluded from comparison
        {R"({"address":{"city":"O","street":1}})", R"({"address":{"city":"O"}})", true},  // nested: its own rules
        {R"({"address":{"city":"O"}})", R"({"address":{"city":"P"}})", false},
        {R"({"friends":[{"name":"B"}]})", R"({"friends":[{"name":"B","junk":1}]})", false},  // arrays compare as JSON
        {R"({"address":1})", R"({"address":2})", false},  // no object under a nested key: compared as values
        {R"({"address":1})", R"({"address":1})", true},
        {R"({"address":null})", R"({"address":{}})", false},
    };
    for (const auto& c : cases) {
        auto a = F2JSONWrapper::fromJSONObject<TestPerson>(parse(c.a));
        auto b = F2JSONWrapper::fromJSONObject<TestPerson>(parse(c.b));
        EXPECT_EQ(a->isEqualToJSONWrapper(b.get(), TestPerson::jsonClass()), c.equal) << c.a << " vs " << c.b;
    }
}

// The copy drops extra, street and junk as undeclared, and note because its class excludes it, but
// it keeps the null nick.
TEST(JsonWrapper, CleanCopyKeepsDeclaredKeysAtEveryDepth) {
    auto json = parse(kPerson);
    auto copy = F2JSONWrapper::cleanCopyFromJSONObject(TestPerson::jsonClass(), json);
    EXPECT_EQ(copy->json()->toValue(),
              parse(R"({"name":"Ann","nick":null,"address":{"city":"Oslo"},"friends":[{"name":"Bo"},{"name":"Cy"}]})")->toValue());
    EXPECT_NE(copy->json(), json);
    // The base class declares no properties, so its clean copy is an empty object.
    EXPECT_TRUE(F2JSONWrapper::cleanCopyFromJSONObject(F2JSONWrapper::jsonClass(), json)->json()->entries().empty());
}

// The form carries the undeclared keys as well, unlike a clean copy. Changing it leaves the
// wrapped node as it was, and a wrapper around no node gives a JSON null.
TEST(JsonWrapper, ItsJsonFormIsACopyOfTheWrappedObject) {
    auto json = parse(kPerson);
    auto person = F2JSONWrapper::fromJSONObject<TestPerson>(json);
    const F2JSONSerializable& serializable = *person;
    Json::Value form = serializable.jsonObject();
    EXPECT_EQ(form["name"].asString(), "Ann");
    EXPECT_TRUE(form["nick"].isNull());
    EXPECT_EQ(form["friends"][1]["name"].asString(), "Cy");
    EXPECT_EQ(form["extra"].asInt(), 1) << "every key, declared or not";
    form["name"] = "Changed";
    EXPECT_EQ(json->get("name")->scalarValue().stringValue(), "Ann") << "the live node is not the form";
    EXPECT_TRUE(F2JSONWrapper(nullptr).jsonObject().isNull());
}

TEST(JsonWrapper, FindsADeclaredNameOnlyByItsExactBytes) {
    // Names of every length a model uses and beyond: each is found, and no name that differs from
    // a declared one in any single byte is taken for it.
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 24; ++length) {
        std::string name;
        // For length 3 the offsets are 3, 10 and 17, which gives "dkr". The first letter depends
        // on the length alone and differs for each length from 1 to 24, so no generated name is
        // the beginning of another.
        for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + (i * 7 + length) % 26);
        names.push_back(name);
    }
    F2JSONClass base;
    base.properties.push_back({"inherited"});
    F2JSONClass cls;
    // The class holds a plain pointer to its superclass, so the base must live at least as long as
    // the lookups.
    cls.superclass = &base;
    for (const auto& name : names) cls.properties.push_back({name});
    for (const auto& name : names) {
        const auto* property = cls.findProperty(name);
        ASSERT_TRUE(property) << name;
        EXPECT_EQ(property->name, name);
        for (std::size_t i = 0; i < name.size(); ++i) {
            std::string changed = name;
            // The generated names consist of lower-case letters, so an underscore always makes a
            // real change, at whichever position it is put.
            changed[i] = '_';
            EXPECT_FALSE(cls.findProperty(changed)) << changed;
        }
        EXPECT_FALSE(cls.findProperty(name + "x")) << name;
    }
    ASSERT_TRUE(cls.findProperty("inherited"));
    // The lookup goes on into the superclass and returns the entry stored there, not a copy of it.
    EXPECT_EQ(cls.findProperty("inherited"), &base.properties.front());
    EXPECT_FALSE(cls.findProperty(""));
}
