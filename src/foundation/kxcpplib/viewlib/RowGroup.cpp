#include "src/foundation/kxcpplib/viewlib/RowGroup.h"

#include <climits>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"

std::shared_ptr<RowGroup> RowGroup::createRowGroup(const std::string& name, int numRows, int startRow) {
    std::shared_ptr<RowGroup> group(new RowGroup());
    group->name_ = name;
    group->numRows_ = numRows;
    group->startRow_ = startRow;
    return group;
}

std::shared_ptr<RowGroup> RowGroup::createRowGroup(Unmarshaller& reader) {
    std::shared_ptr<RowGroup> group(new RowGroup());
    try {
        group->name_ = reader.readUTF();
        group->link_ = Link::unmarshalSingleLink(reader);
        const int startRow = reader.readInt();
        // The wire counts from 1; the smallest int has no 0-based form.
        if (startRow == INT_MIN) throw ParsingException("RowGroup:unmarshal: Start row out of range", "");
        group->startRow_ = startRow - 1;
        group->numRows_ = reader.readInt();
    } catch (const IOException& e) {
        throw ParsingException("RowGroup:unmarshal: " + e.reason(), "");
    }
    return group;
}
