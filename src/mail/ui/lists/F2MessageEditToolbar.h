#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class BarButtonItem;
class Button;
class Toolbar;
}  // namespace platform::ui
class F2MessageEditToolbar;

class F2MessageEditToolbarDelegate {
public:
    virtual ~F2MessageEditToolbarDelegate() = default;
    virtual void toolbarDidTapDelete(F2MessageEditToolbar& toolbar) = 0;
    virtual void toolbarDidTapStar(F2MessageEditToolbar& toolbar) = 0;
    virtual void toolbarDidTapRetract(F2MessageEditToolbar& toolbar) = 0;
    virtual void toolbarDidTapCancel(F2MessageEditToolbar& toolbar) = 0;
    virtual void toolbarDidTapEdit(F2MessageEditToolbar& toolbar) = 0;
};

// The toolbar over the app's own while a message list is in bulk editing or search mode: delete,
// star and retract for the selected messages with their counts, "Cancel" and "Edit" in search
// mode. Displays and reports taps only. Main thread.
class F2MessageEditToolbar : public platform::ui::View {
public:
    // 320 x 44 at the origin, growing with its parent.
    static std::shared_ptr<F2MessageEditToolbar> toolbar();
    // Built in two steps (the buttons' taps hold the toolbar weakly), so only through here.
    static std::shared_ptr<F2MessageEditToolbar> create(const platform::ui::Rect& frame);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    F2MessageEditToolbar(Key, const platform::ui::Rect& frame);

    void setNumberOfSelectedMessages(std::uint32_t selected, std::uint32_t starrable);
    std::uint32_t numberOfSelectedMessages() const { return m_numberOfSelectedMessages; }
    bool showStarButton() const { return m_showStarButton; }
    void setShowStarButton(bool show);
    bool showRetractButton() const { return m_showRetractButton; }
    void setShowRetractButton(bool show) { m_showRetractButton = show; }
    bool editMode() const { return m_editMode; }
    void setEditMode(bool mode);
    bool searchMode() const { return m_searchMode; }
    void setSearchMode(bool mode);
    std::shared_ptr<F2MessageEditToolbarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2MessageEditToolbarDelegate> delegate) { m_delegate = std::move(delegate); }
    void updateDisplay();

    const std::shared_ptr<platform::ui::Toolbar>& innerToolbar() const { return m_toolbar; }
    const std::shared_ptr<platform::ui::Button>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<platform::ui::Button>& starButton() const { return m_starButton; }
    const std::shared_ptr<platform::ui::Button>& retractButton() const { return m_retractButton; }

private:
    void build();

    std::uint32_t m_numberOfSelectedMessages = 0, m_numberOfStarrableMessages = 0;
    std::shared_ptr<platform::ui::Toolbar> m_toolbar;
    std::shared_ptr<platform::ui::Button> m_deleteButton, m_starButton, m_retractButton, m_cancelButton, m_editButton;
    std::shared_ptr<platform::ui::BarButtonItem> m_deleteItem, m_starItem, m_retractItem, m_cancelItem, m_editItem;
    bool m_showStarButton = false, m_showRetractButton = false, m_searchMode = false, m_editMode = false;
    std::weak_ptr<F2MessageEditToolbarDelegate> m_delegate;
};
