#pragma once

#include <memory>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"

class Column;

// An inner node of a column tree: a named header spanning the leaves of its children.
class ColumnGroup : public ColumnComponent {
public:
    // Deeper trees than this are refused as malformed: each level costs a stack frame while the
    // tree is read, copied, measured and destroyed, and real views nest two or three deep.
    static constexpr int kMaxNesting = 64;

    // Empty name, no children, hideChildHeaders false until read or copied.
    static std::shared_ptr<ColumnGroup> createColumnGroup();

    // Reads one isGroup bool (true only for the byte 1) and the Column or ColumnGroup body it
    // announces. `nesting` is the number of groups around the component. Reader errors pass
    // through unconverted: the caller names itself in the failure.
    static std::shared_ptr<ColumnComponent> unmarshalComponent(Unmarshaller& reader, int nesting);

    bool hideChildHeaders() const { return hideChildHeaders_; }
    const std::vector<std::shared_ptr<ColumnComponent>>& childColumnComponents() const { return children_; }

    // Appends the leaves below the group, depth first and left to right, and returns `leaves`.
    std::vector<std::shared_ptr<Column>>& getLeafNodes(std::vector<std::shared_ptr<Column>>& leaves) const;

    std::shared_ptr<ColumnComponent> createColumnComponent() const override;
    int depthFromBottom() const override;
    int numLeafNodes() const override;
    bool isGroup() const override { return true; }
    // Name, hideChildHeaders, count, then count components; children are appended.
    Unmarshaller& unmarshal(Unmarshaller& reader) override;
    void dump(std::ostream& out, int indent) const override;

private:
    ColumnGroup() = default;
    Unmarshaller& unmarshalNested(Unmarshaller& reader, int nesting);

    bool hideChildHeaders_ = false;
    std::vector<std::shared_ptr<ColumnComponent>> children_;
};
