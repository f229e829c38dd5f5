/*
 * Holds the top level of a column tree and answers questions about the whole table. Reading fills
 * the key, the two settings and then the components, each built by
 * ColumnGroup::unmarshalComponent. The measuring and collecting methods combine the results of the
 * top-level components, which recurse into their own children.
 */
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnGroup.h"

std::shared_ptr<ColumnModel> ColumnModel::createColumnModel() {
    return std::shared_ptr<ColumnModel>(new ColumnModel());
}

// Each component clones itself through its virtual createColumnComponent, so leaves and groups
// need no distinction here.
std::shared_ptr<ColumnModel> ColumnModel::createColumnModel(const ColumnModel& other) {
    std::shared_ptr<ColumnModel> copy = createColumnModel();
    copy->modelKey_ = other.modelKey_;
    copy->freezeColumn_ = other.freezeColumn_;
    copy->modelFlag_ = other.modelFlag_;
    copy->content_.reserve(other.content_.size());
    for (const auto& component : other.content_) copy->content_.push_back(component->createColumnComponent());
    return copy;
}

ColumnModel::~ColumnModel() = default;

Unmarshaller& ColumnModel::unmarshal(Unmarshaller& reader) {
    try {
        // A repeated read overwrites the key and the two settings, while the components
        // accumulate.
        modelKey_ = reader.readUTF();
        freezeColumn_ = reader.readInt();
        modelFlag_ = reader.readBool();
        const int count = reader.readInt();
        if (count < 0) throw ParsingException("ColumnModel:unmarshal: Negative number of column components", "");
        // Nesting 0, as no group surrounds a top-level component.
        for (int i = 0; i < count; ++i) content_.push_back(ColumnGroup::unmarshalComponent(reader, 0));
    } catch (const IOException& e) {
        throw ParsingException("ColumnModel:unmarshal: " + e.reason(), "");
    }
    return reader;
}

int ColumnModel::numLeafNodes() const {
    int leaves = 0;
    for (const auto& component : content_) leaves += component->numLeafNodes();
    return leaves;
}

// With a plain column (1) beside a group of columns (2) the result is 2.
int ColumnModel::getDepth() const {
    int depth = 0;
    for (const auto& component : content_) {
        const int d = component->depthFromBottom();
        if (d > depth) depth = d;
    }
    return depth;
}

// Top-level columns and the leaves of groups go into one list in tree order; the pointers share
// the model's own columns.
std::vector<std::shared_ptr<Column>> ColumnModel::getLeafNodes() const {
    std::vector<std::shared_ptr<Column>> leaves;
    for (const auto& component : content_) {
        if (component->isGroup()) {
            if (const auto* group = dynamic_cast<const ColumnGroup*>(component.get())) group->getLeafNodes(leaves);
        } else if (auto column = std::dynamic_pointer_cast<Column>(component)) {
            leaves.push_back(std::move(column));
        }
    }
    return leaves;
}
