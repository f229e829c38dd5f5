/*
 * Reads a cell's text and number from the wire, turning reader failures into ParsingException.
 */
#include "src/foundation/kxcpplib/viewlib/DataCell.h"

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

std::shared_ptr<DataCell> DataCell::createDataCell() { return std::make_shared<DataCell>(PrivateTag()); }

Unmarshaller& DataCell::unmarshal(Unmarshaller& reader) {
    try {
        // Read straight into the member; if the number then fails, numericValue_ keeps its earlier
        // value.
        reader.readUTF(displayString_);
        numericValue_ = reader.readDouble();
    } catch (const IOException& e) {
        throw ParsingException("DataCell:unmarshal " + e.reason(), "");
    }
    return reader;
}
