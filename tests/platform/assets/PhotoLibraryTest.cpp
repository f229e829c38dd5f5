// The photo library (asset URLs, photos added and read back), JPEG files with their camera
// properties, and the image picker's two sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Bitmap.h"
#include "platform/assets/ImagePickerInfo.h"
#include "platform/assets/Jpeg.h"
#include "platform/assets/PhotoLibrary.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/FileManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "testing/support/TempDir.h"

namespace {

namespace assets = platform::assets;
using platform::Value;

// Each test gets its own device home inside a temporary directory, so photos written by one test
// can't change the numbering seen by the next. Tests must ask for PhotoLibrary::current() in their
// bodies, after SetUp has pointed the home at that directory.
class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { platform::DeviceHome::use(temp.path() / "home"); }
    // Undone before `temp` is destroyed, since the fixture's members outlive TearDown; otherwise
    // the home would go on naming a deleted directory.
    void TearDown() override { platform::DeviceHome::resetForTesting(); }
    testing_support::TempDir temp;
};

// The id may stand anywhere in the query, so `?ext=JPG&id=42` gives 42. Being a positive number
// isn't enough: nine digits are refused, as is a URL that gives the id twice, and a right query
// under another scheme counts for nothing.
TEST(PhotoLibraryURLTest, OnlyAWholePositiveNumberNamesAPhoto) {
    struct Case {
        const char* url;
        std::optional<std::int64_t> id;
    };
    const std::vector<Case> cases = {
        {"assets-library://asset/asset.JPG?id=1&ext=JPG", 1},
        {"assets-library://asset/asset.JPG?ext=JPG&id=42", 42},
        {"assets-library://asset/asset.PNG?id=7&ext=PNG", 7},
        {"assets-library://asset/asset.JPG?id=0&ext=JPG", std::nullopt},
        {"assets-library://asset/asset.JPG?id=-1&ext=JPG", std::nullopt},
        {"assets-library://asset/asset.JPG?id=1x&ext=JPG", std::nullopt},
        {"assets-library://asset/asset.JPG?id=../../etc&ext=JPG", std::nullopt},
        {"assets-library://asset/asset.JPG?id=123456789&ext=JPG", std::nullopt},
        {"assets-library://asset/asset.JPG?id=1&id=2", std::nullopt},
        {"assets-library://asset/asset.JPG?ext=JPG", std::nullopt},
        {"assets-library://asset/asset.JPG", std::nullopt},
        {"file:///tmp/asset.JPG?id=1&ext=JPG", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(assets::PhotoLibrary::idFromURL(c.url), c.id);
    }
    // Ties the two directions together: a URL built for 12 must parse back to 12, so a change to
    // the URL's form has to be made in both functions.
    EXPECT_EQ(assets::PhotoLibrary::idFromURL(assets::PhotoLibrary::urlForId(12)), 12);
}

TEST_F(PhotoLibraryTest, PhotosAreNumberedInOrderAndReadBackWhole) {
    auto library = assets::PhotoLibrary::current();
    EXPECT_TRUE(library.assets().empty());
    library.seedDemoPhotos(3);
    library.seedDemoPhotos(3);  // already holds three: nothing more
    const auto all = library.assets();
    ASSERT_EQ(all.size(), 3u);
    // Ids start at 1 while the index starts at 0: index 0 is id 1 and `IMG_0001.JPG`. The fixed
    // `000` prefix holds only while there are fewer than ten photos.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(all[i].fileName, "IMG_000" + std::to_string(i + 1) + ".JPG");
        EXPECT_EQ(all[i].uniformTypeIdentifier, "public.jpeg");
        const auto found = library.assetForURL(all[i].url);
        ASSERT_TRUE(found);
        const auto bytes = library.bytes(*found);
        ASSERT_TRUE(bytes);
        // The recorded size, the bytes handed out by the library and the file on disk must agree,
        // so the photo comes back unchanged rather than encoded anew.
        EXPECT_EQ(static_cast<std::int64_t>(bytes->size()), found->size);
        EXPECT_EQ(*bytes, *platform::FileManager::readFile(all[i].path));
        const auto image = platform::ui::Image::fromData(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size().width, 640);
    }
    // A photo deleted meanwhile is gone for its URL; stray files of other names are no photos.
    platform::FileManager::writeFileAtomically(library.folder() / "notes.txt", std::string_view("x"));
    // Close to a photo's name but with two digits instead of four, so it must not be listed as
    // photo 1.
    platform::FileManager::writeFileAtomically(library.folder() / "IMG_01.JPG", std::string_view("x"));
    ASSERT_TRUE(library.removeAsset(all[1]));
    // `all` was taken before the removal, so its second entry still carries a URL; the lookup has
    // to notice that the photo itself is gone.
    EXPECT_FALSE(library.assetForURL(all[1].url));
    // Three photos less the removed one; the two stray files add nothing.
    EXPECT_EQ(library.assets().size(), 2u);
    const auto added = library.addPhoto(assets::drawDemoPicture(8, 8, 1), Value());
    ASSERT_TRUE(added);
    // Photos 1 and 3 are left, yet the new one is 4. Numbering by count would give 3 and collide
    // with an existing photo, and filling the gap with 2 would make the deleted photo's old URL
    // name a different picture.
    EXPECT_EQ(added->id, 4);
}

TEST_F(PhotoLibraryTest, AnAssetURLNeverReachesAFileOutsideTheLibrary) {
    auto library = assets::PhotoLibrary::current();
    // Nothing has been added to the library in this test, so the folder is made here; the link
    // below needs it to exist.
    std::filesystem::create_directories(library.folder());
    const auto outside = temp.path() / "secret.JPG";
    platform::FileManager::writeFileAtomically(outside, std::string_view("secret"));
    // The link bears the exact name of photo 1, so a lookup or listing that judged by name alone
    // and followed links would hand out the file outside.
    std::filesystem::create_symlink(outside, library.folder() / "IMG_0001.JPG");
    EXPECT_FALSE(library.assetForURL(assets::PhotoLibrary::urlForId(1)));
    EXPECT_TRUE(library.assets().empty());
}

TEST_F(PhotoLibraryTest, JpegPropertiesOfTheRightKindAreWrittenAndReadBack) {
    struct Case {
        const char* name;
        Value properties;
        Value expected;  // what is read back besides the pixel size
    };
    const std::string longText(300, 'm');
    // An orientation of 9 is dropped because the values run from 1 to 8, and a group left with no
    // usable entry vanishes instead of coming back empty. `ab` with its terminator takes three
    // bytes, which fits in the four-byte value field of a TIFF entry, so it takes a different path
    // from longer texts. The 300-character model comes back as its first 255.
    const std::vector<Case> cases = {
        {"none", Value(), Value::dictionary()},
        {"empty", Value::dictionary(), Value::dictionary()},
        {"camera",
         Value::dictionary({{"Orientation", std::int64_t{6}},
                            {"{TIFF}", Value::dictionary({{"Make", "kxa"}, {"Model", "Device camera"}, {"DateTime", "2026:01:02 03:04:05"}})},
                            {"{Exif}", Value::dictionary({{"DateTimeOriginal", "2026:01:02 03:04:05"},
                                                          {"PixelXDimension", std::int64_t{16}},
                                                          {"PixelYDimension", std::int64_t{12}}})}}),
         Value::dictionary({{"Orientation", std::int64_t{6}},
                            {"{TIFF}", Value::dictionary({{"Make", "kxa"}, {"Model", "Device camera"}, {"DateTime", "2026:01:02 03:04:05"}})},
                            {"{Exif}", Value::dictionary({{"DateTimeOriginal", "2026:01:02 03:04:05"},
                                                          {"PixelXDimension", std::int64_t{16}},
                                                          {"PixelYDimension", std::int64_t{12}}})}})},
        {"short texts stay inline", Value::dictionary({{"{TIFF}", Value::dictionary({{"Make", "ab"}})}}),
         Value::dictionary({{"{TIFF}", Value::dictionary({{"Make", "ab"}})}})},
        {"wrong kinds left out",
         Value::dictionary({{"Orientation", std::int64_t{9}}, {"{TIFF}", Value::dictionary({{"Make", std::int64_t{3}}})},
                            {"{Exif}", "text"}}),
         Value::dictionary()},
        {"long text cut", Value::dictionary({{"{TIFF}", Value::dictionary({{"Model", longText}})}}),
         Value::dictionary({{"{TIFF}", Value::dictionary({{"Model", longText.substr(0, 255)}})}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One path serves all the cases, so each write also has to replace the picture left by the
        // case before it.
        const auto path = temp.path() / "picture.jpg";
        std::string error;
        ASSERT_TRUE(assets::jpeg::write(assets::drawDemoPicture(16, 12, 2), c.properties, path, &error)) << error;
        const auto bytes = platform::FileManager::readFile(path);
        ASSERT_TRUE(bytes);
        auto read = assets::jpeg::readProperties(*bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ((*read)["PixelWidth"].intValue(), 16);
        EXPECT_EQ((*read)["PixelHeight"].intValue(), 12);
        // The pixel size comes back even when no properties were given, so it is checked by itself
        // and left out here. Comparing the remainder as a whole also catches keys that should not
        // have been written.
        Value rest = Value::dictionary();
        for (const auto& [key, value] : read->asDictionary())
            if (key != "PixelWidth" && key != "PixelHeight") rest[key] = value;
        EXPECT_EQ(rest, c.expected);
    }
}

TEST_F(PhotoLibraryTest, NoPixelsNoFileAndNoJpegNoProperties) {
    const auto path = temp.path() / "none.jpg";
    std::string error;
    EXPECT_FALSE(assets::jpeg::write(assets::Bitmap{}, Value(), path, &error));
    EXPECT_FALSE(error.empty());
    // A refused bitmap must be noticed before the file is created, or an empty picture would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    // Four pixels can't be described by three bytes, so the size is checked against the data
    // before encoding. The error argument is left out here: callers may do without the message.
    EXPECT_FALSE(assets::jpeg::write(assets::Bitmap{2, 2, {1, 2, 3}}, Value(), path));
    // None of these holds a whole JPEG, and the longest has seven bytes. Reading must stop at the
    // end of the data and return nothing, not a dictionary with some entries missing.
    for (const platform::Data& bytes : {platform::Data{}, platform::Data{0xFF, 0xD8}, platform::Data{0x89, 'P', 'N', 'G'},
                                        platform::Data{0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E'}})
        EXPECT_FALSE(assets::jpeg::readProperties(bytes));
}

// Stores a copy of each info, as the reference is only passed for the call, and counts cancels
// apart from picks so the test can tell the two outcomes from each other.
class PickerEar : public platform::ui::ImagePickerControllerDelegate {
public:
    void imagePickerDidFinishPickingMedia(platform::ui::ImagePickerController&, const assets::ImagePickerInfo& info) override {
        picked.push_back(info);
    }
    void imagePickerDidCancel(platform::ui::ImagePickerController&) override { ++cancelled; }
    std::vector<assets::ImagePickerInfo> picked;
    int cancelled = 0;
};

TEST_F(PhotoLibraryTest, TheLibraryHandsOverAPhotosURLAndTheCameraANewPictureWithItsProperties) {
    assets::PhotoLibrary::current().seedDemoPhotos(2);
    // Both pickers report to this one object, so its list runs on: the library's pick is entry 0
    // and the camera's is entry 1.
    const auto ear = std::make_shared<PickerEar>();
    using Source = platform::ui::ImagePickerController::SourceType;
    const auto library = platform::ui::ImagePickerController::create(Source::PhotoLibrary);
    library->setImagePickerDelegate(ear);
    // Rows count from zero, so row 1 is the photo with id 2. The delegate has been told by the
    // time the call returns; no run loop is pumped before the check.
    library->pickAssetAtRow(1);
    library->pickAssetAtRow(2);  // past the end: nothing
    ASSERT_EQ(ear->picked.size(), 1u);
    EXPECT_EQ(ear->picked[0].referenceURL, assets::PhotoLibrary::urlForId(2));
    // A library pick carries the URL and no image, so a receiver must load the photo itself. A
    // camera picture is the reverse: an image and no URL.
    EXPECT_FALSE(ear->picked[0].originalImage);

    const auto camera = platform::ui::ImagePickerController::create(Source::Camera);
    camera->setImagePickerDelegate(ear);
    camera->takePicture();
    // Cancelling after a picture was taken still reaches the delegate, but must not add a second
    // pick.
    camera->cancel();
    ASSERT_EQ(ear->picked.size(), 2u);
    const auto& photo = ear->picked[1];
    EXPECT_FALSE(photo.referenceURL);
    ASSERT_TRUE(photo.originalImage);
    EXPECT_TRUE(photo.originalImage->isValid());
    // The metadata has to describe this very picture, so its width is compared with the bitmap's
    // and not with a fixed number.
    EXPECT_EQ(photo.mediaMetadata["{Exif}"]["PixelXDimension"].intValue(), photo.originalImage->width);
    EXPECT_EQ(photo.mediaMetadata["{TIFF}"]["Make"].stringValue(), "kxa");
    EXPECT_EQ(ear->cancelled, 1);

    // The override is set on the class, not on one picker, so it would outlast this test. It
    // touches the camera alone; passing no value further down removes it and brings the usual
    // answer back.
    platform::ui::ImagePickerController::setSourceTypeAvailableForTesting(Source::Camera, false);
    EXPECT_FALSE(platform::ui::ImagePickerController::isSourceTypeAvailable(Source::Camera));
    EXPECT_TRUE(platform::ui::ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
    platform::ui::ImagePickerController::setSourceTypeAvailableForTesting(Source::Camera, std::nullopt);
    EXPECT_TRUE(platform::ui::ImagePickerController::isSourceTypeAvailable(Source::Camera));
}

}  // namespace
