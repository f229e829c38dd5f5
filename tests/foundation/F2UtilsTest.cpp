/*
 * Checks that objects and plain values survive being archived as a property list and read back.
 * Two small classes, one derived from the other, describe their properties by key, and the
 * archiving code reads and writes them through those keys. An archive keeps its content under a
 * root entry and notes the class of an object, which is compared when reading into an existing
 * object. Input that is no such archive gives an empty result or false.
 */
#include <gtest/gtest.h>

#include "src/foundation/kxlib/Archivable.h"
#include "src/foundation/kxlib/F2Utils.h"

namespace {

// A saved search with a base class, as archived objects of the features look.
class F2UtilsTestItem : public Archivable {
public:
    std::string name;

    std::string archiveClassName() const override { return "F2UtilsTestItem"; }
    // Keys are asked for by class name, so each level of a hierarchy can be archived by itself. An
    // unknown name has no keys.
    std::vector<std::string> allKeysForClass(const std::string& className) const override {
        if (className == "F2UtilsTestItem") return {"name"};
        return {};
    }
    platform::Value valueForKey(const std::string& key) const override {
        // An empty name is answered as null, which keeps it out of the archive.
        if (key == "name") return name.empty() ? platform::Value() : platform::Value(name);
        return {};
    }
    void setValueForKey(const std::string& key, const platform::Value& value) override {
        // Keys this class does not know are ignored.
        if (key == "name") name = value.stringValue();
    }
};

// Adds three properties of different kinds and hands names and keys it does not know to the base
// class, so both levels can be reached through one object.
class F2UtilsTestSearch : public F2UtilsTestItem {
public:
    std::string query;
    std::int64_t limit = 0;
    platform::Value::Array sources;

    std::string archiveClassName() const override { return "F2UtilsTestSearch"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override {
        if (className == "F2UtilsTestSearch") return {"query", "limit", "sources"};
        return F2UtilsTestItem::allKeysForClass(className);
    }
    platform::Value valueForKey(const std::string& key) const override {
        if (key == "query") return query;
        if (key == "limit") return limit;
        if (key == "sources") return sources;
        return F2UtilsTestItem::valueForKey(key);
    }
    void setValueForKey(const std::string& key, const platform::Value& value) override {
        if (key == "query") query = value.stringValue();
        else if (key == "limit") limit = value.intValue();
        else if (key == "sources") sources = value.isArray() ? value.asArray() : platform::Value::Array{};
        else F2UtilsTestItem::setValueForKey(key, value);
    }
    void encodeWithCoder(Coder& coder) const override {
        // The keys of one class do not include those of its base. Without this first call the name
        // would be lost from the archive.
        encodeAllKeysToCoder(coder, "F2UtilsTestItem");
        encodeAllKeysToCoder(coder, "F2UtilsTestSearch");
    }
    void initWithCoder(const Coder& coder) override {
        // Names the same two classes as the encoding, so what was written for either level is read
        // back.
        decodeAllKeysFromDecoder(coder, "F2UtilsTestItem");
        decodeAllKeysFromDecoder(coder, "F2UtilsTestSearch");
    }
};

}  // namespace

TEST(F2Utils, KeysAreThoseOfTheClassItself) {
    // Called on the derived object, allKeys() gives its own three keys and leaves out "name" from
    // the base class.
    const F2UtilsTestSearch search;
    EXPECT_EQ(search.allKeys(), (std::vector<std::string>{"query", "limit", "sources"}));
    const F2UtilsTestItem item;
    EXPECT_EQ(item.allKeys(), (std::vector<std::string>{"name"})) << "the keys of the object's own class";
}

TEST(F2Utils, ObjectsRoundTripThroughAnXmlArchiveUnderRoot) {
    F2UtilsTestSearch search;
    search.name = "Energy";
    // The ampersand and angle brackets have a meaning in XML, so they only come back intact if
    // they are escaped on writing.
    search.query = "oil & gas <brent>";
    search.limit = 25;
    // A text and a number together check that the entries of a list keep their kinds.
    search.sources = {platform::Value("NSN"), platform::Value(7)};

    const std::string text = F2Utils::encodedStringFromObject(search);
    EXPECT_NE(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find("<key>root</key>"), std::string::npos);

    F2UtilsTestSearch back;
    ASSERT_TRUE(F2Utils::objectFromEncodedString(text, back));
    EXPECT_EQ(back.name, "Energy");
    EXPECT_EQ(back.query, search.query);
    EXPECT_EQ(back.limit, 25);
    EXPECT_EQ(back.sources, search.sources);

    // An archive of another class is not read into this one.
    F2UtilsTestItem item;
    // The archive does contain a "name", but it was written for F2UtilsTestSearch. The object must
    // be refused as a whole and its name stay empty.
    EXPECT_FALSE(F2Utils::objectFromEncodedString(text, item));
    EXPECT_EQ(item.name, "");
}

TEST(F2Utils, NilPropertiesAreLeftOutAndReadBackAsNull) {
    const F2UtilsTestSearch empty;  // no name: valueForKey answers null
    const auto root = F2Utils::objectFromEncodedData(F2Utils::encodedDataFromObject(empty));
    ASSERT_TRUE(root.has_value());
    EXPECT_FALSE(root->contains("name"));
    // The class name is stored beside the properties under "$class".
    EXPECT_EQ((*root)["$class"].stringValue(), "F2UtilsTestSearch");
}

TEST(F2Utils, ValuesAndArraysOfObjectsArchive) {
    F2UtilsTestItem a, b;
    a.name = "a";
    b.name = "b";
    // Objects go into an array as their archived values. The null at the end must vanish, leaving
    // two entries with b at index 1.
    const platform::Value records = platform::Value::array({a.archivedValue(), b.archivedValue(), platform::Value()});
    const auto root = F2Utils::objectFromEncodedData(F2Utils::encodedDataFromObject(records));
    ASSERT_TRUE(root.has_value());
    ASSERT_EQ(root->size(), 2u);  // the null entry is not kept
    F2UtilsTestItem second;
    ASSERT_TRUE(second.initWithArchivedValue((*root)[1]));
    EXPECT_EQ(second.name, "b");
}

TEST(F2Utils, AnythingButAnArchiveGivesNothing) {
    EXPECT_FALSE(F2Utils::objectFromEncodedString(std::nullopt).has_value());
    EXPECT_FALSE(F2Utils::objectFromEncodedString(std::string()).has_value());
    EXPECT_FALSE(F2Utils::objectFromEncodedString(std::string("not an archive")).has_value());
    // Begins like a property list but breaks off, so it cannot be parsed.
    EXPECT_FALSE(F2Utils::objectFromEncodedString(std::string("<?xml version=\"1.0\"?><plist><dict>")).has_value());
    EXPECT_FALSE(F2Utils::objectFromEncodedData(std::nullopt).has_value());
    EXPECT_FALSE(F2Utils::objectFromEncodedData(platform::Data{0x62, 0x70, 0x6c, 0x69, 0x73, 0x74}).has_value());
    // A property list without the root entry is no archive either.
    const std::string noRoot = F2Utils::encodedStringFromObject(platform::Value());
    EXPECT_FALSE(F2Utils::objectFromEncodedString(noRoot).has_value());
    F2UtilsTestItem item;
    // The form that fills an object reports the failure by returning false.
    EXPECT_FALSE(F2Utils::objectFromEncodedString(std::string("junk"), item));
}
