// Fuzz target for the table readers. Byte 0 chooses the set-up: even, a fixed three-column model
// and table metadata are read first and the rest of the input is data messages (so mutations reach
// the rows at once); odd, the rest holds a column model, the table's metadata and then the data
// messages. Messages are read until the data ends or one fails; the only failure allowed is
// ParsingException. After every message each row holds exactly the table's column count of cells,
// and after a full one the row list is as long as the message said.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"

namespace {

// Model "M": group "G" over PRICE "Last" and CHANGE "Chg", then STRING "Name"; table "T" on it.
const unsigned char kTableFuzzSetUp[] = {
    0, 1, 'M', 0, 0, 0, 1, 0, 0, 0, 0, 2,                                 // key, freeze 1, flag, count 2
    1, 0, 1, 'G', 0, 0, 0, 0, 2,                                          // group G, 2 children
    0, 0, 0, 0, 4, 0, 4, 'L', 'a', 's', 't', 0, 0,                        // PRICE Last
    0, 0, 0, 0, 8, 0, 3, 'C', 'h', 'g', 0, 0,                             // CHANGE Chg
    0, 0, 0, 0, 1, 0, 4, 'N', 'a', 'm', 'e', 0, 0,                        // STRING Name
    0, 1, 'T', 0, 4, 'v', 'i', 'e', 'w',                                  // key T, first text
    0, 1, 'V', 0, 0, 0, 0,                                                // links: V with "", end
    0, 0, 0, 1, 'M',                                                      // second text, model key
};

bool tableFuzzSetUp(Unmarshaller& reader, TableDataModel& table) {
    auto model = ColumnModel::createColumnModel();
    try {
        model->unmarshal(reader);
        table.unmarshalMetadata(reader, {model});
    } catch (const ParsingException&) {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > static_cast<std::size_t>(INT_MAX)) return 0;
    auto table = TableDataModel::createTableDataModel();
    Unmarshaller fixed(kTableFuzzSetUp, static_cast<int>(sizeof kTableFuzzSetUp));
    Unmarshaller reader(data + 1, static_cast<int>(size - 1));
    if (data[0] % 2 == 0) {
        if (!tableFuzzSetUp(fixed, *table) || table->numCols() != 3) std::abort();
    } else if (!tableFuzzSetUp(reader, *table)) {
        return 0;
    }

    while (reader.hasMoreData()) {
        const bool full = data[1 + reader.position()] != 1;  // the incremental flag about to be read
        try {
            table->unmarshalData(reader);
        } catch (const ParsingException&) {
            break;
        }
        if (full && static_cast<int>(table->rows().size()) != table->numRows()) std::abort();
    }

    for (const auto& row : table->rows()) {
        if (static_cast<int>(row->dataCells().size()) != table->numCols()) std::abort();
        for (const auto& text : row->links()) Link::createLink(text, 1);
        for (const auto& cell : row->dataCells()) {
            if (cell->updated() != 0) std::abort();
        }
    }
    for (const auto& group : table->rowGroups()) Link::createLink(group->link(), 1);
    const auto copy = TableDataModel::createTableDataModel(*table);
    if (copy->rows() != table->rows() || copy->numCols() != table->numCols()) std::abort();
    return 0;
}
