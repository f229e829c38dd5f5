/*
 * Gives a folder row shared ownership of its adapter, so the adapter lives at least as long as the
 * cell holds it.
 */
#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2FileFolderAdapter;

// The row of one server folder: its name.
class F2FileFolderCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2FileFolderCell> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<F2FileFolderAdapter>& adapter() const { return m_adapter; }
    // Null is accepted and empties the text.
    void setAdapter(const std::shared_ptr<F2FileFolderAdapter>& adapter);

private:
    std::shared_ptr<F2FileFolderAdapter> m_adapter;
};
