#include "src/foundation/kxcpplib/viewlib/Row.h"

#include <algorithm>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"

namespace {
// A reservation taken from a count on the wire is capped: the count is only trusted as far as the
// data behind it goes, which the reads themselves check.
constexpr int kRowReserveCap = 256;
}  // namespace

std::shared_ptr<Row> Row::createRow() { return std::make_shared<Row>(PrivateTag()); }

Row::Row(PrivateTag) {}

Row::~Row() = default;

Unmarshaller& Row::unmarshal(Unmarshaller& reader, int expectedCells, const std::vector<Column::Type>& columnTypes) {
    try {
        Link::unmarshalLinkList(reader, links_);
        rowAttribute_ = reader.readByte();
        if (reader.readBool()) throw ParsingException("Row:unmarshal: Incremental rows are not currently supported", "");
        const int cellCount = reader.readInt();
        if (expectedCells != -1 && cellCount != expectedCells) {
            throw ParsingException("Row:unmarshal: Number of cells does not match expected number of columns", "");
        }
        const bool typed = expectedCells >= 0 && columnTypes.size() == static_cast<std::size_t>(expectedCells);
        // The cells come in blocks of at most the reservation cap, so that a count the data does
        // not back allocates no more than one block before the reads fail.
        for (int done = 0; done < cellCount;) {
            const int blockSize = std::min(cellCount - done, kRowReserveCap);
            const auto size = static_cast<std::size_t>(blockSize);
            const DataCellBlock& block =
                firstCells_.size() == 0 ? (firstCells_ = DataCellBlock(size)) : moreCells_.emplace_back(size);
            for (std::size_t at = 0; at < block.size(); ++at, ++done) {
                DataCell& cell = block[at];
                cell.unmarshal(reader);
                if (typed) cell.setType(columnTypes[static_cast<std::size_t>(done)]);
                ++cellCount_;
            }
        }
    } catch (const IOException& e) {
        throw ParsingException("Row:unmarshal: " + e.reason(), "");
    }
    return reader;
}

std::string Row::link() const { return links_.empty() ? std::string() : links_.front(); }

const std::vector<std::shared_ptr<DataCell>>& Row::dataCells() const {
    std::call_once(dataCellsMade_, [this] {
        dataCells_.reserve(static_cast<std::size_t>(cellCount_));
        const auto shareFrom = [this](const DataCellBlock& block) {
            for (std::size_t at = 0; at < block.size() && dataCells_.size() < static_cast<std::size_t>(cellCount_); ++at)
                dataCells_.push_back(block.share(at));
        };
        shareFrom(firstCells_);
        for (const auto& block : moreCells_) shareFrom(block);
    });
    return dataCells_;
}

const std::shared_ptr<DataCell>& Row::dataCellAt(int index) const {
    return dataCells().at(static_cast<std::size_t>(index));
}
