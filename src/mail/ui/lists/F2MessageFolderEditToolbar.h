#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class BarButtonItem;
class Button;
class Toolbar;
}  // namespace platform::ui
class F2MessageFolderEditToolbar;

class F2MessageFolderEditToolbarDelegate {
public:
    virtual ~F2MessageFolderEditToolbarDelegate() = default;
    virtual void toolbarDidTapDelete(F2MessageFolderEditToolbar& toolbar) = 0;
    virtual void toolbarDidTapNewFolder(F2MessageFolderEditToolbar& toolbar) = 0;
};

// The folder list's toolbar in edit mode: "New Folder" and "Delete" with the number of folders
// chosen, both only when the user may change folders. Main thread.
class F2MessageFolderEditToolbar : public platform::ui::View {
public:
    static std::shared_ptr<F2MessageFolderEditToolbar> toolbarWithModifyEnabled(bool modifyEnabled);
    explicit F2MessageFolderEditToolbar(const platform::ui::Rect& frame);

    bool modifyEnabled() const { return modifyEnabled_; }
    // Stored only; the items follow at the next display update.
    void setModifyEnabled(bool enabled) { modifyEnabled_ = enabled; }
    std::uint32_t numberOfSelectedFolders() const { return numberOfSelectedFolders_; }
    void setNumberOfSelectedFolders(std::uint32_t count);
    std::shared_ptr<F2MessageFolderEditToolbarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2MessageFolderEditToolbarDelegate> delegate) { m_delegate = std::move(delegate); }
    void updateDisplay();

    const std::shared_ptr<platform::ui::Toolbar>& innerToolbar() const { return m_toolbar; }
    const std::shared_ptr<platform::ui::Button>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<platform::ui::Button>& newFolderButton() const { return m_newFolderButton; }

private:
    void build();

    std::shared_ptr<platform::ui::Toolbar> m_toolbar;
    std::shared_ptr<platform::ui::BarButtonItem> m_deleteItem, m_newFolderItem;
    std::shared_ptr<platform::ui::Button> m_deleteButton, m_newFolderButton;
    std::weak_ptr<F2MessageFolderEditToolbarDelegate> m_delegate;
    std::uint32_t numberOfSelectedFolders_ = 0;
    bool modifyEnabled_ = false;
};
