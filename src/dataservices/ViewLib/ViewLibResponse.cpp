/*
 * Turns the bytes of a reply into a ViewData, or into an exception that says why there is none.
 * Two readers go over the same buffer: a tokenizer takes the leading error code as text, then a
 * binary reader starts where the tokenizer stopped. The withTables flag fixed at construction
 * decides how much the binary reader expects. The result is stored only after the whole view has
 * been read, so a reply that fails halfway leaves no partial view behind.
 */
#include "src/dataservices/ViewLib/ViewLibResponse.h"

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"

namespace {

constexpr const char* kViewLibResponsePrefix = "ViewLibResponse:initWithPayload";

// A count the reply announces. Nothing is reserved from it: each entry consumes bytes, so a huge
// count ends at the end of the data.
int viewLibReadCount(Unmarshaller& reader, const char* what) {
    // Zero is valid and gives an empty list; a negative count would otherwise pass for an empty
    // one, since the loops would simply not run.
    const int count = reader.readInt();
    if (count < 0) throw ParsingException(kViewLibResponsePrefix, std::string("Negative number of ") + what);
    return count;
}

// Reads the sections strictly in wire order. Each read starts where the one before ended, so
// moving or leaving out a step makes everything after it misread.
std::shared_ptr<ViewData> viewLibReadView(Unmarshaller& reader, bool withTables) {
    std::string name = reader.readUTF();
    const std::int32_t version = reader.readInt();
    ParameterList parameters;
    // The definitions must be in the list before the arguments are read, because the arguments are
    // applied to it.
    ParameterFactory::unmarshalParameters(reader, parameters);
    // A parameters reply brings the values to start from (defaults too); a view reply the values
    // the server applied.
    ParameterFactory::unmarshalParameterArguments(reader, parameters, !withTables);

    std::vector<std::shared_ptr<ColumnModel>> columnModels;
    std::vector<std::shared_ptr<TableDataModel>> tables;
    if (withTables) {
        // Column models come before the tables because unmarshalMetadata is given the complete
        // list of them.
        const int modelCount = viewLibReadCount(reader, "column models");
        for (int i = 0; i < modelCount; ++i) {
            auto model = ColumnModel::createColumnModel();
            model->unmarshal(reader);
            columnModels.push_back(std::move(model));
        }
        const int tableCount = viewLibReadCount(reader, "tables");
        for (int i = 0; i < tableCount; ++i) {
            auto table = TableDataModel::createTableDataModel();
            table->unmarshalMetadata(reader, columnModels);
            tables.push_back(std::move(table));
        }
        // Messages name their table by key, so they need not follow the order of the tables, and
        // one table may get several. Should two tables share a key, the first takes the data.
        const int messageCount = viewLibReadCount(reader, "data messages");
        for (int i = 0; i < messageCount; ++i) {
            const std::string key = reader.readUTF();
            std::shared_ptr<TableDataModel> target;
            for (const auto& table : tables) {
                if (table->key() == key) {
                    target = table;
                    break;
                }
            }
            // The message cannot be skipped: no length is read ahead of its data, so the start of
            // the next message would be unknown.
            if (!target) throw ParsingException(kViewLibResponsePrefix, "Data for an unknown table");
            target->unmarshalData(reader);
        }
    }
    // Bytes left over mean that the reply and this reader disagree about the layout, so the values
    // read so far are not to be relied on.
    if (reader.hasMoreData()) throw ParsingException(kViewLibResponsePrefix, "Unexpected data after the view");
    return ViewData::create(std::move(name), version, std::move(parameters), std::move(columnModels),
                            std::move(tables));
}

}  // namespace

ViewLibResponse::ViewLibResponse(std::shared_ptr<const Request> request, bool withTables)
    : Response(std::move(request)), withTables_(withTables) {}

ViewLibResponse::~ViewLibResponse() = default;

void ViewLibResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (!data || length == 0) throw BackendErrorException(-1, KXCustomLocalizedStringWithTable("Empty reply"));
    // Must come before the cast below, as both readers take the size as an int.
    if (length > static_cast<std::size_t>(INT_MAX)) throw ParsingException(kViewLibResponsePrefix, "Reply too large");
    const int size = static_cast<int>(length);

    ByteArrayTokenizer fields(data, size);
    int code = 0;
    try {
        code = fields.nextInt();
    } catch (const KXException&) {
        throw BackendErrorException(-1, KXCustomLocalizedStringWithTable("Failed to parse error code"));
    }
    if (code != 0) {
        // The code stands even without a message: the provider acts on it.
        std::string message;
        if (fields.hasMoreTokens()) message = *fields.nextString();
        throw BackendErrorException(code, message);
    }

    Unmarshaller reader(reinterpret_cast<const unsigned char*>(data), size);
    // Moves past the text field by the number of bytes the tokenizer has used: with a size of 42
    // and 40 bytes remaining, 2 are skipped.
    reader.skipBytes(size - fields.remainingLength());
    try {
        viewData_ = viewLibReadView(reader, withTables_);
    } catch (const ParsingException&) {
        // Passed on as it is, so that its own message is kept and not wrapped a second time by the
        // next handler.
        throw;
    } catch (const KXException& e) {
        // End of data while reading a count or a key, or a server value that fails its
        // parameter's checks: the reply is unusable either way.
        throw ParsingException(kViewLibResponsePrefix, e.reason());
    }
}
