#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class View;
}

namespace platform::media {

// One document the preview shows: its local file and its title.
struct PreviewItem {
    std::filesystem::path file;
    std::string title;
};

class PreviewControllerDataSource {
public:
    virtual ~PreviewControllerDataSource() = default;
    virtual long numberOfPreviewItems() = 0;
    virtual PreviewItem previewItemAtIndex(long index) = 0;
};

// The document preview. It shows the current item of its data source: a text file's text, an
// image, or, for the other previewable types, a page with the file's name. Main thread.
class PreviewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<PreviewController> create();
    static bool canPreviewItem(const PreviewItem& item);

    std::shared_ptr<PreviewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PreviewControllerDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    long currentPreviewItemIndex() const { return currentIndex_; }
    void setCurrentPreviewItemIndex(long index) { currentIndex_ = index; }
    // Reads the current item again and shows it.
    void reloadData();
    // What is shown: the item's file, and how many times the data was loaded.
    const std::filesystem::path& shownFile() const { return shownFile_; }
    int reloadCount() const { return reloads_; }

    void viewDidLoad() override;

private:
    std::weak_ptr<PreviewControllerDataSource> dataSource_;
    long currentIndex_ = 0;
    std::filesystem::path shownFile_;
    std::shared_ptr<platform::ui::View> content_;
    int reloads_ = 0;
};

}  // namespace platform::media
