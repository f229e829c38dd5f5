/*
 * Builds the picture picker as a navigation controller with one root screen, either a photo list
 * or a viewfinder. The screens hold the picker weakly and turn taps into calls to pickAssetAtRow,
 * takePicture or cancel, and those report to the delegate. create is what wires the root screen
 * and its Cancel button; the constructor alone stores just the source type. The availability
 * overrides are process-wide and guarded by a mutex, apart from any one picker.
 */
#include "platform/ui/ImagePickerController.h"

#include <ctime>
#include <mutex>

#include "platform/assets/Jpeg.h"
#include "platform/assets/PhotoLibrary.h"
#include "platform/foundation/Date.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// Guards the two overrides below. An empty optional means nothing was set, and the source then
// counts as available.
std::mutex availabilityMutex;
std::optional<bool> libraryAvailable;
std::optional<bool> cameraAvailable;

constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;

// The photo library's list: one row a photo, by file name and size.
class LibraryList final : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    // Weak because the picker holds this controller as its root; a strong pointer back would keep
    // both alive for good.
    explicit LibraryList(std::weak_ptr<ImagePickerController> picker) : picker_(std::move(picker)) {}

    void viewDidLoad() override {
        setTitle("Photos");
        // Read once on load, so the row count and the cells come from the same list.
        assets_ = assets::PhotoLibrary::current().assets();
        table_ = TableView::create(view()->bounds());
        table_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        // shared_from_this needs a shared_ptr to own the object already, so this is done here and
        // not in the constructor. The cast moves sideways to the interface and keeps shared
        // ownership.
        table_->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
        table_->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
        view()->addSubview(table_);
        if (assets_.empty()) {
            auto empty = Label::create("No Photos");
            empty->setFrame({{0, 80}, {view()->bounds().size.width, 30}});
            empty->setTextAlignment(TextAlignment::Center);
            empty->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
            view()->addSubview(empty);
        }
    }
    std::size_t numberOfRows(TableView&, std::size_t) override { return assets_.size(); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override {
        // A reused cell still shows its previous photo, so the texts and the accessibility label
        // are set again for each row.
        auto cell = table.dequeueReusableCell("photo");
        if (!cell) cell = TableViewCell::create(TableViewCellStyle::Subtitle, "photo");
        if (indexPath.row() >= assets_.size()) return cell;
        const auto& asset = assets_[indexPath.row()];
        cell->textLabel()->setText(asset.fileName);
        // The size is rounded up to whole kilobytes: 1 byte shows as 1 KB, 1025 bytes give 2048 /
        // 1024 = 2 KB, and an empty file shows 0 KB.
        if (const auto detail = cell->detailTextLabel())
            detail->setText(std::to_string((asset.size + 1023) / 1024) + " KB");
        cell->setAccessibilityLabel(asset.fileName);
        return cell;
    }
    void didSelect(TableView&, const IndexPath& indexPath) override {
        // A tap that arrives after the picker is gone does nothing.
        if (const auto picker = picker_.lock()) picker->pickAssetAtRow(indexPath.row());
    }

private:
    std::weak_ptr<ImagePickerController> picker_;
    std::vector<assets::Asset> assets_;
    std::shared_ptr<TableView> table_;
};

// The camera's viewfinder and its shutter.
class Viewfinder final : public ViewController {
public:
    explicit Viewfinder(std::weak_ptr<ImagePickerController> picker) : picker_(std::move(picker)) {}
    void viewDidLoad() override {
        setTitle("Camera");
        view()->setBackgroundColor(Color::black());
        const auto bounds = view()->bounds();
        auto shutter = Button::create("Take Photo");
        // Centres a 120 × 44 button near the bottom: in a 320 × 480 view it starts at x = 100 and
        // y = 410, leaving 26 points below. The flexible left, right and top margins let it stay
        // centred and keep that bottom gap when the view is resized.
        shutter->setFrame({{bounds.size.width / 2 - 60, bounds.size.height - 70}, {120, 44}});
        shutter->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                     AutoresizingMask::FlexibleTopMargin);
        shutter->setAccessibilityLabel("Take Photo");
        shutter->setTitleColor(Color::whiteColor());
        // Captures a copy of the weak pointer and not `this`, so the action neither keeps the
        // picker alive nor depends on this controller's lifetime.
        shutter->addAction(ControlEvents::TouchUpInside, [weak = picker_](Control&, const Event*) {
            if (const auto picker = weak.lock()) picker->takePicture();
        });
        view()->addSubview(shutter);
    }

private:
    std::weak_ptr<ImagePickerController> picker_;
};

// Local time to the whole second in EXIF's form, with colons in the date too. That is 19
// characters for a four-digit year, well within the buffer. localtime_r fills the caller's struct,
// where localtime would use a shared one.
std::string exifTime() {
    const auto now = static_cast<std::time_t>(Date::now().secondsSince1970);  // the device's clock
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

// The picker is made first because the root screen and the Cancel action both need a weak pointer
// to it. Each source other than PhotoLibrary gets the viewfinder.
std::shared_ptr<ImagePickerController> ImagePickerController::create(SourceType sourceType) {
    auto picker = std::make_shared<ImagePickerController>(sourceType);
    std::weak_ptr<ImagePickerController> weak = picker;
    std::shared_ptr<ViewController> root;
    if (sourceType == SourceType::PhotoLibrary)
        root = std::make_shared<LibraryList>(weak);
    else
        root = std::make_shared<Viewfinder>(weak);
    root->navigationItem()->setRightBarButtonItem(
        BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
            if (const auto self = weak.lock()) self->cancel();
        }));
    picker->setViewControllers({root});
    return picker;
}

ImagePickerController::ImagePickerController(SourceType sourceType) : sourceType_(sourceType) {}

// Reads the override under the lock, so it may race with the setter without harm to the value.
bool ImagePickerController::isSourceTypeAvailable(SourceType sourceType) {
    std::lock_guard lock(availabilityMutex);
    const auto& set = sourceType == SourceType::PhotoLibrary ? libraryAvailable : cameraAvailable;
    return set.value_or(true);
}

// Passing an empty optional removes the override and brings back the default of available. The
// setting outlasts any picker, so a test has to reset it itself.
void ImagePickerController::setSourceTypeAvailableForTesting(SourceType sourceType, std::optional<bool> available) {
    std::lock_guard lock(availabilityMutex);
    (sourceType == SourceType::PhotoLibrary ? libraryAvailable : cameraAvailable) = available;
}

void ImagePickerController::viewDidLoad() { NavigationController::viewDidLoad(); }

void ImagePickerController::pickAssetAtRow(std::size_t row) {
    const auto all = assets::PhotoLibrary::current().assets();
    // A row at or past the end of the library is ignored, and the delegate hears nothing.
    if (row >= all.size()) return;
    assets::ImagePickerInfo info;
    // Only the asset's URL is filled in here; the picture itself is not loaded, unlike
    // takePicture, which hands over a bitmap.
    info.referenceURL = all[row].url;
    if (const auto delegate = imagePickerDelegate()) delegate->imagePickerDidFinishPickingMedia(*this, info);
}

void ImagePickerController::takePicture() {
    assets::ImagePickerInfo info;
    // The counter goes up before it is used, so a picker's first picture is drawn with 1, the
    // second with 2. A new picker starts over.
    info.originalImage = std::make_shared<const assets::Bitmap>(assets::drawDemoPicture(kPictureWidth, kPictureHeight, ++picturesTaken_));
    // Taken once, so DateTime and DateTimeOriginal cannot differ by a second. The pixel dimensions
    // below likewise use the constants the bitmap was drawn with.
    const std::string time = exifTime();
    info.mediaMetadata = Value::dictionary({
        {assets::jpeg::kOrientation, std::int64_t{1}},
        {assets::jpeg::kTiff, Value::dictionary({{"Make", "kxa"}, {"Model", "Device camera"}, {"DateTime", time}})},
        {assets::jpeg::kExif, Value::dictionary({{"DateTimeOriginal", time},
                                                 {"PixelXDimension", std::int64_t{kPictureWidth}},
                                                 {"PixelYDimension", std::int64_t{kPictureHeight}}})},
    });
    if (const auto delegate = imagePickerDelegate()) delegate->imagePickerDidFinishPickingMedia(*this, info);
}

// Changes nothing in the picker itself, so without a living delegate it has no effect.
void ImagePickerController::cancel() {
    if (const auto delegate = imagePickerDelegate()) delegate->imagePickerDidCancel(*this);
}

}  // namespace platform::ui
