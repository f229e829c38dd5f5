#include "src/upload/TarvoWidebandTransportSender.h"


#include "platform/dispatch/Queue.h"
#include "src/upload/ResumableUpload/ByteArraySlice.h"
#include "src/upload/ResumableUpload/ResponseWrapper.h"
#include "src/upload/ResumableUpload/ResumableUploader.h"
#include "src/upload/ResumableUpload/AsynchronousSender/Handle.h"
#include "src/upload/ResumableUpload/AsynchronousSender/iOSSender.h"
#include "src/upload/ResumableUpload/iOSSynchronousSender.h"
#include "src/upload/TarvoWidebandSettings.h"
#include "src/upload/TarvoWidebandTransportErrorType.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "src/upload/TarvoWidebandTransportResponse.h"

namespace ru = KestrolanLP::ResumableUpload;

namespace {

// The senders and the uploader live until the process ends: they are never destroyed, so no
// transfer thread can outlive what it uses while the process exits.
std::shared_ptr<ru::ResumableUploader> widebandSharedUploader() {
    static auto* const uploader = new std::shared_ptr<ru::ResumableUploader>(std::make_shared<ru::ResumableUploader>(
        std::make_shared<ru::iOSSynchronousSender>(), std::make_shared<ru::AsynchronousSender::iOSSender>()));
    return *uploader;
}

}  // namespace

std::shared_ptr<TarvoWidebandTransportResponse> TarvoWidebandTransportSender::processResponse(
    const std::shared_ptr<ru::Util::ResponseWrapper>& response) {
    return TarvoWidebandTransportResponse::create(response->getStatusCode(), response->getBody(), response->getResponseHeaders());
}

std::shared_ptr<ru::Util::ByteArraySlice> TarvoWidebandTransportSender::byteArrayFromData(std::shared_ptr<const platform::Data> data) {
    return data ? std::make_shared<ru::Util::ByteArraySlice>(std::move(data)) : std::make_shared<ru::Util::ByteArraySlice>();
}

void TarvoWidebandTransportSender::asyncEnqueueRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                                                       ResponseCallback responseCallback, ErrorCallback errorCallback,
                                                       ProgressCallback progressCallback, bool useQA) {
    auto slice = byteArrayFromData(request->requestBody());
    auto headers = request->requestHeaders();
    auto uploader = widebandSharedUploader();
    platform::dispatch::Queue::global()->async([request, responseCallback, errorCallback, progressCallback, headers, slice,
                                                useQA, uploader] {
        const std::uint64_t transfer = request->beginTransfer();
        ru::ResumableUploader::Callbacks callbacks;
        callbacks.onResponse = [request, transfer, responseCallback, errorCallback](std::shared_ptr<ru::Util::ResponseWrapper> reply) {
            if (!reply) {
                if (request->transferStopped(transfer)) return;
                request->setState(TarvoWidebandTransportRequestStateFailed);
                errorCallback(request, nullptr, TarvoWidebandTransportErrorNoResponse);
                return;
            }
            // A final reply that crossed a pause still ends the upload: the server has it all.
            if (request->transferCancelledOrStale(transfer)) return;
            auto response = processResponse(reply);
            if (reply->getStatusCode() == 200) {
                request->setState(TarvoWidebandTransportRequestStateFinished);
                responseCallback(request, response);
            } else {
                request->setState(TarvoWidebandTransportRequestStateFailed);
                errorCallback(request, response,
                              reply->getStatusCode() == 423 ? TarvoWidebandTransportErrorLocked : TarvoWidebandTransportErrorHTTPStatus);
            }
        };
        callbacks.onError = [request, transfer, errorCallback](ru::ErrorCode code) {
            if (request->transferStopped(transfer)) return;
            request->setState(TarvoWidebandTransportRequestStateFailed);
            errorCallback(request, nullptr,
                          code == ru::ErrorCode::RETRY_LIMIT_REACHED  ? TarvoWidebandTransportErrorRetriesExhausted
                          : code == ru::ErrorCode::NO_SERVER_RESPONSE ? TarvoWidebandTransportErrorNoResponse
                                                                      : TarvoWidebandTransportErrorUploadFailed);
        };
        callbacks.onResumeURL = [request](const std::string& url) { request->setResumeURL(url); };
        callbacks.onProgress = [progressCallback](long long total, long long sent, long long time) {
            if (progressCallback) progressCallback(total, sent, platform::Date{static_cast<double>(time)});
        };
        callbacks.onState = [](ru::UploadState) {};
        std::weak_ptr<TarvoWidebandTransportRequest> weak = request;
        callbacks.onHandle = [request, transfer, weak](std::shared_ptr<ru::AsynchronousSender::Handle> handle) {
            // A chunk that started while the transfer was being paused or cancelled, or after a
            // later send took over, goes no further.
            if (request->transferStopped(transfer)) {
                handle->cancel();
                return;
            }
            request->setHandlePtr(handle);
            if (!request->pauseCall())
                request->setPauseCall([weak] {
                    if (auto live = weak.lock()) {
                        live->stopTransfer(false);
                        if (auto current = live->handlePtr()) current->pause();
                    }
                });
            if (!request->cancelCall())
                request->setCancelCall([weak] {
                    if (auto live = weak.lock()) {
                        live->stopTransfer(true);
                        if (auto current = live->handlePtr()) current->cancel();
                    }
                });
            // The stop may have come while the actions were being installed.
            if (request->transferStopped(transfer)) handle->cancel();
        };
        request->setState(TarvoWidebandTransportRequestStateSending);
        if (const auto resumeUrl = request->resumeURL())
            uploader->send(*resumeUrl, headers, slice, std::move(callbacks), true);
        else
            uploader->send(useQA ? TarvoWidebandSettings::betaUploadEndpoint() : TarvoWidebandSettings::productionUploadEndpoint(),
                           headers, slice, std::move(callbacks), false);
    });
}
