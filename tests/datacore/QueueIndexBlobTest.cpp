// The blobs of the word index: posting lists and item words, whole and damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/datacore/TarvoQ/Index/ItemWords.h"
#include "src/datacore/TarvoQ/Index/Leb128.h"
#include "src/datacore/TarvoQ/Index/PostingList.h"

namespace {

using Tarvo::Q::Index::ItemWordIds;
using Tarvo::Q::Index::ItemWords;
using Tarvo::Q::Index::Leb128;
using Tarvo::Q::Index::PostingList;
using Tarvo::Q::Index::Word;

// Copies each id into an owned string, so the result compares directly with a plain vector and no
// longer depends on the list.
std::vector<std::string> listIds(const PostingList& list) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) ids.emplace_back(list[i]);
    return ids;
}

// The views point into `ids`, which stays alive for the whole call. Nothing here sorts: callers
// pass ids already in byte order and without repeats.
platform::Data encodeIds(const std::vector<std::string>& ids) {
    std::vector<std::string_view> views(ids.begin(), ids.end());
    return PostingList::encode(views);
}

TEST(QueueIndexBlobs, Leb128RoundTripsAndRefusesBadNumbers) {
    // LEB128 carries seven bits a byte, so 127 is the last number in one byte and 128 the first in
    // two (0x80 0x01). 300 becomes 0xAC 0x02, and ~0 needs ten bytes.
    for (const std::uint64_t number : {0ull, 1ull, 127ull, 128ull, 300ull, 1ull << 35, ~0ull}) {
        platform::Data blob;
        Leb128::putNumber(blob, number);
        std::size_t at = 0;
        std::uint64_t read = 0;
        ASSERT_TRUE(Leb128::getNumber(blob, at, read));
        EXPECT_EQ(read, number);
        // The position must end just past the number, because the next field of a blob is read
        // from there.
        EXPECT_EQ(at, blob.size());
    }
    std::size_t at = 0;
    std::uint64_t read = 0;
    EXPECT_FALSE(Leb128::getNumber(platform::Data{0x80, 0x80}, at, read));  // ends mid-number
    at = 0;
    // Ten bytes of seven bits already cover 64 bits, so an eleventh byte can belong to no valid
    // number.
    EXPECT_FALSE(Leb128::getNumber(platform::Data(11, 0xFF), at, read));  // over 64 bits
    at = 0;
    std::string bytes;
    EXPECT_FALSE(Leb128::getBytes(platform::Data{5, 'a', 'b'}, at, bytes));  // length past the end
}

TEST(QueueIndexBlobs, PostingListRoundTrips) {
    // An empty list and a list holding one empty id are different values and must stay so after
    // the round trip.
    const std::vector<std::vector<std::string>> lists = {
        {},
        {""},
        {"1"},
        {"1", "100", "1000", "101", "2"},  // byte order; ids sharing prefixes
        {"msg-000001", "msg-000002", "msg-000010", "other"},
        {std::string("a\0b", 3), std::string("a\0c", 3)},  // any bytes
        {std::string(300, 'x'), std::string(300, 'x') + "y"},  // lengths past one LEB128 byte
    };
    for (const auto& ids : lists) {
        PostingList list;
        EXPECT_TRUE(list.decode(encodeIds(ids)));
        EXPECT_EQ(listIds(list), ids);
    }
    // Front coding pays: ten ids of one stem take far less than their bytes.
    std::vector<std::string> stems;
    for (int i = 0; i < 10; ++i) stems.push_back("news-2026-12-18-00" + std::to_string(i));
    // The stem has 18 bytes. The first id takes 2 + 19 bytes and each later one 3 (shared length,
    // rest length, one digit): 21 + 9 * 3 = 48, against 190 bytes of plain ids.
    EXPECT_LT(encodeIds(stems).size(), 10u * 6);
}

// `decode` adds to what the list holds and neither sorts nor drops repeats across blobs, so "a1"
// appears twice. A list that is used again for another word needs `clear` first.
TEST(QueueIndexBlobs, PostingListsDecodeOneAfterAnother) {
    PostingList list;
    EXPECT_TRUE(list.decode(encodeIds({"a1", "a2"})));
    EXPECT_TRUE(list.decode(encodeIds({"a1", "b"})));  // the second list shares nothing with the first
    EXPECT_EQ(listIds(list), (std::vector<std::string>{"a1", "a2", "a1", "b"}));
    EXPECT_EQ(list.views().size(), 4u);
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(QueueIndexBlobs, DamagedPostingListReadsAsFarAsWhole) {
    // Each id is stored as shared length, rest length, rest: 0 3 "abc", 2 1 "d", 2 1 "e". Without
    // the last byte the third id still promises one byte, so only the first two are read.
    const platform::Data good = encodeIds({"abc", "abd", "abe"});
    struct Case {
        const char* what;
        platform::Data blob;
        std::vector<std::string> ids;
    };
    // In {0, 200, 'a'} the 200 has its high bit set, so it joins with 'a' (97) to a rest length of
    // 72 + 97 * 128 = 12488, with no bytes behind it.
    std::vector<Case> cases = {
        {"cut in the last id", platform::Data(good.begin(), good.end() - 1), {"abc", "abd"}},
        {"cut after a length", platform::Data(good.begin(), good.begin() + 1), {}},
        {"first id claims a shared prefix", platform::Data{2, 1, 'x'}, {}},
        {"shared prefix longer than the id before", platform::Data{0, 1, 'a', 5, 1, 'b'}, {"a"}},
        {"rest past the end", platform::Data{0, 200, 'a'}, {}},
        {"number over 64 bits", platform::Data(12, 0xFF), {}},
    };
    for (const auto& c : cases) {
        PostingList list;
        EXPECT_FALSE(list.decode(c.blob)) << c.what;
        EXPECT_EQ(listIds(list), c.ids) << c.what;
    }
}

TEST(QueueIndexBlobs, WithoutTakesOutGoneIds) {
    PostingList list;
    ASSERT_TRUE(list.decode(encodeIds({"a", "b", "c", "d"})));
    // "0" sorts before the whole list and "x" after it, so gone ids that match nothing are tried
    // at both ends.
    const std::string b = "b", d = "d", x = "x", a0 = "0";
    const auto kept = list.without({&a0, &b, &d, &x});  // gone ids the list does not hold are no matter
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.without({}).size(), 4u);
}

TEST(QueueIndexBlobs, ItemWordIdsRoundTripAndDamage) {
    struct Case {
        std::vector<std::int64_t> ids;
    };
    for (const auto& c : std::vector<Case>{{{}}, {{1}}, {{1, 2, 3}}, {{5, 127, 128, 300000, INT64_MAX}}}) {
        // The flag starts at the opposite of the expected answer, so the check passes only if
        // `decode` sets it.
        bool whole = false;
        EXPECT_EQ(ItemWordIds::decode(ItemWordIds::encode(c.ids), &whole), c.ids);
        EXPECT_TRUE(whole);
    }
    // The first id is stored as it is and the others as distances: 3, 197, 1. The last byte is
    // therefore a complete number, and setting its high bit makes it ask for a byte that is not
    // there.
    const std::vector<std::int64_t> ids = {3, 200, 201};
    platform::Data cut = ItemWordIds::encode(ids);
    cut.back() |= 0x80;  // the last number runs off the end
    bool whole = true;
    EXPECT_EQ(ItemWordIds::decode(cut, &whole), std::vector<std::int64_t>(ids.begin(), ids.begin() + 2));
    EXPECT_FALSE(whole);
    // A repeat (distance 0 after the first) or a number past the largest id is no list: read that far.
    EXPECT_EQ(ItemWordIds::decode(platform::Data{4, 0, 1}, &whole), std::vector<std::int64_t>{4});
    EXPECT_FALSE(whole);
    // The largest id followed by a distance of 1 would overflow, so decoding must stop before
    // adding it.
    platform::Data over = ItemWordIds::encode({INT64_MAX});
    over.push_back(1);
    EXPECT_EQ(ItemWordIds::decode(over, &whole), std::vector<std::int64_t>{INT64_MAX});
    EXPECT_FALSE(whole);
}

TEST(QueueIndexBlobs, ItemWordsRoundTripAndDamage) {
    const std::vector<Word> words = {{1, "BONDS"}, {1, "RATES"}, {2, ""}, {300, "Zürich"}};
    bool whole = false;
    EXPECT_EQ(ItemWords::decode(ItemWords::encode(words), &whole), words);
    EXPECT_TRUE(whole);
    // An empty blob is a complete list of no words, not a damaged one.
    EXPECT_TRUE(ItemWords::decode({}, &whole).empty());
    EXPECT_TRUE(whole);

    // "Zürich" is seven bytes in UTF-8. With six left the whole word is dropped, not kept in part.
    platform::Data cut = ItemWords::encode(words);
    cut.pop_back();
    EXPECT_EQ(ItemWords::decode(cut, &whole), std::vector<Word>(words.begin(), words.begin() + 3));
    EXPECT_FALSE(whole);
    // The word has number 1 and claims nine bytes of text, but only one follows.
    EXPECT_TRUE(ItemWords::decode(platform::Data{1, 9, 'a'}, &whole).empty());
    EXPECT_FALSE(whole);
}

}  // namespace
