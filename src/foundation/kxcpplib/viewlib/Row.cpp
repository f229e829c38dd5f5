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
        if (cellCount > 0) dataCells_.reserve(dataCells_.size() + static_cast<std::size_t>(std::min(cellCount, kRowReserveCap)));
        for (int i = 0; i < cellCount; ++i) {
            std::shared_ptr<DataCell> cell = DataCell::createDataCell();
            cell->unmarshal(reader);
            if (typed) cell->setType(columnTypes[static_cast<std::size_t>(i)]);
            dataCells_.push_back(std::move(cell));
        }
    } catch (const IOException& e) {
        throw ParsingException("Row:unmarshal: " + e.reason(), "");
    }
    return reader;
}

std::string Row::link() const { return links_.empty() ? std::string() : links_.front(); }

const std::shared_ptr<DataCell>& Row::dataCellAt(int index) const {
    return dataCells_.at(static_cast<std::size_t>(index));
}
