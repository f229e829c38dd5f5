#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"

namespace {
// Reservations taken from a row count on the wire are capped: a row takes at least ten bytes, so
// a count beyond the data ends at the end of the data, and must not allocate for itself first.
constexpr int kTableRowsReserveCap = 1 << 14;
// Rows are made in blocks of at most this many; a row takes at least this many bytes of the data
// (an empty link list, its attribute, its incremental flag and its cell count).
constexpr std::size_t kTableRowsPerBlock = 256;
constexpr std::size_t kTableRowLeastBytes = 8;
}  // namespace

std::shared_ptr<TableDataModel> TableDataModel::createTableDataModel() {
    return std::shared_ptr<TableDataModel>(new TableDataModel());
}

std::shared_ptr<TableDataModel> TableDataModel::createTableDataModel(const TableDataModel& other) {
    std::shared_ptr<TableDataModel> copy = createTableDataModel();
    copy->key_ = other.key_;
    copy->firstText_ = other.firstText_;
    copy->secondText_ = other.secondText_;
    copy->links_ = other.links_;
    if (other.columnModel_) copy->columnModel_ = ColumnModel::createColumnModel(*other.columnModel_);
    copy->rowGroups_ = other.rowGroups_;
    copy->rows_ = other.rows_;
    copy->loaded_ = other.loaded_;
    copy->numRows_ = other.numRows_;
    copy->numCols_ = other.numCols_;
    copy->columnTypes_ = other.columnTypes_;
    return copy;
}

TableDataModel::~TableDataModel() = default;

Unmarshaller& TableDataModel::unmarshalMetadata(Unmarshaller& reader,
                                                const std::vector<std::shared_ptr<ColumnModel>>& columnModels) {
    try {
        key_ = reader.readUTF();
        firstText_ = reader.readUTF();
        Link::unmarshalLinkList(reader, links_);
        secondText_ = reader.readUTF();
        const std::string columnModelKey = reader.readUTF();
        const auto found = std::find_if(columnModels.begin(), columnModels.end(), [&](const auto& model) {
            return model && model->modelKey() == columnModelKey;
        });
        if (found == columnModels.end()) {
            throw ParsingException("TableDataModel:unmarshalMetadata: Cannot find column model", "");
        }
        columnModel_ = *found;
        numCols_ = columnModel_->numLeafNodes();
        for (const auto& column : columnModel_->getLeafNodes()) columnTypes_.push_back(column->type());
    } catch (const IOException& e) {
        throw ParsingException("TableDataModel:unmarshalMetadata: " + e.reason(), "");
    }
    return reader;
}

Unmarshaller& TableDataModel::unmarshalData(Unmarshaller& reader) {
    try {
        const bool incremental = reader.readBool();
        if (!incremental) {
            if (loaded_) rowGroups_.clear();
            // A negative count reads no group and is no error.
            const int groupCount = reader.readInt();
            for (int i = 0; i < groupCount; ++i) rowGroups_.push_back(RowGroup::createRowGroup(reader));
        } else if (!loaded_) {
            throw ParsingException("TableDataModel:unmarshalData: Passed incremental data before data loaded", "");
        }

        const int rowCount = reader.readInt();
        if (rowCount < 0) throw ParsingException("TableDataModel:unmarshalData: negative number of rows recieved", "");
        if (!incremental) {
            if (loaded_) rows_.clear();
            rows_.reserve(rows_.size() + static_cast<std::size_t>(std::min(rowCount, kTableRowsReserveCap)));
        }

        const auto store = Row::newStore(reader);  // the rows of this read keep their texts together
        std::vector<std::shared_ptr<Row>> made;
        std::size_t next = 0;
        for (int i = 0; i < rowCount; ++i) {
            // 64 bits: the smallest row number minus one does not fit an int.
            const long long index = incremental ? static_cast<long long>(reader.readInt()) - 1 : 0;
            if (next == made.size()) {
                // Rows are made a block at a time, each block no larger than what is left of the
                // data could fill, so that a row count the data does not back allocates little.
                const std::size_t left = static_cast<std::size_t>(rowCount - i);
                made = Row::createRows(std::min({left, kTableRowsPerBlock, reader.remaining() / kTableRowLeastBytes + 1}),
                                       store);
                next = 0;
            }
            std::shared_ptr<Row> row = std::move(made[next++]);
            row->unmarshal(reader, numCols_, columnTypes_, store);
            if (incremental) {
                if (index < 0 || index >= static_cast<long long>(rows_.size())) {
                    throw ParsingException("TableDataModel:unmarshalData: Incorrect row number for incremental update",
                                           "");
                }
                rows_[static_cast<std::size_t>(index)] = std::move(row);
            } else {
                rows_.push_back(std::move(row));
            }
        }
        numRows_ = rowCount;
        loaded_ = true;
    } catch (const IOException& e) {
        throw ParsingException("TableDataModel:unmarshalData: " + e.reason(), "");
    }
    return reader;
}
