#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2LabelAvenirBlack;

// The hint shown as a contact list's table header when there is nothing to list (the A-Z list and
// the search results both use it): the first view of the layout "F2EmptyContactsListCell", its
// `message` label centred over the cell. Main thread only.
class F2EmptyContactsListCell : public F2TableViewCell {
public:
    static constexpr const char* kLayoutName = "F2EmptyContactsListCell";

    // A new cell from the layout, `text` in its message (a plain cell of the same look when the
    // layout cannot be read, so that a list never goes without its hint).
    static std::shared_ptr<F2EmptyContactsListCell> cellWithMessage(const std::string& text);

    // An empty cell of this class with its look set up (what the layout makes for its first view).
    static std::shared_ptr<F2EmptyContactsListCell> create();

    F2EmptyContactsListCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<F2LabelAvenirBlack>& message() const { return m_message; }

private:
    std::shared_ptr<F2LabelAvenirBlack> m_message;
};
