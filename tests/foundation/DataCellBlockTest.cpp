// Cells read in blocks: wide rows span blocks in order, a cell kept outlives its table, and
// blocks freed to the pool serve the next read.
#include <gtest/gtest.h>

#include <thread>

#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/DataCellBlock.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "tests/foundation/ViewlibTestSupport.h"

using viewlib_test::Wire;
using viewlib_test::WireBytes;

namespace {

std::shared_ptr<Row> dataCellBlockRow(int cells) {
    std::vector<std::pair<std::string, double>> values;
    for (int i = 0; i < cells; ++i) values.emplace_back("c" + std::to_string(i), i);
    Wire wire;
    wire.row(values);
    const WireBytes bytes(wire);
    Unmarshaller reader = bytes.reader();
    auto row = Row::createRow();
    row->unmarshal(reader, cells, std::vector<Column::Type>(static_cast<std::size_t>(cells), Column::PRICE));
    return row;
}

TEST(DataCellBlock, RowsOfAnyWidthKeepTheirCellsInOrder) {
    for (const int width : {0, 1, 20, 256, 257, 600}) {
        const auto row = dataCellBlockRow(width);
        ASSERT_EQ(row->dataCellCount(), width);
        ASSERT_EQ(row->dataCells().size(), static_cast<std::size_t>(width));
        for (int i = 0; i < width; ++i) {
            ASSERT_EQ(row->dataCellAt(i)->displayString(), "c" + std::to_string(i)) << width;
            ASSERT_EQ(row->dataCellAt(i)->numericValue(), i);
            ASSERT_EQ(row->dataCellAt(i)->type(), Column::PRICE);
        }
        EXPECT_THROW(row->dataCellAt(width), std::out_of_range);
    }
}

TEST(DataCellBlock, ACellKeptOutlivesItsRowAndFreedBlocksServeTheNextRead) {
    std::shared_ptr<DataCell> kept;
    const DataCell* firstOfFreedBlock = nullptr;
    {
        auto row = dataCellBlockRow(20);
        kept = row->dataCellAt(7);
        firstOfFreedBlock = dataCellBlockRow(20)->dataCellAt(0).get();  // its row is gone at once
    }
    // The kept cell's block lives on (the sanitizer would catch a read of freed memory).
    EXPECT_EQ(kept->displayString(), "c7");
    kept->setUpdated(1);
    // A block of the same size comes back from the pool.
    const auto next = dataCellBlockRow(20);
    EXPECT_EQ(next->dataCellAt(0).get(), firstOfFreedBlock);
    EXPECT_EQ(next->dataCellAt(0)->updated(), 0.0);
    EXPECT_EQ(next->dataCellAt(19)->displayString(), "c19");

    // A block taken fresh holds cells in their first state.
    const DataCellBlock block(3);
    EXPECT_EQ(block.size(), 3u);
    EXPECT_EQ(block[2].displayString(), "");
    EXPECT_EQ(block.share(2).get(), &block[2]);
}

TEST(DataCellBlock, ACountTheDataDoesNotBackFailsAfterOneBlock) {
    Wire wire;
    wire.links({}).byte(0).flag(false).i32(1 << 30).utf("only").dbl(1);
    const WireBytes bytes(wire);
    Unmarshaller reader = bytes.reader();
    auto row = Row::createRow();
    EXPECT_THROW(row->unmarshal(reader, -1, {}), ParsingException);
    EXPECT_EQ(row->dataCellCount(), 1);
}

TEST(DataCellBlock, RowsOfOneReadShareItsCopyAndKeepTheirOwnTypesAndLinks) {
    Wire wire;
    wire.row({{"a0", 1}, {"a1", 2}}, {{"security:A", "Alpha"}})
        .row({{"b0", 3}, {"b1", 4}}, {})
        .row({{"c0", 5}, {"c1", 6}}, {{"x", "y"}, {"view:V", "W"}});
    std::vector<std::shared_ptr<Row>> rows;
    {
        const WireBytes bytes(wire);
        Unmarshaller reader = bytes.reader();
        const auto store = Row::newStore(reader);
        const std::vector<std::vector<Column::Type>> types = {
            {Column::PRICE, Column::CHANGE}, {Column::PRICE, Column::CHANGE}, {Column::STRING, Column::DATE}};
        for (const auto& columns : types) {
            rows.push_back(Row::createRow());
            rows.back()->unmarshal(reader, 2, columns, store);
        }
        EXPECT_FALSE(reader.hasMoreData());
    }
    // The reply's bytes are gone; the rows read from the store's copy, from several threads at once.
    std::vector<std::string> seen(rows.size());
    std::vector<std::thread> readers;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        readers.emplace_back([&, r] {
            for (const auto& cell : rows[r]->dataCells()) seen[r] += cell->displayString() + "=" + std::to_string(static_cast<int>(cell->numericValue())) + ":" + Column::TypeToString(cell->type()) + " ";
            for (const auto& link : rows[r]->links()) seen[r] += "[" + link + "]";
        });
    }
    for (auto& reader : readers) reader.join();
    const auto name = [](Column::Type type) { return Column::TypeToString(type); };
    EXPECT_EQ(seen[0], "a0=1:" + name(Column::PRICE) + " a1=2:" + name(Column::CHANGE) + " [security:A;Alpha]");
    EXPECT_EQ(seen[1], "b0=3:" + name(Column::PRICE) + " b1=4:" + name(Column::CHANGE) + " ");
    EXPECT_EQ(seen[2], "c0=5:" + name(Column::STRING) + " c1=6:" + name(Column::DATE) + " [x;y][view:V;W]");
    EXPECT_EQ(rows[2]->link(), "x;y");
}

}  // namespace
