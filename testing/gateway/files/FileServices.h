#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace testgateway {

class DocumentServer;
class MailServices;
class TestGateway;
class UploadServer;

// Demo file services (docs/files.md): the user's file store, one per gateway user, filled with the
// demo folders on first use.
// - application 201 (through MailServices, which owns the id): "fileIsEnabled", "fileList".
// - application 353: "fileUpload" (registers a completed upload of the upload server), "fileRename",
//   "fileDelete", "folderCreate", "folderRename", "folderDelete".
// Every demo file's "docId" ("FILE_…") is served by the document server, uploaded ones with their
// bytes.
class FileServices : public std::enable_shared_from_this<FileServices> {
public:
    static constexpr std::int32_t kFileApplicationId = 353;

    static constexpr const char* kSharedFolderId = "0000000000000002";
    static constexpr const char* kFirmFolderId = "0000000000000005";
    static constexpr const char* kRecentFolderId = "0000000000000007";
    static constexpr const char* kMyFilesFolderId = "1000000000000001";
    static constexpr const char* kReportsFolderId = "1000000000000002";
    static constexpr const char* kEmptyFolderId = "1000000000000003";
    static constexpr const char* kLibraryFolderId = "1000000000000004";
    // The number of files in "My Files" at the start.
    static constexpr int kDemoFileCount = 40;

    // The privilege reply: {"fileIsEnabledResult":true}, false, "true" (a text), or without it.
    enum class Privilege { Enabled, Disabled, Text, Absent };
    enum class Script { Answer, Error, WithoutKey, Silent };

    struct Options {
        // The gateway users' ids, to match uploads to the user who registers them.
        std::map<std::string, std::int64_t> uuids;
        // Seconds since 1970 for new items ("modified"); the demo files are dated before `demoTime`.
        std::function<std::int64_t()> now;
        std::int64_t demoTime = 1766000000;
    };

    // Serves 353 on `gateway` and 201's file requests through `mail`.
    static std::shared_ptr<FileServices> install(TestGateway& gateway, MailServices& mail, Options options);
    // Completed uploads are looked up here; the documents (demo and uploaded) are served there.
    void setUploadServer(std::shared_ptr<UploadServer> server);
    void setDocumentServer(std::shared_ptr<DocumentServer> server);

    void setPrivilege(const std::string& user, Privilege privilege);
    void script(const std::string& requestName, Script script, const std::string& errorText = "refused");
    // The next request named `requestName` is answered `replyText` as it is.
    void scriptReply(const std::string& requestName, const std::string& replyText);

    std::vector<std::string> bodies(const std::string& requestName) const;
    // The names of the files in `user`'s folder, in order (empty for an unknown folder).
    std::vector<std::string> fileNames(const std::string& user, const std::string& folderId);
    std::vector<std::string> folderNames(const std::string& user, const std::string& folderId);

    struct Passkey {
        explicit Passkey() = default;
    };
    FileServices(const Passkey&, Options options);

    // One request's answer (none: silence).
    std::optional<std::string> answer(const std::string& user, const std::string& name, const std::string& body);

    struct File {
        std::string fileId, name, mimeTypeName, docId;
        std::int64_t size = 0;
        std::int64_t modified = 0;
    };
    struct Folder {
        std::string id, name, type;
        std::vector<std::string> folders, specialFolders;  // ids
        std::vector<File> files;
        std::string parentId;
    };
    using Store = std::map<std::string, Folder>;

private:
    Store& storeFor(const std::string& user);  // under mutex_
    void registerDemoDocuments();
    std::string answerChange(const std::string& user, const std::string& name, const Json::Value& request);
    std::string answerUpload(const std::string& user, const Json::Value& request);
    std::int64_t now() const;

    const Options options_;
    mutable std::mutex mutex_;  // guards every field below
    std::map<std::string, Store> stores_;  // by lower-case user
    std::map<std::string, Privilege> privileges_;
    std::map<std::string, std::pair<Script, std::string>> scripts_;
    std::map<std::string, std::string> replies_;  // one-shot, by request name
    std::map<std::string, std::vector<std::string>> bodies_;
    std::weak_ptr<UploadServer> uploadServer_;
    std::weak_ptr<DocumentServer> documentServer_;
    std::int64_t nextId_ = 1;
};

}  // namespace testgateway
