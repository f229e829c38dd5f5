#pragma once

class F2SettingTextEntryCell;

// Told when the inline field of a text entry row starts and ends editing.
class F2SettingTextEntryCellDelegate {
public:
    virtual ~F2SettingTextEntryCellDelegate() = default;
    virtual void didStartEditing(F2SettingTextEntryCell& cell) = 0;
    virtual void didEndEditing(F2SettingTextEntryCell& cell) = 0;
};
