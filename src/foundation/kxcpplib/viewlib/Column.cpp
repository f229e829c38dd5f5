/*
 * Holds a column's name, type and description, and reads them from the wire, copies them and dumps
 * them as text. Type numbers from the wire pass through one range check before they are stored,
 * and stream errors leave as parsing errors.
 */
#include "src/foundation/kxcpplib/viewlib/Column.h"

#include <ostream>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace {

// A column never holds a number the screens do not know: anything else formats as DEFAULT.
Column::Type columnTypeFromWire(int value) {
    // Both ranges include their ends and rely on the order of the enumerators, so a type added
    // outside them would be read as DEFAULT until it is accepted here.
    if ((value >= Column::STRING && value <= Column::NEGATIVE_CHANGE) ||
        (value >= Column::BOOLEAN && value <= Column::SUBTLE_PRICE)) {
        return static_cast<Column::Type>(value);
    }
    return Column::DEFAULT;
}

}  // namespace

std::shared_ptr<Column> Column::createColumn() { return std::shared_ptr<Column>(new Column()); }

std::string Column::TypeToString(Type type) {
    switch (type) {
        case DEFAULT: return "DEFAULT";
        case STRING: return "STRING";
        case REAL: return "REAL";
        case INT: return "INT";
        case PRICE: return "PRICE";
        case SECURITY: return "SECURITY";
        case DATE: return "DATE";
        case TIME: return "TIME";
        case CHANGE: return "CHANGE";
        case NEGATIVE_CHANGE: return "NEGATIVE_CHANGE";
        case BOOLEAN: return "BOOLEAN";
        case COLOUR_PRICE: return "COLOUR_PRICE";
        case SUBTLE_PRICE: return "SUBTLE_PRICE";
    }
    // Reached when the value matches no case; without a default label, a compiler can warn about a
    // type that lacks a name.
    return "DEFAULT";
}

std::shared_ptr<ColumnComponent> Column::createColumnComponent() const {
    std::shared_ptr<Column> copy = createColumn();
    copy->setName(name());
    copy->type_ = type_;
    copy->description_ = description_;
    return copy;
}

Unmarshaller& Column::unmarshal(Unmarshaller& reader) {
    try {
        // The reads must follow the wire order: type, name, description. Each field is stored as
        // it arrives, so a failure on the description leaves the new type and name in place.
        type_ = columnTypeFromWire(reader.readInt());
        setName(reader.readUTF());
        description_ = reader.readUTF();
    } catch (const IOException& e) {
        throw ParsingException("Column:unmarshal " + e.reason(), "");
    }
    return reader;
}

void Column::dump(std::ostream& out, int indent) const {
    // Two spaces for each level, so an indent of 3 writes six; zero or a negative indent writes
    // none.
    for (int i = 0; i < indent; ++i) out << "  ";
    out << "Column '" << name() << "' (type=" << TypeToString(type_) << " description='" << description_ << "')"
        << std::endl;
}
