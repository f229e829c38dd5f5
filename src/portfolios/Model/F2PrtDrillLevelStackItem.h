#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One drill level of a linked stack: its title, its index and the level it was opened from (not
// owned; none for the first).
class F2PrtDrillLevelStackItem {
public:
    static std::shared_ptr<F2PrtDrillLevelStackItem> create(std::string title, std::uint32_t index,
                                                            std::weak_ptr<F2PrtDrillLevelStackItem> previousItem = {});
    F2PrtDrillLevelStackItem(std::string title, std::uint32_t index, std::weak_ptr<F2PrtDrillLevelStackItem> previousItem)
        : m_title(std::move(title)), m_index(index), m_previousItem(std::move(previousItem)) {}

    const std::string& title() const { return m_title; }
    std::uint32_t index() const { return m_index; }
    std::shared_ptr<F2PrtDrillLevelStackItem> previousItem() const { return m_previousItem.lock(); }

private:
    std::string m_title;
    std::uint32_t m_index;
    std::weak_ptr<F2PrtDrillLevelStackItem> m_previousItem;
};
