#include "platform/media/PreviewController.h"

#include <fstream>
#include <iterator>

#include "platform/media/MediaTypes.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform::media {

namespace {
// The text shown of a text file: its beginning.
constexpr std::size_t kTextPreviewBytes = 16 * 1024;
}

std::shared_ptr<PreviewController> PreviewController::create() { return std::make_shared<PreviewController>(); }

bool PreviewController::canPreviewItem(const PreviewItem& item) {
    std::error_code error;
    return std::filesystem::is_regular_file(item.file, error) && MediaTypes::isPreviewable(item.file);
}

void PreviewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::ui::Color::whiteColor());
}

void PreviewController::reloadData() {
    ++reloads_;
    auto source = dataSource_.lock();
    if (!source || currentIndex_ < 0 || currentIndex_ >= source->numberOfPreviewItems()) return;
    const PreviewItem item = source->previewItemAtIndex(currentIndex_);
    shownFile_ = item.file;
    if (content_) content_->removeFromSuperview();
    const auto bounds = view()->bounds();
    std::shared_ptr<platform::ui::View> content;
    if (MediaTypes::isImage(item.file)) {
        auto image = platform::ui::Image::fromFile(item.file);
        auto imageView = platform::ui::ImageView::create(image);
        imageView->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
        content = imageView;
    } else {
        std::string text;
        if (MediaTypes::isText(item.file)) {
            std::ifstream in(item.file, std::ios::binary);
            text.resize(kTextPreviewBytes);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<std::size_t>(in.gcount()));
        } else {
            text = item.file.filename().string();
        }
        auto label = platform::ui::Label::create(platform::ui::Rect{});
        label->setText(text);
        label->setNumberOfLines(0);
        label->setTextColor(platform::ui::Color::black());
        label->setFont(platform::ui::Font::systemFont(14));
        // A page of its own: the host may give the preview a dark background.
        label->setBackgroundColor(platform::ui::Color::whiteColor());
        content = label;
    }
    content->setFrame(bounds.insetBy(8, 8));
    content->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                 platform::ui::AutoresizingMask::FlexibleHeight);
    view()->addSubview(content);
    content_ = content;
}

}  // namespace platform::media
