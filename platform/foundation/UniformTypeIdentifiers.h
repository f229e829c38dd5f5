#pragma once

#include <optional>
#include <string>

namespace platform {

// Uniform type identifiers of the content the system uploads: their preferred MIME types and
// file-name extensions, and conformance along the parents of a small built-in tree
// ("public.jpeg" conforms to "public.image", which conforms to "public.data").
class UniformTypeIdentifiers {
public:
    static constexpr const char* kImage = "public.image";
    static constexpr const char* kJPEG = "public.jpeg";
    static constexpr const char* kAudiovisualContent = "public.audiovisual-content";
    static constexpr const char* kPDF = "com.adobe.pdf";
    static constexpr const char* kArchive = "public.archive";
    static constexpr const char* kData = "public.data";

    static std::optional<std::string> preferredMIMEType(const std::string& type);
    static std::optional<std::string> preferredFilenameExtension(const std::string& type);
    // The type whose preferred extension that is ("jpg", "tif" and "htm" too), in any case.
    static std::optional<std::string> typeWithFilenameExtension(const std::string& extension);
    // A type conforms to itself and to every parent of it.
    static bool conformsTo(const std::string& type, const std::string& parent);
};

}  // namespace platform
