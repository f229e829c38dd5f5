#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnGroup.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "tests/foundation/ViewlibTestSupport.h"

using viewlib_test::Wire;
using viewlib_test::WireBytes;

namespace {

// Last | Perf [ 1D | Long [ 1Y | 5Y ] ] | Name, with two fixed columns.
Wire columnModelTestTree() {
    Wire wire;
    wire.modelHead("M1", 2, true, 3);
    wire.column(Column::PRICE, "Last", "Last price");
    wire.group("Perf", true, 2);
    wire.column(Column::CHANGE, "1D", "One day");
    wire.group("Long", false, 2);
    wire.column(Column::REAL, "1Y", "One year");
    wire.column(Column::REAL, "5Y", "Five years");
    wire.column(Column::STRING, "Name");
    return wire;
}

std::shared_ptr<ColumnModel> columnModelTestRead(const WireBytes& bytes) {
    auto model = ColumnModel::createColumnModel();
    Unmarshaller reader = bytes.reader();
    model->unmarshal(reader);
    EXPECT_FALSE(reader.hasMoreData());
    return model;
}

std::vector<std::string> columnModelTestLeafNames(const ColumnModel& model) {
    std::vector<std::string> names;
    for (const auto& leaf : model.getLeafNodes()) names.push_back(leaf->name());
    return names;
}

std::string columnModelTestReadFailure(const WireBytes& bytes) {
    auto model = ColumnModel::createColumnModel();
    Unmarshaller reader = bytes.reader();
    try {
        model->unmarshal(reader);
    } catch (const ParsingException& e) {
        return e.reason();
    }
    return "(no failure)";
}

}  // namespace

TEST(ColumnModel, ReadsATreeOfGroupsSpanningLeavesWithFixedColumns) {
    const auto model = columnModelTestRead(WireBytes(columnModelTestTree()));
    EXPECT_EQ(model->modelKey(), "M1");
    EXPECT_EQ(model->freezeColumn(), 2);
    EXPECT_TRUE(model->modelFlag());
    ASSERT_EQ(model->columnModelContent().size(), 3u);
    EXPECT_EQ(model->numLeafNodes(), 5);
    EXPECT_EQ(model->getDepth(), 3);
    EXPECT_EQ(columnModelTestLeafNames(*model), (std::vector<std::string>{"Last", "1D", "1Y", "5Y", "Name"}));

    const auto perf = std::dynamic_pointer_cast<ColumnGroup>(model->columnModelContent()[1]);
    ASSERT_TRUE(perf);
    EXPECT_TRUE(perf->hideChildHeaders());
    EXPECT_EQ(perf->numLeafNodes(), 3);
    EXPECT_EQ(perf->depthFromBottom(), 3);
    std::vector<std::shared_ptr<Column>> leaves;
    EXPECT_EQ(&perf->getLeafNodes(leaves), &leaves);
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(leaves[0]->type(), Column::CHANGE);
    EXPECT_EQ(leaves[0]->description(), "One day");

    std::ostringstream dump;
    for (const auto& component : model->columnModelContent()) component->dump(dump, 0);
    EXPECT_EQ(dump.str(),
              "Column 'Last' (type=PRICE description='Last price')\n"
              "ColumnGroup 'Perf' (hideChildHeaders=1)\n"
              "  Column '1D' (type=CHANGE description='One day')\n"
              "  ColumnGroup 'Long' (hideChildHeaders=0)\n"
              "    Column '1Y' (type=REAL description='One year')\n"
              "    Column '5Y' (type=REAL description='Five years')\n"
              "Column 'Name' (type=STRING description='')\n");
}

TEST(ColumnModel, KeepsKnownColumnTypesAndReadsAnyOtherAsDefault) {
    const struct {
        int wire;
        Column::Type read;
        const char* name;
    } cases[] = {
        {0, Column::DEFAULT, "DEFAULT"},       {1, Column::STRING, "STRING"},
        {9, Column::NEGATIVE_CHANGE, "NEGATIVE_CHANGE"},
        {10, Column::DEFAULT, "DEFAULT"},      {99, Column::DEFAULT, "DEFAULT"},
        {100, Column::BOOLEAN, "BOOLEAN"},     {101, Column::COLOUR_PRICE, "COLOUR_PRICE"},
        {102, Column::SUBTLE_PRICE, "SUBTLE_PRICE"},
        {103, Column::DEFAULT, "DEFAULT"},     {-1, Column::DEFAULT, "DEFAULT"},
    };
    for (const auto& c : cases) {
        Wire wire;
        wire.modelHead("K", 0, false, 1).column(c.wire, "C");
        const auto leaves = columnModelTestRead(WireBytes(wire))->getLeafNodes();
        ASSERT_EQ(leaves.size(), 1u);
        EXPECT_EQ(leaves[0]->type(), c.read) << c.wire;
        EXPECT_EQ(Column::TypeToString(leaves[0]->type()), c.name) << c.wire;
    }
}

TEST(ColumnModel, ReadsEmptyModelsGroupsAndNonOneGroupBytes) {
    Wire empty;
    empty.modelHead("E", 1, false, 0);
    const auto emptyModel = columnModelTestRead(WireBytes(empty));
    EXPECT_EQ(emptyModel->modelKey(), "E");
    EXPECT_EQ(emptyModel->freezeColumn(), 1);
    EXPECT_EQ(emptyModel->getDepth(), 0);
    EXPECT_TRUE(emptyModel->getLeafNodes().empty());

    // A group holding only an empty group: depth 2, no leaf; then a column announced by byte 2.
    Wire wire;
    wire.modelHead("G", 0, false, 2).group("Outer", false, 1).group("Inner", false, 0);
    wire.byte(2).i32(Column::INT).utf("Count").utf("");
    const auto model = columnModelTestRead(WireBytes(wire));
    EXPECT_EQ(model->columnModelContent()[0]->depthFromBottom(), 2);
    EXPECT_EQ(model->columnModelContent()[0]->numLeafNodes(), 0);
    EXPECT_FALSE(model->columnModelContent()[1]->isGroup());
    EXPECT_EQ(model->numLeafNodes(), 1);
    EXPECT_EQ(columnModelTestLeafNames(*model), std::vector<std::string>{"Count"});
}

TEST(ColumnModel, DeepCopySharesNoNode) {
    const auto model = columnModelTestRead(WireBytes(columnModelTestTree()));
    const auto copy = ColumnModel::createColumnModel(*model);
    EXPECT_EQ(copy->modelKey(), "M1");
    EXPECT_EQ(copy->freezeColumn(), 2);
    EXPECT_TRUE(copy->modelFlag());
    EXPECT_EQ(columnModelTestLeafNames(*copy), columnModelTestLeafNames(*model));

    for (const auto& leaf : copy->getLeafNodes()) leaf->setName("renamed");
    copy->columnModelContent()[1]->setName("renamed group");
    EXPECT_EQ(columnModelTestLeafNames(*model), (std::vector<std::string>{"Last", "1D", "1Y", "5Y", "Name"}));
    EXPECT_EQ(model->columnModelContent()[1]->name(), "Perf");
    EXPECT_EQ(std::dynamic_pointer_cast<ColumnGroup>(copy->columnModelContent()[1])->hideChildHeaders(), true);
}

TEST(ColumnModel, SecondBodyAppendsAfterTheComponentsHeld) {
    Wire first, second;
    first.modelHead("A", 0, false, 1).column(Column::INT, "x");
    second.modelHead("B", 3, true, 1).column(Column::INT, "y");
    const WireBytes firstBytes(first), secondBytes(second);
    auto model = ColumnModel::createColumnModel();
    Unmarshaller r1 = firstBytes.reader();
    model->unmarshal(r1);
    Unmarshaller r2 = secondBytes.reader();
    model->unmarshal(r2);
    EXPECT_EQ(model->modelKey(), "B");
    EXPECT_EQ(columnModelTestLeafNames(*model), (std::vector<std::string>{"x", "y"}));
}

TEST(ColumnModel, MalformedReplyEndsInAParsingFailureNamingTheInnermostReader) {
    const std::string kEnd = "End of data reached in Unmashaller::readBytes";
    const std::string kByteEnd = "End of data reached in Unmashaller::readByte";
    // Offsets in the tree: the model head ends at 13, "Last" at 36, the head of "Perf" at 48, "1D"
    // at 66, the name of "Long" spans 67..73, "5Y" starts at 98 and its description at 106.
    const WireBytes tree(columnModelTestTree());
    Wire negativeModel, negativeGroup, huge, negativeUtf, badInner;
    negativeModel.modelHead("M", 0, false, -1);
    negativeGroup.modelHead("M", 0, false, 1).group("G", false, -5);
    huge.modelHead("M", 0, false, 0x7FFFFFFF).column(Column::INT, "only");
    negativeUtf.modelHead("M", 0, false, 1).flag(false).i32(1).raw(std::string("\x80\x01", 2));
    badInner.modelHead("M", 0, false, 1).group("G", false, 1).flag(true).utf("Inner").flag(false).i32(-1);

    const struct {
        const char* what;
        WireBytes bytes;
        std::string reason;
    } cases[] = {
        {"empty reply", WireBytes(std::string()), "ColumnModel:unmarshal: " + kEnd},
        {"cut in the key", tree.truncated(3), "ColumnModel:unmarshal: " + kEnd},
        {"cut before a component's group byte", tree.truncated(13), "ColumnModel:unmarshal: " + kByteEnd},
        {"cut in a column's type", tree.truncated(16), "Column:unmarshal " + kEnd},
        {"cut before a child's group byte", tree.truncated(66), "ColumnGroup:unmarshal: " + kByteEnd},
        {"cut in a nested group's name", tree.truncated(70), "ColumnGroup:unmarshal: " + kEnd},
        {"cut in a nested column's description", tree.truncated(110), "Column:unmarshal " + kEnd},
        {"negative component count", WireBytes(negativeModel), "ColumnModel:unmarshal: Negative number of column components"},
        {"negative child count", WireBytes(negativeGroup), "ColumnGroup:unmarshal: Negative number of child column components"},
        {"nested negative child count", WireBytes(badInner), "ColumnGroup:unmarshal: Negative number of child column components"},
        {"count far beyond the data", WireBytes(huge), "ColumnModel:unmarshal: " + kByteEnd},
        {"negative text length", WireBytes(negativeUtf), "Column:unmarshal Negative string length in Unmarshaller::readUTF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(columnModelTestReadFailure(c.bytes), c.reason) << c.what;
    }
}

TEST(ColumnModel, KeepsTheComponentsReadBeforeAFailure) {
    Wire wire;
    wire.modelHead("M", 0, false, 3).column(Column::INT, "a").column(Column::INT, "b").flag(false).i32(1);
    const WireBytes bytes(wire);
    auto model = ColumnModel::createColumnModel();
    Unmarshaller reader = bytes.reader();
    EXPECT_THROW(model->unmarshal(reader), ParsingException);
    EXPECT_EQ(columnModelTestLeafNames(*model), (std::vector<std::string>{"a", "b"}));
}

TEST(ColumnModel, RefusesGroupsNestedBeyondTheLimitInsteadOfExhaustingTheStack) {
    const auto nested = [](int levels) {
        Wire wire;
        wire.modelHead("Deep", 0, false, 1);
        for (int i = 0; i < levels; ++i) wire.group("g", false, 1);
        wire.column(Column::INT, "leaf");
        return WireBytes(wire);
    };
    const auto deepest = columnModelTestRead(nested(ColumnGroup::kMaxNesting));
    EXPECT_EQ(deepest->getDepth(), ColumnGroup::kMaxNesting + 1);
    EXPECT_EQ(columnModelTestLeafNames(*deepest), std::vector<std::string>{"leaf"});
    EXPECT_EQ(columnModelTestReadFailure(nested(ColumnGroup::kMaxNesting + 1)),
              "ColumnGroup:unmarshal: Column groups nested too deeply");
    // A hostile reply of a hundred thousand nested groups ends the same way.
    EXPECT_EQ(columnModelTestReadFailure(nested(100000)), "ColumnGroup:unmarshal: Column groups nested too deeply");
}
