#pragma once

#include <iosfwd>
#include <memory>
#include <string>

class Unmarshaller;

// A node of a server-defined column tree: a leaf Column or a ColumnGroup whose header spans the
// leaves below it. Nodes are held by shared pointers; a node owns its children.
class ColumnComponent {
public:
    ColumnComponent(const ColumnComponent&) = delete;
    ColumnComponent& operator=(const ColumnComponent&) = delete;

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // A deep copy of this node and everything below it.
    virtual std::shared_ptr<ColumnComponent> createColumnComponent() const = 0;
    virtual int depthFromBottom() const = 0;
    virtual int numLeafNodes() const = 0;
    virtual bool isGroup() const = 0;
    // Reads the node's body (the isGroup byte before it is the caller's); returns the same reader.
    virtual Unmarshaller& unmarshal(Unmarshaller& reader) = 0;
    virtual ~ColumnComponent();
    // One indented line per node for debugging, flushed.
    virtual void dump(std::ostream& out, int indent) const = 0;

protected:
    ColumnComponent() = default;

private:
    std::string name_;
};
