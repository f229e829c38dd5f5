#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class BarButtonItem;
}

namespace platform::media {

// Offers a file to the other applications of the device ("Open in..."). Which applications take
// files is set for the device (tests set it); presenting the options menu says whether a menu
// appeared, which it does only when at least one application takes the file. Main thread.
class DocumentInteractionController {
public:
    static std::shared_ptr<DocumentInteractionController> create(std::filesystem::path file);
    explicit DocumentInteractionController(std::filesystem::path file);

    // The applications of the device that open files of the given extension ("" for every type).
    static void setApplicationsForType(const std::string& extension, std::vector<std::string> applications);
    static std::vector<std::string> applicationsForFile(const std::filesystem::path& file);
    static void resetForTesting();

    const std::filesystem::path& file() const { return file_; }
    // The name shown in the menu (the file's name unless set).
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool presentOptionsMenuFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item, bool animated);
    void dismissMenuAnimated(bool animated);
    bool isMenuVisible() const { return menuVisible_; }
    // How many times a menu appeared.
    int presentedMenus() const { return presentedMenus_; }

private:
    std::filesystem::path file_;
    std::string name_;
    bool menuVisible_ = false;
    int presentedMenus_ = 0;
};

}  // namespace platform::media
