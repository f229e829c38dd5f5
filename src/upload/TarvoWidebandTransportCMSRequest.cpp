/*
 * Turns a request's body into signed S/MIME headers and body by way of files in a private work
 * folder. encryptRequest drives the sequence: the MIME document is written and signed, the PEM
 * output is read back and split at the first blank line, and the request is converted only if both
 * halves are usable. The file names come from the request's persistance id, so each step finds the
 * files of the one before it. One mutex covers the sequence within an instance.
 */
#include "src/upload/TarvoWidebandTransportCMSRequest.h"

#include <fstream>

#include "platform/foundation/FileManager.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/upload/TarvoWidebandTransportCertChain.h"
#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "src/upload/authentication/AppIdMicrosession.h"
#include "src/upload/authentication/BigFileUploadMicrosession.h"
#include "src/upload/cryptwrapper/CMSSignedData.h"
#include "src/upload/cryptwrapper/CryptException.h"

namespace {
namespace mobileSubscriberCms = KestrolanLP::security::authentication::authenticationHelpers::MobileSubscriber;
using KestrolanLP::security::cryptwrapper::FilePathString;
using KestrolanLP::security::cryptwrapper::HashAlgorithm;
// Read and write for the owner only, since the work files hold request bodies.
constexpr auto kWorkFileMode = static_cast<std::filesystem::perms>(0600);
}  // namespace

std::shared_ptr<TarvoWidebandTransportCMSRequest> TarvoWidebandTransportCMSRequest::initWithCertificateChain(
    std::shared_ptr<TarvoWidebandTransportCertChain> chain, std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair) {
    return std::make_shared<TarvoWidebandTransportCMSRequest>(std::move(chain), std::move(keyPair));
}

TarvoWidebandTransportCMSRequest::TarvoWidebandTransportCMSRequest(std::shared_ptr<TarvoWidebandTransportCertChain> chain,
                                                                   std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair)
    : chain_(std::move(chain)), keyPair_(std::move(keyPair)) {}

// The removal runs inside call_once before the folder is first created, and concurrent first
// callers wait for it. Later calls therefore cannot wipe files that a signing is using.
std::string TarvoWidebandTransportCMSRequest::workDirectory() {
    static std::once_flag emptied;
    const std::string folder = KXFileManager::cachesDirectory() + "/wbtcms";
    std::call_once(emptied, [&] { platform::FileManager::remove(folder); });
    // Tested on each call, not just the first, so the folder comes back if the caches are cleared
    // while the process runs.
    if (!platform::FileManager::isDirectory(folder))
        platform::FileManager::createDirectory(folder, true, static_cast<std::filesystem::perms>(0700));
    return folder;
}

// The head ends in an empty line, which separates MIME headers from content, so the body can be
// appended directly. Any type other than upload is declared as JSON.
std::string TarvoWidebandTransportCMSRequest::preCmsHeader(unsigned requestType) {
    return std::string("MIME-Version: 1.0\r\nContent-Transfer-Encoding: binary\r\n") +
           (requestType == TarvoWidebandTransportRequestTypeUpload ? "Content-Type: application/octet-stream\r\n\r\n"
                                                                   : "Content-Type: application/json\r\n\r\n");
}

std::map<std::string, std::string> TarvoWidebandTransportCMSRequest::headersFromCMSData(std::string_view head) {
    std::map<std::string, std::string> headers;
    std::size_t at = 0;
    while (at < head.size()) {
        std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(at, end - at);
        // Accepts lines ending in CRLF as well as in a bare line feed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view rest = line.substr(colon + 1);
            // "Content-Type: text/plain" gives the value "text/plain". The empty case is kept
            // apart because substr(1) on an empty view throws.
            headers[std::string(line.substr(0, colon))] = std::string(rest.empty() ? rest : rest.substr(1));
        }
        // On a last line without a line feed, end equals the size, so this steps past it and ends
        // the loop.
        at = end + 1;
    }
    return headers;
}

// Removes both names whichever of them exist, because it is called from several stages of a
// signing.
void TarvoWidebandTransportCMSRequest::tidyUpFilesForRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request) {
    const std::string path = workDirectory() + "/" + request->persistanceId();
    platform::FileManager::remove(path);
    platform::FileManager::remove(path + "-CMS");
}

std::optional<std::string> TarvoWidebandTransportCMSRequest::processRequestData(
    const std::shared_ptr<TarvoWidebandTransportRequest>& request) {
    const std::string path = workDirectory() + "/" + request->persistanceId();
    {
        // The enclosing block closes the stream before the signing code opens the same path.
        // Truncation drops any earlier content under this name.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!file) {
            KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to create placeholder for pre-CMS payload");
            return std::nullopt;
        }
        // Set before anything is written, so the body goes only into a file already restricted to
        // its owner. This overload throws on failure, and then nothing is written.
        std::filesystem::permissions(path, kWorkFileMode);
        const std::string head = preCmsHeader(request->requestType());
        file.write(head.data(), static_cast<std::streamsize>(head.size()));
        // A request without a body still gives a document, made of the head alone.
        if (const auto body = request->requestBody())
            file.write(reinterpret_cast<const char*>(body->data()), static_cast<std::streamsize>(body->size()));
        // A failed write leaves the stream in an error state, so this one check also catches
        // errors from the writes above, such as a full disk.
        if (!file.flush()) {
            KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to create handle for pre-CMS payload");
            platform::FileManager::remove(path);
            return std::nullopt;
        }
    }
    std::shared_ptr<KestrolanLP::security::cryptwrapper::CMS::CMSSignedData> envelope;
    // The branch must agree with the kind of certificate request that produced the chain: uploads
    // use the big-file session and all other types the application-id session.
    if (request->requestType() == TarvoWidebandTransportRequestTypeUpload)
        envelope = mobileSubscriberCms::BigFileUploadMicrosession::BigFileUploadMicrosession().produceCMSForContent(
            keyPair_->keyPair(), chain_->certificateChain(), FilePathString{path});
    else
        envelope = mobileSubscriberCms::AppIdMicrosession::AppIdMicrosession().produceCMSForContent(
            keyPair_->keyPair(), chain_->certificateChain(), FilePathString{path}, HashAlgorithm::SHA256);
    envelope->emitPEMOutput(FilePathString{path + "-CMS"});
    // The unsigned copy is no longer needed once the signed output exists. The signed file stays
    // for encryptRequest to read and remove.
    platform::FileManager::remove(path);
    return path + "-CMS";
}

std::optional<platform::Data> TarvoWidebandTransportCMSRequest::requestBodyFromCMSData(
    std::string_view body, const std::shared_ptr<TarvoWidebandTransportRequest>& request) {
    const std::string path = workDirectory() + "/" + request->persistanceId();
    // Reuses the name of the unsigned document, which processRequestData has already removed.
    if (!platform::FileManager::writeFileAtomically(path, body, kWorkFileMode)) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to write CMS requestBody to file");
        return std::nullopt;
    }
    auto data = platform::FileManager::readFile(path);
    if (!data) KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to read back CMS requestBody from file");
    return data;
}

void TarvoWidebandTransportCMSRequest::encryptRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request) {
    if (!request || request->isSigned()) return;
    // Held from the first write to the clean-up, because the work files have fixed names per
    // request and a second signing through this object would overwrite them.
    std::lock_guard lock(signingMutex_);
    const auto cmsPath = processRequestData(request);
    if (!cmsPath) return;
    const auto output = platform::FileManager::readFile(*cmsPath);
    if (!output) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to read CMS stored file");
        tidyUpFilesForRequest(request);
        return;
    }
    // Only a view: output must stay alive until the headers and the body have been copied out of
    // it.
    const std::string_view text(reinterpret_cast<const char*>(output->data()), output->size());
    // Finds the first pair of bare line feeds. In "A: 1\n\nbody" it is at 4, so the head is "A: 1"
    // and the body starts at 4 + 2 = 6.
    const auto separator = text.find("\n\n");
    if (separator == std::string_view::npos) {
        tidyUpFilesForRequest(request);
        throw KestrolanLP::security::cryptwrapper::CryptException("S/MIME output without a header separator");
    }
    auto headers = headersFromCMSData(text.substr(0, separator));
    auto body = requestBodyFromCMSData(text.substr(separator + 2), request);
    // A signed body without its S/MIME headers would be refused by the server, which compares
    // them: the request stays unsigned.
    if (!headers.empty() && body) request->convertToSignedRequestWithHeaders(std::move(headers), std::move(*body));
    tidyUpFilesForRequest(request);
}
