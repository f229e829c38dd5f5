#include "src/upload/TarvoWidebandTransportRequest.h"

#include <cctype>
#include <filesystem>
#include <functional>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/security/Random.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

constexpr auto kBodyFileMode = static_cast<std::filesystem::perms>(0600);

std::string widebandRequestNewUuid() {
    auto bytes = platform::security::randomBytes(16);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

bool widebandRequestIsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

TarvoWidebandTransportRequest::TarvoWidebandTransportRequest() = default;

std::string TarvoWidebandTransportRequest::requestsDirectory() {
    const std::string folder = KXFileManager::cachesDirectory() + "/wbtr";
    if (!platform::FileManager::isDirectory(folder) &&
        !platform::FileManager::createDirectory(folder, true, static_cast<std::filesystem::perms>(0700)))
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to create requests directory");
    return folder;
}

std::string TarvoWidebandTransportRequest::generatePersistanceIdentifierWithApplication(int application) {
    return "XA" + std::to_string(application) + "--" + widebandRequestNewUuid();
}

int TarvoWidebandTransportRequest::applicationFromPersistanceId(const std::string& identifier) {
    const auto split = identifier.find("--");
    const std::string first = identifier.substr(0, split);
    if (first.rfind("XA", 0) != 0) return 0;
    try {
        return std::stoi(first.substr(2));
    } catch (const std::exception&) {
        return 0;
    }
}

bool TarvoWidebandTransportRequest::isValidPersistanceId(const std::string& identifier) {
    const auto split = identifier.find("--");
    if (identifier.rfind("XA", 0) != 0 || split == std::string::npos || split <= 2 || split > 12) return false;
    for (std::size_t i = 2; i < split; ++i)
        if (!std::isdigit(static_cast<unsigned char>(identifier[i]))) return false;
    return widebandRequestIsUuid(identifier.substr(split + 2));
}

std::shared_ptr<TarvoWidebandTransportRequest> TarvoWidebandTransportRequest::initWithRequestType(
    TarvoWidebandTransportRequestType type, int application, int appId, std::optional<platform::Data> data,
    platform::Value metaData, ResponseCallback responseCallback, ErrorCallback errorCallback,
    ProgressCallback progressCallback) {
    auto request = std::make_shared<TarvoWidebandTransportRequest>();
    request->type_ = type;
    request->application_ = application;
    request->applicationId_ = appId;
    request->emptyDataOnInit_ = !data.has_value();
    if (data) request->body_ = std::make_shared<const platform::Data>(std::move(*data));
    request->metaData_ = std::move(metaData);
    request->responseCallback_ = std::move(responseCallback);
    request->errorCallback_ = std::move(errorCallback);
    request->progressCallback_ = std::move(progressCallback);
    request->requestTime_ = platform::Date::now();
    request->persistanceId_ = generatePersistanceIdentifierWithApplication(application);
    request->storeData();
    request->retrieveData();
    return request;
}

void TarvoWidebandTransportRequest::notifyChanged() {
    std::function<void()> changed;
    {
        std::lock_guard lock(requestMutex_);
        changed = changedCallback_;
    }
    if (changed) changed();
}

bool TarvoWidebandTransportRequest::dataOnDisk() const {
    std::lock_guard lock(requestMutex_);
    return !emptyDataOnInit_ && !body_;
}

void TarvoWidebandTransportRequest::storeData() {
    bool pathMade = false;
    {
        std::lock_guard lock(requestMutex_);
        if (dataOnDisk() || !body_) return;
        if (filePath_.empty()) {
            filePath_ = requestsDirectory() + "/" + persistanceId_;
            pathMade = true;
        }
        if (!platform::FileManager::writeFileAtomically(filePath_, *body_, kBodyFileMode)) {
            KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to store request data");
        } else if (state_ != TarvoWidebandTransportRequestStateSending && !emptyDataOnInit_) {
            body_.reset();
        }
    }
    if (pathMade) notifyChanged();
}

void TarvoWidebandTransportRequest::retrieveData() {
    std::lock_guard lock(requestMutex_);
    if (!dataOnDisk() || filePath_.empty()) return;
    auto bytes = platform::FileManager::readFile(filePath_);
    if (!bytes) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to read request data");
        return;
    }
    body_ = std::make_shared<const platform::Data>(std::move(*bytes));
}

void TarvoWidebandTransportRequest::deleteDataOnDisk() {
    std::lock_guard lock(requestMutex_);
    if (filePath_.empty() || !platform::FileManager::fileExists(filePath_)) return;
    if (!platform::FileManager::remove(filePath_)) KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to delete request data");
}

TarvoWidebandTransportRequest::Body TarvoWidebandTransportRequest::requestBody() {
    std::lock_guard lock(requestMutex_);
    if (dataOnDisk()) retrieveData();
    return body_;
}

std::int64_t TarvoWidebandTransportRequest::bodyLength() {
    std::lock_guard lock(requestMutex_);
    if (body_) return static_cast<std::int64_t>(body_->size());
    std::error_code error;
    const auto size = filePath_.empty() ? 0 : std::filesystem::file_size(filePath_, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

void TarvoWidebandTransportRequest::convertToSignedRequestWithHeaders(std::map<std::string, std::string> headers,
                                                                      platform::Data signedData) {
    {
        std::lock_guard lock(requestMutex_);
        if (isSigned_) return;
        isSigned_ = true;
        state_ = TarvoWidebandTransportRequestStateReady;  // observers are not told of this step
        requestHeaders_ = std::move(headers);
        body_ = std::make_shared<const platform::Data>(std::move(signedData));
        emptyDataOnInit_ = false;  // the signed body is real whatever the request began with
        storeData();
        retrieveData();
    }
    notifyChanged();
}

unsigned TarvoWidebandTransportRequest::state() const {
    std::lock_guard lock(requestMutex_);
    return state_;
}

void TarvoWidebandTransportRequest::setState(unsigned state) { changeState(state, std::nullopt); }

bool TarvoWidebandTransportRequest::changeState(unsigned state, std::optional<unsigned> from) {
    std::vector<StateObserver> observers;
    {
        std::lock_guard lock(requestMutex_);
        if (from && state_ != *from) return false;
        if (state_ == state) return true;
        state_ = state;
        if (state == TarvoWidebandTransportRequestStateCancelled || state == TarvoWidebandTransportRequestStateFinished)
            deleteDataOnDisk();
        for (const auto& [token, observer] : stateObservers_) observers.push_back(observer);
    }
    for (const auto& observer : observers) observer(state);
    notifyChanged();
    return true;
}

std::uint64_t TarvoWidebandTransportRequest::beginTransfer() {
    std::lock_guard lock(requestMutex_);
    transferStop_ = TransferStop::None;
    return ++transfer_;
}

void TarvoWidebandTransportRequest::stopTransfer(bool cancelled) {
    std::lock_guard lock(requestMutex_);
    if (transferStop_ != TransferStop::Cancelled) transferStop_ = cancelled ? TransferStop::Cancelled : TransferStop::Paused;
}

bool TarvoWidebandTransportRequest::transferStopped(std::uint64_t transfer) const {
    std::lock_guard lock(requestMutex_);
    return transfer != transfer_ || transferStop_ != TransferStop::None;
}

bool TarvoWidebandTransportRequest::transferCancelledOrStale(std::uint64_t transfer) const {
    std::lock_guard lock(requestMutex_);
    return transfer != transfer_ || transferStop_ == TransferStop::Cancelled;
}

std::optional<std::string> TarvoWidebandTransportRequest::resumeURL() const {
    std::lock_guard lock(requestMutex_);
    return resumeURL_;
}

void TarvoWidebandTransportRequest::setResumeURL(std::optional<std::string> url) {
    {
        std::lock_guard lock(requestMutex_);
        if (resumeURL_ == url) return;
        resumeURL_ = std::move(url);
    }
    notifyChanged();
}

bool TarvoWidebandTransportRequest::pauseRequest() {
    std::function<void()> pause;
    {
        std::lock_guard lock(requestMutex_);
        if (state_ != TarvoWidebandTransportRequestStateSending || !pauseCall_) return false;
        pause = pauseCall_;
    }
    pause();
    // The server's final reply may have ended the transfer meanwhile: a finished or failed
    // request is not paused after the fact.
    return changeState(TarvoWidebandTransportRequestStatePaused, TarvoWidebandTransportRequestStateSending);
}

bool TarvoWidebandTransportRequest::cancelRequest() {
    std::function<void()> cancel;
    {
        std::lock_guard lock(requestMutex_);
        if (state_ == TarvoWidebandTransportRequestStateCancelled || !cancelCall_) return false;
        cancel = cancelCall_;
    }
    cancel();
    setState(TarvoWidebandTransportRequestStateCancelled);
    return true;
}

bool TarvoWidebandTransportRequest::isSigned() const {
    std::lock_guard lock(requestMutex_);
    return isSigned_;
}

std::map<std::string, std::string> TarvoWidebandTransportRequest::requestHeaders() const {
    std::lock_guard lock(requestMutex_);
    return requestHeaders_;
}

std::string TarvoWidebandTransportRequest::filePath() const {
    std::lock_guard lock(requestMutex_);
    return filePath_;
}

TarvoWidebandTransportRequest::ResponseCallback TarvoWidebandTransportRequest::responseCallback() const {
    std::lock_guard lock(requestMutex_);
    return responseCallback_;
}
TarvoWidebandTransportRequest::ErrorCallback TarvoWidebandTransportRequest::errorCallback() const {
    std::lock_guard lock(requestMutex_);
    return errorCallback_;
}
TarvoWidebandTransportRequest::ProgressCallback TarvoWidebandTransportRequest::progressCallback() const {
    std::lock_guard lock(requestMutex_);
    return progressCallback_;
}
void TarvoWidebandTransportRequest::setCallbacks(ResponseCallback response, ErrorCallback error, ProgressCallback progress) {
    std::lock_guard lock(requestMutex_);
    responseCallback_ = std::move(response);
    errorCallback_ = std::move(error);
    progressCallback_ = std::move(progress);
}
void TarvoWidebandTransportRequest::setChangedCallback(std::function<void()> callback) {
    std::lock_guard lock(requestMutex_);
    changedCallback_ = std::move(callback);
}
std::function<void()> TarvoWidebandTransportRequest::pauseCall() const {
    std::lock_guard lock(requestMutex_);
    return pauseCall_;
}
void TarvoWidebandTransportRequest::setPauseCall(std::function<void()> call) {
    std::lock_guard lock(requestMutex_);
    pauseCall_ = std::move(call);
}
std::function<void()> TarvoWidebandTransportRequest::cancelCall() const {
    std::lock_guard lock(requestMutex_);
    return cancelCall_;
}
void TarvoWidebandTransportRequest::setCancelCall(std::function<void()> call) {
    std::lock_guard lock(requestMutex_);
    cancelCall_ = std::move(call);
}
std::shared_ptr<KestrolanLP::ResumableUpload::AsynchronousSender::Handle> TarvoWidebandTransportRequest::handlePtr() const {
    std::lock_guard lock(requestMutex_);
    return handle_;
}
void TarvoWidebandTransportRequest::setHandlePtr(std::shared_ptr<KestrolanLP::ResumableUpload::AsynchronousSender::Handle> handle) {
    std::lock_guard lock(requestMutex_);
    handle_ = std::move(handle);
}

int TarvoWidebandTransportRequest::addStateObserver(StateObserver observer) {
    std::lock_guard lock(requestMutex_);
    const int token = nextObserverToken_++;
    stateObservers_[token] = std::move(observer);
    return token;
}

void TarvoWidebandTransportRequest::removeStateObserver(int token) {
    std::lock_guard lock(requestMutex_);
    stateObservers_.erase(token);
}

bool TarvoWidebandTransportRequest::isEqualToWidebandRequest(const TarvoWidebandTransportRequest& other) const {
    return persistanceId_ == other.persistanceId_;
}

std::size_t TarvoWidebandTransportRequest::hash() const { return std::hash<std::string>()(persistanceId_); }

std::string TarvoWidebandTransportRequest::description() const {
    std::lock_guard lock(requestMutex_);
    const auto length = body_ ? std::to_string(body_->size()) : std::string("on disk");
    return "TarvoWidebandTransportRequest[" + persistanceId_ + "], state:" + std::to_string(state_) +
           ", body.length:" + length;
}

std::optional<platform::Data> TarvoWidebandTransportRequest::serializeRequest(
    const std::shared_ptr<TarvoWidebandTransportRequest>& request) {
    if (!request) return std::nullopt;
    std::lock_guard lock(request->requestMutex_);
    platform::Value::Dictionary headers;
    for (const auto& [name, value] : request->requestHeaders_) headers[name] = value;
    platform::Value archive = platform::Value::dictionary({
        {"isSigned", request->isSigned_},
        {"state", static_cast<std::int64_t>(request->state_)},
        {"requestType", static_cast<std::int64_t>(request->type_)},
        {"application", static_cast<std::int64_t>(request->application_)},
        {"applicationId", static_cast<std::int64_t>(request->applicationId_)},
        {"metaData", request->metaData_},
        {"requestTime", request->requestTime_.secondsSince1970},
        {"persistanceId", request->persistanceId_},
        {"emptyDataOnInit", request->emptyDataOnInit_},
        {"requestHeaders", platform::Value(std::move(headers))},
        {"filePath", request->filePath_},
    });
    if (request->resumeURL_) archive.dictionaryPtr()->emplace("resumeURL", *request->resumeURL_);
    const std::string text = platform::JsonSerialization::write(archive);
    return platform::Data(text.begin(), text.end());
}

std::shared_ptr<TarvoWidebandTransportRequest> TarvoWidebandTransportRequest::deserializeRequestFromData(
    const std::optional<platform::Data>& data, ResponseCallback responseCallback, ErrorCallback errorCallback,
    ProgressCallback progressCallback) {
    if (!data) return nullptr;
    const auto archive = platform::JsonSerialization::tryParse(std::string_view(
        reinterpret_cast<const char*>(data->data()), data->size()));
    if (!archive || !archive->isDictionary()) return nullptr;
    const auto* identifier = (*archive)["persistanceId"].string();
    // The body file is named by the identifier, so only an identifier of the generated form is
    // taken; the stored path is never trusted.
    if (!identifier || !isValidPersistanceId(*identifier)) return nullptr;
    auto request = std::make_shared<TarvoWidebandTransportRequest>();
    auto integer = [&](const char* key, std::int64_t low, std::int64_t high) -> std::optional<std::int64_t> {
        const auto& value = (*archive)[key];
        if (!value.isInteger() || value.intValue() < low || value.intValue() > high) return std::nullopt;
        return value.intValue();
    };
    const auto state = integer("state", 0, 6);
    const auto type = integer("requestType", 0, 1);
    const auto application = integer("application", INT32_MIN, INT32_MAX);
    const auto applicationId = integer("applicationId", INT32_MIN, INT32_MAX);
    if (!state || !type || !application || !applicationId) return nullptr;
    request->persistanceId_ = *identifier;
    request->isSigned_ = (*archive)["isSigned"].boolValue();
    request->state_ = *state == TarvoWidebandTransportRequestStateSending ? TarvoWidebandTransportRequestStatePaused
                                                                           : static_cast<unsigned>(*state);
    request->type_ = static_cast<TarvoWidebandTransportRequestType>(*type);
    request->application_ = static_cast<int>(*application);
    request->applicationId_ = static_cast<int>(*applicationId);
    request->metaData_ = (*archive)["metaData"];
    request->requestTime_ = platform::Date{(*archive)["requestTime"].doubleValue()};
    request->emptyDataOnInit_ = (*archive)["emptyDataOnInit"].boolValue();
    if (const auto* headers = (*archive)["requestHeaders"].dictionaryPtr())
        for (const auto& [name, value] : *headers)
            if (const auto* text = value.string()) request->requestHeaders_[name] = *text;
    if (const auto* url = (*archive)["resumeURL"].string()) request->resumeURL_ = *url;
    request->filePath_ = requestsDirectory() + "/" + *identifier;
    request->responseCallback_ = std::move(responseCallback);
    request->errorCallback_ = std::move(errorCallback);
    request->progressCallback_ = std::move(progressCallback);
    return request;
}
