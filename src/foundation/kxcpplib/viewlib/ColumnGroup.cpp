/*
 * Reads, copies and measures the inner nodes of a column tree. Reading is a mutual recursion:
 * unmarshalNested takes a group's header and child count, and unmarshalComponent turns each child
 * into a leaf or a further group, handing the nesting level down. ColumnModel enters the same
 * recursion for its top-level components. Once read, the tree is walked through the virtual calls
 * of the children, so a group treats leaves and groups alike except when it collects leaves.
 */
#include "src/foundation/kxcpplib/viewlib/ColumnGroup.h"

#include <ostream>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"

std::shared_ptr<ColumnGroup> ColumnGroup::createColumnGroup() {
    return std::shared_ptr<ColumnGroup>(new ColumnGroup());
}

std::shared_ptr<ColumnComponent> ColumnGroup::unmarshalComponent(Unmarshaller& reader, int nesting) {
    if (reader.readBool()) {
        // Checked before the group is built or its body read. Starting from nesting 0, the 64th
        // group inside one another is met at nesting 63 and passes; a 65th is met at 64 and
        // throws.
        if (nesting >= kMaxNesting) {
            throw ParsingException("ColumnGroup:unmarshal: Column groups nested too deeply", "");
        }
        std::shared_ptr<ColumnGroup> group = createColumnGroup();
        group->unmarshalNested(reader, nesting + 1);
        return group;
    }
    std::shared_ptr<Column> column = Column::createColumn();
    column->unmarshal(reader);
    return column;
}

// A group read directly counts as the first level, so its children are read at nesting 1.
Unmarshaller& ColumnGroup::unmarshal(Unmarshaller& reader) { return unmarshalNested(reader, 1); }

Unmarshaller& ColumnGroup::unmarshalNested(Unmarshaller& reader, int nesting) {
    try {
        setName(reader.readUTF());
        hideChildHeaders_ = reader.readBool();
        const int count = reader.readInt();
        if (count < 0) {
            throw ParsingException("ColumnGroup:unmarshal: Negative number of child column components", "");
        }
        // No reservation from the count: each child consumes data, so a false count ends at the
        // end of the data instead of in a huge allocation.
        for (int i = 0; i < count; ++i) children_.push_back(unmarshalComponent(reader, nesting));
    } catch (const IOException& e) {
        throw ParsingException("ColumnGroup:unmarshal: " + e.reason(), "");
    }
    return reader;
}

// Does not clear `leaves`, so several groups can be gathered into one list. The columns are shared
// with the tree, not copied.
std::vector<std::shared_ptr<Column>>& ColumnGroup::getLeafNodes(std::vector<std::shared_ptr<Column>>& leaves) const {
    for (const auto& child : children_) {
        if (child->isGroup()) {
            if (const auto* group = dynamic_cast<const ColumnGroup*>(child.get())) group->getLeafNodes(leaves);
        } else if (auto column = std::dynamic_pointer_cast<Column>(child)) {
            leaves.push_back(std::move(column));
        }
    }
    return leaves;
}

std::shared_ptr<ColumnComponent> ColumnGroup::createColumnComponent() const {
    std::shared_ptr<ColumnGroup> copy = createColumnGroup();
    copy->setName(name());
    copy->hideChildHeaders_ = hideChildHeaders_;
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) copy->children_.push_back(child->createColumnComponent());
    return copy;
}

// An empty group has depth 1, a group of plain columns 2, and a group holding such a group 3.
int ColumnGroup::depthFromBottom() const {
    int depth = 1;
    for (const auto& child : children_) {
        const int below = child->depthFromBottom() + 1;
        if (below > depth) depth = below;
    }
    return depth;
}

// Counts columns only: an empty group adds 0 here although its depth is 1.
int ColumnGroup::numLeafNodes() const {
    int leaves = 0;
    for (const auto& child : children_) leaves += child->numLeafNodes();
    return leaves;
}

void ColumnGroup::dump(std::ostream& out, int indent) const {
    for (int i = 0; i < indent; ++i) out << "  ";
    out << "ColumnGroup '" << name() << "' (hideChildHeaders=" << (hideChildHeaders_ ? 1 : 0) << ")" << std::endl;
    for (const auto& child : children_) child->dump(out, indent + 1);
}
