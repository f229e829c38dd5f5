#pragma once

#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// A centred command-button row: the screen that owns the table runs `command` when it is tapped.
class F2ButtonCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2ButtonCell> cellWithTitle(const std::string& title, const std::string& command);
    F2ButtonCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::string& command() const { return m_command; }
    void setCommand(std::string command) { m_command = std::move(command); }

protected:
    void initialize() override;

private:
    std::string m_command;
};
