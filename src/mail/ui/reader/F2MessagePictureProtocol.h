#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/network/UrlProtocol.h"

// How pictures of a message reach its page, and the only way they do: a "cid:" picture from the
// file the reader downloaded for it, inside the user's documents folder; an http or https picture
// only after the user allowed the message's pictures (at most 50 a message, 30 s and 5 MB each).
// Every other address is left to the web view, which fetches nothing outside the bundle. Requests
// are counted. Registered while a rich page lives (counted registration). Thread-safe.
class F2MessagePictureProtocol : public platform::UrlProtocol {
public:
    static constexpr const char* kClassName = "F2MessagePictureProtocol";
    static constexpr std::size_t kMaxExternalPictures = 50;
    static constexpr std::size_t kMaxBytes = 5 * 1024 * 1024;
    static constexpr double kTimeout = 30;

    static void registerProtocol();
    static void unregisterProtocol();
    // A downloaded picture for a content id; refused (false) outside the documents folder.
    static bool allowFile(const std::string& contentId, const std::filesystem::path& path);
    // The message's outside pictures may now load (the first 50).
    static void allowExternal(const std::vector<std::string>& urls);
    // Forgets what the last message allowed.
    static void clearAllowed();
    // PEM authorities an https picture server's chain must lead to; empty (the default): the
    // system's trust store.
    static void setCaFile(std::string caFile);
    static std::uint64_t fileRequests();
    static std::uint64_t webRequests();

    using platform::UrlProtocol::UrlProtocol;
    void startLoading() override;
    void stopLoading() override { stopped_ = true; }

private:
    void answer(const std::optional<platform::Data>& body, const std::string& mimeType);
    std::atomic<bool> stopped_{false};
};
