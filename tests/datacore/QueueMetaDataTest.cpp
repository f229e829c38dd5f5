/*
 * Checks that metadata values written as text, integer or JSON survive in a keyed SQLite file and
 * can be read in the other forms, removed and cleared. The tests reach the store through open(),
 * which builds a new database and MetaData over the same scratch path. A read that follows another
 * open() therefore shows what reached the file, not what an object still had in memory.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>

#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

const std::string kQueueMetaKey(32, '\x5a');

class QueueMetaDataTest : public datacore_test::DataCoreTest {
protected:
    std::shared_ptr<Tarvo::Q::MetaData> open() {
        // This drops the fixture's reference alone: a test that says meta = open() holds the
        // former object until the assignment, so both exist while the file is opened again.
        meta_.reset();
        auto database = Tarvo::Sql::SqliteSeeFactory::create(scratch("meta.sqlite").string(), kQueueMetaKey, false);
        meta_ = Tarvo::Q::MetaData::create(database);
        return meta_;
    }
    std::shared_ptr<Tarvo::Q::MetaData> meta_;
};

TEST_F(QueueMetaDataTest, EachKindReadsBackAsGivenAndAsTheOtherForms) {
    auto meta = open();
    meta->set("text", std::string("true"));
    meta->set("number", 42);
    meta->set("numeric text", "-7");
    Json::Value record(Json::objectValue);
    record["k"]["backfillId"] = "f-1";
    meta->set("json", record);

    meta = open();  // every value survives a reopen
    struct Case {
        const char* key;
        bool hasText;
        std::string text;
        bool hasNumber;
        std::int64_t number;
        Json::Value json;
    };
    // A value keeps the form it was given and is converted on reading: "-7" set as text reads as
    // the integer -7, yet its JSON form is still the string "-7". "true" is no integer, so the
    // numeric get returns false.
    const Case cases[] = {
        {"text", true, "true", false, 0, Json::Value("true")},
        {"number", true, "42", true, 42, Json::Value(42)},
        {"numeric text", true, "-7", true, -7, Json::Value("-7")},
        {"json", true, "{\"k\":{\"backfillId\":\"f-1\"}}", false, 0, record},
        {"missing", false, "", false, 0, Json::Value("default")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string text;
        std::int64_t number = 0;
        EXPECT_EQ(meta->get(c.key, text), c.hasText);
        if (c.hasText) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(meta->get(c.key, number), c.hasNumber);
        if (c.hasNumber) {
            EXPECT_EQ(number, c.number);
        }
        EXPECT_EQ(meta->getWithDefault(c.key, Json::Value("default")), c.json);
    }
}

TEST_F(QueueMetaDataTest, RemoveAndClear) {
    auto meta = open();
    meta->set(Tarvo::Q::MetaData::kPausedKey, 1);
    meta->set("BackfilledBefore", "true");
    EXPECT_TRUE(meta->remove("BackfilledBefore"));
    EXPECT_FALSE(meta->remove("BackfilledBefore"));
    std::int64_t paused = 0;
    ASSERT_TRUE(meta->get(Tarvo::Q::MetaData::kPausedKey, paused));
    EXPECT_EQ(paused, 1);
    meta->clear();
    EXPECT_FALSE(meta->get(Tarvo::Q::MetaData::kPausedKey, paused));
    // Reading through a new store shows that clear() emptied the file too: the default comes back.
    EXPECT_EQ(open()->getWithDefault(Tarvo::Q::MetaData::kPausedKey, Json::Value(false)), Json::Value(false));
}

TEST_F(QueueMetaDataTest, KeysAndValuesAreBoundNotSpliced) {
    auto meta = open();
    const std::string hostile = "x'); DROP TABLE meta_values; --";
    meta->set(hostile, hostile);
    std::string text;
    ASSERT_TRUE(meta->get(hostile, text));
    EXPECT_EQ(text, hostile);
    // The explicit length keeps the NUL and the "b"; built from the literal alone, the string
    // would end after "a".
    meta->set("nul", std::string("a\0b", 3));
    ASSERT_TRUE(open()->get("nul", text));
    EXPECT_EQ(text, std::string("a\0b", 3));
}

}  // namespace
