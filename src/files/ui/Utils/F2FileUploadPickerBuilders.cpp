/*
 * Turns picked images and pasteboard items into document builders for the upload service. A
 * picture gets a writer that encodes the JPEG when it is called, whereas pasteboard data is handed
 * to its builder as bytes. The two entry points at the end choose or forward to these, and
 * unusable input gives a null builder or a shorter list, with no exception raised here.
 */
#include "src/files/ui/Utils/F2FileUploadPickerBuilders.h"

#include <string>

#include "platform/assets/Bitmap.h"
#include "platform/assets/ImagePickerInfo.h"
#include "platform/assets/Jpeg.h"
#include "platform/foundation/UniformTypeIdentifiers.h"
#include "platform/ui/Pasteboard.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"

namespace F2FileUploadPickerBuilders {

const std::vector<std::string>& supportedPasteboardTypes() {
    // Built once, on the first call, so the returned reference stays valid. Image stands first and
    // is therefore tried first for each type of an item.
    static const std::vector<std::string> types = {
        platform::UniformTypeIdentifiers::kImage,
        platform::UniformTypeIdentifiers::kAudiovisualContent,
        platform::UniformTypeIdentifiers::kPDF,
        platform::UniformTypeIdentifiers::kArchive,
    };
    return types;
}

std::shared_ptr<F2FileUploadDocumentBuilder> fromImage(std::shared_ptr<const platform::assets::Bitmap> image,
                                                       const platform::Value& metadata,
                                                       const std::shared_ptr<F2FileUploadService>& uploadService,
                                                       std::shared_ptr<const F2FileUploadDocumentLink> link) {
    // A copy of the properties, so a later change by the caller does not reach the file.
    const platform::Value properties = metadata.isDictionary() ? metadata : platform::Value::dictionary();
    // The writer owns all it needs, a share of the image and the copied properties, so it can run
    // after fromImage() has returned.
    auto writer = [image = std::move(image), properties](const std::string& path) {
        std::string error;
        // A null image is found here, when the file is written, and not when the builder is made;
        // the log then ends with an empty error text.
        if (!image || !platform::assets::jpeg::write(*image, properties, path, &error)) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2FileUploadDocumentBuilder fromImage CGImageDestinationFinalize failed: %s",
                        error.c_str());
            return false;
        }
        return true;
    };
    return F2FileUploadDocumentBuilder::fromWriter(std::move(writer), platform::UniformTypeIdentifiers::kJPEG, uploadService,
                                                   std::move(link));
}

std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> fromPasteboard(const platform::ui::Pasteboard& pasteboard,
                                                                         const std::shared_ptr<F2FileUploadService>& uploadService,
                                                                         std::int64_t maxSize,
                                                                         std::shared_ptr<const F2FileUploadDocumentLink> link) {
    std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> builders;
    const auto items = pasteboard.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        std::string types = "(";
        for (const auto& [itemType, value] : item) {
            (void)value;
            // The size is 1 while there is just the opening bracket, so the first type gets no
            // comma: types A and B give "(A, B)".
            types += (types.size() > 1 ? ", " : "") + itemType;
        }
        types += ")";
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2FileUploadDocumentBuilder fromPasteboard item:%zu types:%s", index, types.c_str());
        bool built = false;
        // The item's types form the outer loop, so their order outranks that of the supported
        // types. With text, PDF and PNG in that order, text matches nothing, PDF gives the builder
        // and PNG is not looked at.
        for (const auto& [itemType, value] : item) {
            for (const auto& supported : supportedPasteboardTypes()) {
                const platform::Data* bytes = value.data();
                // A value that holds no bytes, such as a plain string, is passed over even if its
                // type would fit.
                if (!bytes || !platform::UniformTypeIdentifiers::conformsTo(itemType, supported)) continue;
                const auto& data = *bytes;
                const auto length = static_cast<std::int64_t>(data.size());
                if (data.empty()) continue;
                // With a limit of 10, data of 10 bytes passes and 11 bytes is skipped. Skipping
                // does not give up the item: a later type of it, perhaps a smaller form of the
                // same content, can still be taken.
                if (maxSize > 0 && length > maxSize) {  // a negative limit, like 0, is none
                    KXLOG_WARN(KXConsoleCategory::MESSAGE,
                               "F2FileUploadDocumentBuilder fromPasteboard itemType:%s supportedType:%s dataLength:%lld exceeds maxSize:%lld",
                               itemType.c_str(), supported.c_str(), static_cast<long long>(length), static_cast<long long>(maxSize));
                    continue;
                }
                KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2FileUploadDocumentBuilder fromPasteboard itemType:%s supportedType:%s dataLength:%lld",
                            itemType.c_str(), supported.c_str(), static_cast<long long>(length));
                // The builder gets the item's own type, such as PNG, not the broader supported
                // type it matched. The link is copied, not moved, because the builders of later
                // items need it too.
                builders.push_back(F2FileUploadDocumentBuilder::fromData(data, itemType, uploadService, link));
                built = true;
                break;
            }
            // The inner break leaves just the loop over supported types; this one ends the item,
            // which keeps it to a single builder.
            if (built) break;
        }
    }
    // Items without usable data leave no gap, so a position in this list need not be the item's
    // index on the pasteboard.
    return builders;
}

std::shared_ptr<F2FileUploadDocumentBuilder> documentBuilderFromImagePickerEditingInfo(
    const std::shared_ptr<F2FileUploadService>& uploadService, const platform::assets::ImagePickerInfo& info,
    std::shared_ptr<const F2FileUploadDocumentLink> link) {
    if (info.referenceURL) return F2FileUploadDocumentBuilder::fromURL(*info.referenceURL, uploadService, std::move(link));
    if (info.originalImage) return fromImage(info.originalImage, info.mediaMetadata, uploadService, std::move(link));
    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2FileUploadService documentBuilderFromImagePickerEditingInfo don't know how to create document from %s",
                info.description().c_str());
    // Neither a URL nor an image was given; the caller has to check for null.
    return nullptr;
}

std::vector<std::shared_ptr<F2FileUploadDocumentBuilder>> documentBuildersFromPasteboard(
    const std::shared_ptr<F2FileUploadService>& uploadService, const platform::ui::Pasteboard& pasteboard, std::int64_t maxSize,
    std::shared_ptr<const F2FileUploadDocumentLink> link) {
    return fromPasteboard(pasteboard, uploadService, maxSize, std::move(link));
}

}  // namespace F2FileUploadPickerBuilders
