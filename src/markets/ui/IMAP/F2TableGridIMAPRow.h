#pragma once

#include <memory>

#include "src/datagrid/tablegrid/F2TableGridRow.h"

class F2IMAPNode;

// A table grid row showing one index market map node; its title is the node's name.
class F2TableGridIMAPRow : public F2TableGridRow {
public:
    static std::shared_ptr<F2TableGridIMAPRow> rowWithNode(const std::shared_ptr<F2IMAPNode>& node);
    explicit F2TableGridIMAPRow(const std::shared_ptr<F2IMAPNode>& node);

    const std::shared_ptr<F2IMAPNode>& node() const { return m_node; }

private:
    std::shared_ptr<F2IMAPNode> m_node;
};
