#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

// What an editable cell's owner hears; nothing yet, a base for owners to extend.
class EditableTableViewCellDelegate {
public:
    virtual ~EditableTableViewCellDelegate() = default;
};

// A table cell with an inline-editing flag and a delegate; `stopEditing` is a hook for
// subclasses.
class EditableTableViewCell : public platform::ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;

    virtual void stopEditing() {}
    std::shared_ptr<EditableTableViewCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<EditableTableViewCellDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isInlineEditing() const { return m_isInlineEditing; }
    void setIsInlineEditing(bool editing) { m_isInlineEditing = editing; }

private:
    std::weak_ptr<EditableTableViewCellDelegate> m_delegate;
    bool m_isInlineEditing = false;
};
