/*
 * Answers file requests from an in-memory folder store per user, built from demo data when a user
 * is first seen. Requests come through the gateway's handler or a hook in the mail services, and
 * both end in `answer`, which records the body, applies any script, then lists, changes or
 * registers an upload. Uploads are matched against the upload server's completed ones, and their
 * bytes go to the document server under the "docId" that listings name. One non-recursive mutex
 * covers the stores, scripts and recordings, so a helper either expects it held or takes it
 * itself; both servers are called without it.
 */
#include "testing/gateway/files/FileServices.h"

#include <json/json.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/UploadServer.h"
#include "testing/gateway/mail/MailServices.h"

namespace testgateway {

namespace {

constexpr const char* kRootFolderId = "0000000000000001";
constexpr std::int64_t kUploadNode = 7;  // the node the upload server names in its replies

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A request is an object with a single member whose name selects the operation: {"fileRename":
// {...}} gives "fileRename". Anything else, such as an array or an object with two members, gives
// an empty name, for which `answer` has no branch.
std::string onlyMemberName(const Json::Value& body) {
    if (!body.isObject() || body.size() != 1) return {};
    return body.getMemberNames().front();
}

// The digest's 32 bytes become 64 lower-case digits. answerUpload lowers the client's hash before
// comparing, so the case used here must stay lower.
std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two hex digits and the terminating zero that snprintf writes.
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

struct DemoType {
    const char* extension;
    const char* mimeTypeName;
    const char* contentType;
};

// The order matters twice: demoFile picks an entry by index, so moving one renames demo files, and
// demoTypeOf falls back to the first entry.
constexpr DemoType kDemoTypes[] = {
    {"pdf", "PDF Document", "application/pdf"},
    {"docx", "Word Document", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xlsx", "Excel Spreadsheet", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"pptx", "PowerPoint Presentation", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {"txt", "Text Document", "text/plain"},
    {"csv", "CSV File", "text/csv"},
    {"png", "PNG Image", "image/png"},
    {"jpg", "JPEG Image", "image/jpeg"},
};

constexpr const char* kDemoSubjects[] = {"Quarterly Review", "Rates Outlook",  "Credit Memo",    "Board Pack",
                                         "Client Notes",     "Sector Summary", "Trade Ideas",    "Risk Report",
                                         "Budget",           "Desk Photo"};

// A demo file depends on nothing but its index and the demo time, so each store built from them
// holds the same ids and names. Index 12 gives id "F000000000000013", the type at 12 % 8 = 4
// (txt), the name "Credit Memo 2.txt" and a size of 512 + 1728 * 311 = 537920.
FileServices::File demoFile(int index, std::int64_t demoTime) {
    const DemoType& type = kDemoTypes[index % std::size(kDemoTypes)];
    FileServices::File file;
    char id[32];
    std::snprintf(id, sizeof id, "F%015d", index + 1);
    file.fileId = id;
    // The subject comes from the index's last digit and the number from its tens, so no two
    // indexes share a name. That holds only while there are ten subjects.
    file.name = std::string(kDemoSubjects[index % std::size(kDemoSubjects)]) + " " + std::to_string(index / 10 + 1) +
                "." + type.extension;
    file.mimeTypeName = type.mimeTypeName;
    file.docId = "FILE_DEMO_" + std::to_string(index + 1);
    // Sizes from under a kilobyte to about 20 MB; dates over the two years before the demo time.
    file.size = 512 + static_cast<std::int64_t>(index) * index * index * 311;
    // 7919 and 730 have no common factor, so the files fall on different days in a scattered
    // order. Index 0 is dated at the demo time itself; index 1 lies 7919 % 730 = 619 days and one
    // hour before it.
    file.modified = demoTime - static_cast<std::int64_t>((index * 7919) % 730) * 86400 - index * 3600;
    return file;
}

// The served text is one line whatever the file's type, so its length has nothing to do with the
// size listed for the file.
std::string demoBody(const FileServices::File& file) { return "Demo file " + file.name + "\n"; }

// Found through the type's display name, since a File keeps neither extension nor content type.
const DemoType& demoTypeOf(const FileServices::File& file) {
    for (const auto& type : kDemoTypes)
        if (file.mimeTypeName == type.mimeTypeName) return type;
    return kDemoTypes[0];
}

// Builds a whole new tree on each call. A folder's place is stored twice, as an id in its parent's
// list and as its own `parentId`; both must agree, because listings walk down and deletion also
// looks up.
FileServices::Store demoStore(std::int64_t demoTime) {
    FileServices::Store store;
    // std::move is only a cast, so `folder.id` is still intact when the map looks up the key; the
    // contents move in the assignment that follows.
    const auto add = [&](FileServices::Folder folder) { store[folder.id] = std::move(folder); };
    add({.id = kRootFolderId, .name = "Files", .type = "S",
         .folders = {FileServices::kMyFilesFolderId, FileServices::kLibraryFolderId},
         .specialFolders = {FileServices::kSharedFolderId, FileServices::kFirmFolderId, FileServices::kRecentFolderId},
         .files = {}, .parentId = ""});
    // Type "U" makes a folder changeable. "Shared" has that type, so it takes uploads, renames and
    // new folders, but answerChange refuses by id to delete the files and folders directly in it.
    add({.id = FileServices::kSharedFolderId, .name = "Shared", .type = "U", .folders = {}, .specialFolders = {},
         .files = {}, .parentId = kRootFolderId});
    add({.id = FileServices::kFirmFolderId, .name = "Example Bank", .type = "F", .folders = {}, .specialFolders = {},
         .files = {}, .parentId = kRootFolderId});
    // Also of type "U", though it only mirrors files kept elsewhere. The code that creates folders
    // or adds uploads therefore has to rule it out by its id.
    add({.id = FileServices::kRecentFolderId, .name = "Recent", .type = "U", .folders = {}, .specialFolders = {},
         .files = {}, .parentId = kRootFolderId});
    FileServices::Folder mine{.id = FileServices::kMyFilesFolderId, .name = "My Files", .type = "U",
                              .folders = {FileServices::kReportsFolderId, FileServices::kEmptyFolderId},
                              .specialFolders = {}, .files = {}, .parentId = kRootFolderId};
    for (int i = 0; i < FileServices::kDemoFileCount; ++i) mine.files.push_back(demoFile(i, demoTime));
    add(std::move(mine));
    FileServices::Folder reports{.id = FileServices::kReportsFolderId, .name = "Reports", .type = "U", .folders = {},
                                 .specialFolders = {}, .files = {}, .parentId = FileServices::kMyFilesFolderId};
    reports.files.push_back({.fileId = "F100000000000001", .name = "Annual Report.pdf", .mimeTypeName = "PDF Document",
                             .docId = "FILE_DEMO_REPORT", .size = 245760, .modified = demoTime - 86400});
    add(std::move(reports));
    add({.id = FileServices::kEmptyFolderId, .name = "Empty", .type = "U", .folders = {}, .specialFolders = {},
         .files = {}, .parentId = FileServices::kMyFilesFolderId});
    add({.id = FileServices::kLibraryFolderId, .name = "Library", .type = "S", .folders = {}, .specialFolders = {},
         .files = {}, .parentId = kRootFolderId});
    // The firm's folder and the recent list hold a file each, so each lists something.
    store[FileServices::kFirmFolderId].files.push_back({.fileId = "F200000000000001", .name = "Firm Policies.pdf",
                                                       .mimeTypeName = "PDF Document", .docId = "FILE_DEMO_FIRM",
                                                       .size = 102400, .modified = demoTime - 5 * 86400});
    // A copy, not a reference: the same `fileId` now stands in two folders. Renaming and deleting
    // files must visit every folder for the two entries to stay alike. "My Files" has to be filled
    // before this line.
    store[FileServices::kRecentFolderId].files.push_back(store[FileServices::kMyFilesFolderId].files.front());
    return store;
}

Json::Value properties(const FileServices::Folder& folder) {
    Json::Value p(Json::objectValue);
    p["name"] = folder.name;
    p["folderId"] = folder.id;
    p["folderType"] = folder.type;
    return p;
}

Json::Value fileJson(const FileServices::File& file) {
    Json::Value f(Json::objectValue);
    f["fileId"] = file.fileId;
    f["name"] = file.name;
    f["mimeTypeName"] = file.mimeTypeName;
    f["docId"] = file.docId;
    f["size"] = Json::Int64(file.size);
    f["modified"] = Json::Int64(file.modified);
    return f;
}

// A folder with its files and its subfolders' descriptions (one level).
Json::Value listing(const FileServices::Store& store, const FileServices::Folder& folder) {
    // Goes one level deep: subfolders appear with their properties only, so a client asks again
    // with a subfolder's id to see its files.
    Json::Value result(Json::objectValue);
    result["properties"] = properties(folder);
    // Ids without a folder in the store are left out instead of producing an empty entry.
    const auto children = [&](const std::vector<std::string>& ids) {
        Json::Value list(Json::arrayValue);
        for (const auto& id : ids)
            if (const auto it = store.find(id); it != store.end()) {
                Json::Value child(Json::objectValue);
                child["properties"] = properties(it->second);
                list.append(child);
            }
        return list;
    };
    result["folders"] = children(folder.folders);
    result["specialFolders"] = children(folder.specialFolders);
    Json::Value files(Json::arrayValue);
    for (const auto& file : folder.files) files.append(fileJson(file));
    result["files"] = files;
    return result;
}

// A missing key and a value that is no text both come back empty, so callers need one check for
// both. Reading through a const value also matters: it yields null for a missing key, where the
// non-const operator would add the key.
std::string text(const Json::Value& request, const char* key) {
    return request[key].isString() ? request[key].asString() : std::string();
}

}  // namespace

// std::make_shared needs a public constructor. The key's own constructor is explicit, so a bare
// `{}` cannot stand in for it.
FileServices::FileServices(const Passkey&, Options options) : options_(std::move(options)) {}

// Connects both routes to one object. The gateway route accepts whatever name the body carries,
// including "fileIsEnabled" and "fileList", while the mail route takes just those two.
std::shared_ptr<FileServices> FileServices::install(TestGateway& gateway, MailServices& mail, Options options) {
    auto services = std::make_shared<FileServices>(Passkey{}, std::move(options));
    gateway.setServiceHandler(kFileApplicationId, services,
                              [](FileServices& self, const GatewayFrame& request,
                                 const SessionInfo& session) -> std::optional<Reply> {
                                  const std::string body = request.bodyText();
                                  const auto parsed = GatewayJson::parse(body);
                                  // A body that does not parse still reaches `answer` under an
                                  // empty name, so it is recorded there like the others.
                                  const auto text = self.answer(session.user, parsed ? onlyMemberName(*parsed) : "", body);
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    // The hook holds a weak pointer, so it does not keep the services alive. It returns false,
    // with `reply` untouched, for names that are not its own or once the services are gone. A
    // request scripted to be silent returns true with `reply` empty.
    mail.setOtherRequests([weak = std::weak_ptr<FileServices>(services)](
                              const std::string& user, const std::string& name, const std::string& body,
                              std::optional<std::string>& reply) {
        const auto self = weak.lock();
        if (!self || (name != "fileIsEnabled" && name != "fileList")) return false;
        reply = self->answer(user, name, body);
        return true;
    });
    return services;
}

void FileServices::setUploadServer(std::shared_ptr<UploadServer> server) {
    std::lock_guard lock(mutex_);
    // Held weakly, so the caller must keep the server alive; after it is gone, uploads are
    // answered "Unknown upload".
    uploadServer_ = server;
}

void FileServices::setDocumentServer(std::shared_ptr<DocumentServer> server) {
    {
        // The inner block releases the mutex before registerDemoDocuments, which locks it again;
        // holding it across that call would deadlock.
        std::lock_guard lock(mutex_);
        documentServer_ = server;
    }
    registerDemoDocuments();
}

void FileServices::registerDemoDocuments() {
    const auto server = [&] {
        std::lock_guard lock(mutex_);
        return documentServer_.lock();
    }();
    if (!server) return;
    // Works on a fresh demo tree, not on the users' stores. All users share the demo "docId"s, so
    // one registration serves them all, whatever a user has renamed or deleted since.
    const Store demo = demoStore(options_.demoTime);
    for (const auto& [id, folder] : demo)
        for (const auto& file : folder.files)
            server->setDocument(file.docId, {.body = demoBody(file), .contentType = demoTypeOf(file).contentType});
}

void FileServices::setPrivilege(const std::string& user, Privilege privilege) {
    std::lock_guard lock(mutex_);
    // Keyed in lower case like the stores, so "Ann" and "ANN" are one user.
    privileges_[lower(user)] = privilege;
}

void FileServices::script(const std::string& requestName, Script script, const std::string& errorText) {
    std::lock_guard lock(mutex_);
    // Stays in force for every later request of that name until another call replaces it, unlike
    // the one-shot text of scriptReply.
    scripts_[requestName] = {script, errorText};
}

void FileServices::scriptReply(const std::string& requestName, const std::string& replyText) {
    std::lock_guard lock(mutex_);
    // One text waits per name: a second call before the next request replaces the first.
    replies_[requestName] = replyText;
}

std::vector<std::string> FileServices::bodies(const std::string& requestName) const {
    std::lock_guard lock(mutex_);
    const auto it = bodies_.find(requestName);
    return it == bodies_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> FileServices::fileNames(const std::string& user, const std::string& folderId) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    // storeFor creates the store if needed, which is why this method is not const: asking about a
    // user not seen before lists the demo files.
    const Store& store = storeFor(user);
    if (const auto it = store.find(folderId); it != store.end())
        for (const auto& file : it->second.files) names.push_back(file.name);
    return names;
}

// Names come from `folders` alone; special folders such as "Shared" are not among the root's names
// here.
std::vector<std::string> FileServices::folderNames(const std::string& user, const std::string& folderId) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    const Store& store = storeFor(user);
    if (const auto it = store.find(folderId); it != store.end())
        for (const auto& id : it->second.folders)
            if (const auto child = store.find(id); child != store.end()) names.push_back(child->second.name);
    return names;
}

// The caller must hold the mutex, and keep it for as long as it uses the reference. Adding other
// users does not move a store, as map nodes stay in place.
FileServices::Store& FileServices::storeFor(const std::string& user) {
    const auto key = lower(user);
    auto it = stores_.find(key);
    if (it == stores_.end()) it = stores_.emplace(key, demoStore(options_.demoTime)).first;
    return it->second;
}

std::int64_t FileServices::now() const {
    // answerUpload calls this with the mutex held, so a clock function given in the options must
    // not call back into these services.
    return options_.now ? options_.now() : static_cast<std::int64_t>(std::time(nullptr));
}

// Order of precedence: the body is recorded, then a script decides, then a one-shot reply, and
// only then the real answer. Nothing changes in a store when one of the first two answers.
std::optional<std::string> FileServices::answer(const std::string& user, const std::string& name,
                                                const std::string& body) {
    const auto parsed = GatewayJson::parse(body);
    std::pair<Script, std::string> script{Script::Answer, {}};
    std::optional<std::string> scriptedReply;
    // Stays null when the body does not parse or lacks the member; the text lookups then give
    // empty strings and the branches below answer with their errors.
    const Json::Value request = parsed ? (*parsed)[name] : Json::Value();
    {
        std::lock_guard lock(mutex_);
        bodies_[name].push_back(body);
        if (const auto it = scripts_.find(name); it != scripts_.end()) script = it->second;
        if (const auto it = replies_.find(name); it != replies_.end()) {
            scriptedReply = it->second;
            // Used up by this request even if the script then silences or refuses it, so the text
            // does not carry over to the next one.
            replies_.erase(it);
        }
    }
    switch (script.first) {
        case Script::Silent:
            return std::nullopt;
        case Script::Error:
            return GatewayJson::error(script.second);
        case Script::WithoutKey:
            return std::string("{}");
        case Script::Answer:
            break;
    }
    if (scriptedReply) return scriptedReply;
    if (name == "fileIsEnabled") {
        Privilege privilege = Privilege::Enabled;
        {
            std::lock_guard lock(mutex_);
            if (const auto it = privileges_.find(lower(user)); it != privileges_.end()) privilege = it->second;
        }
        // With Privilege::Absent none of the lines below applies and the reply stays an empty
        // object, without the key.
        Json::Value reply(Json::objectValue);
        if (privilege == Privilege::Enabled) reply["fileIsEnabledResult"] = true;
        if (privilege == Privilege::Disabled) reply["fileIsEnabledResult"] = false;
        if (privilege == Privilege::Text) reply["fileIsEnabledResult"] = "true";
        return GatewayJson::write(reply);
    }
    if (name == "fileList") {
        // Held until the listing is built, because `store` and the folder are references into
        // shared data.
        std::lock_guard lock(mutex_);
        const Store& store = storeFor(user);
        const std::string id = text(request, "id");
        // An id counts only together with a text "folderType", whose value is not compared. A
        // request with the id of "My Files" but no type lists the root.
        const auto it = store.find(id.empty() || !request["folderType"].isString() ? kRootFolderId : id);
        if (it == store.end()) return GatewayJson::error("No such folder");
        return GatewayJson::answer("fileListResult", listing(store, it->second));
    }
    // Called without the mutex, which answerUpload takes itself in two short steps.
    if (name == "fileUpload") return answerUpload(user, request);
    // answerChange treats a name it has no branch for as "folderDelete". A new name added here
    // needs its own branch there first, or it would delete folders.
    if (name == "fileRename" || name == "fileDelete" || name == "folderCreate" || name == "folderRename" ||
        name == "folderDelete")
        return answerChange(user, name, request);
    return GatewayJson::error("unknown request");
}

std::string FileServices::answerChange(const std::string& user, const std::string& name, const Json::Value& request) {
    // Held for the whole change. Each branch makes its checks before it touches the store, so a
    // refused request leaves the store as it was.
    std::lock_guard lock(mutex_);
    Store& store = storeFor(user);
    const auto clash = [](const std::string& message) {
        Json::Value reply(Json::objectValue);
        reply["error"]["errorDescription"] = message;
        return GatewayJson::write(reply);
    };
    const auto done = [&] { return GatewayJson::answer(name, Json::Value(Json::objectValue)); };
    // The folder a file lives in ("Recent" only lists files that live elsewhere).
    const auto holderOfFile = [&](const std::string& fileId) -> Folder* {
        // "Recent" must be skipped: the map is ordered by id, its id sorts before that of "My
        // Files", and its copy would be found first.
        for (auto& [id, folder] : store)
            for (const auto& file : folder.files)
                if (id != kRecentFolderId && file.fileId == fileId) return &folder;
        return nullptr;
    };
    const auto changeable = [](const Folder& folder) { return folder.type == "U"; };

    if (name == "fileRename") {
        const std::string newName = text(request, "newName");
        Folder* folder = holderOfFile(text(request, "fileId"));
        if (!folder || newName.empty()) return GatewayJson::error("No such file");
        if (!changeable(*folder)) return GatewayJson::error("Not permitted");
        // The file's own id is exempt, so giving a file the name it already has succeeds. Names
        // are compared with case.
        for (const auto& file : folder->files)
            if (file.name == newName && file.fileId != text(request, "fileId"))
                return clash("An item with that name already exists");
        // Renaming "Recent"'s copy renames the file wherever it is listed.
        for (auto& [id, each] : store)
            for (auto& file : each.files)
                if (file.fileId == text(request, "fileId")) file.name = newName;
        return done();
    }
    if (name == "fileDelete") {
        if (!request["fileIds"].isArray() || request["fileIds"].empty()) return GatewayJson::error("No such file");
        // All ids are checked before one is removed: a list of one good and one unknown id deletes
        // nothing. The check for text here is also what the asString call in the second loop
        // relies on.
        for (const auto& fileId : request["fileIds"]) {
            Folder* folder = fileId.isString() ? holderOfFile(fileId.asString()) : nullptr;
            if (!folder) return GatewayJson::error("No such file");
            if (!changeable(*folder) || folder->id == kSharedFolderId) return GatewayJson::error("Not permitted");
        }
        // Removes the file from every folder, "Recent" included. An id given twice does no harm,
        // as the second round finds nothing. The document server is not told, so the bytes are not
        // withdrawn.
        for (const auto& fileId : request["fileIds"])
            for (auto& [id, folder] : store)
                std::erase_if(folder.files, [&](const File& file) { return file.fileId == fileId.asString(); });
        return done();
    }
    // `count` comes before `store[id]`, since the operator would insert an empty folder for an
    // unknown id. `except` lets a folder being renamed ignore itself.
    const auto childNamed = [&](const Folder& parent, const std::string& childName, const std::string& except) {
        for (const auto& id : parent.folders)
            if (id != except && store.count(id) && store[id].name == childName) return true;
        return false;
    };
    if (name == "folderCreate") {
        const std::string newName = text(request, "newName");
        const auto parent = store.find(text(request, "parentFolderId"));
        if (parent == store.end() || newName.empty()) return GatewayJson::error("No such folder");
        if (!changeable(parent->second) || parent->first == kRecentFolderId) return GatewayJson::error("Not permitted");
        if (childNamed(parent->second, newName, "")) return clash("An item with that name already exists");
        char id[32];
        // The first one is "2000000000000001". Demo folder ids start with 0 or 1, so the leading 2
        // keeps them apart, and the counter is shared by all users and with uploads, so a number
        // is not used twice.
        std::snprintf(id, sizeof id, "2%015lld", static_cast<long long>(nextId_++));
        parent->second.folders.push_back(id);
        store[id] = {.id = id, .name = newName, .type = "U", .folders = {}, .specialFolders = {}, .files = {},
                     .parentId = parent->first};
        return done();
    }
    const auto folder = store.find(text(request, "folderId"));
    // A folder without a parent is answered like an unknown one, so the code below can count on a
    // parent.
    if (folder == store.end() || folder->second.parentId.empty()) return GatewayJson::error("No such folder");
    if (!changeable(folder->second)) return GatewayJson::error("Not permitted");
    // The operator inserts nothing here: a parent exists when its child is made, and deletion
    // takes a whole subtree, so no folder outlives its parent.
    Folder& parent = store[folder->second.parentId];
    if (name == "folderRename") {
        const std::string newName = text(request, "newName");
        if (newName.empty()) return GatewayJson::error("No name");
        if (childNamed(parent, newName, folder->first)) return clash("An item with that name already exists");
        folder->second.name = newName;
        return done();
    }
    // folderDelete: the folder and everything below it.
    if (parent.id == kSharedFolderId || parent.id == kRootFolderId) return GatewayJson::error("Not permitted");
    // The list grows while it is walked, hence the index instead of iterators, which push_back
    // could invalidate. With B inside A and C inside B, it goes from A to A, B and then to A, B,
    // C.
    std::vector<std::string> doomed{folder->first};
    for (std::size_t i = 0; i < doomed.size(); ++i)
        for (const auto& child : store[doomed[i]].folders) doomed.push_back(child);
    // Must come before the erasures, because `folder->first` is gone once its entry is erased.
    std::erase(parent.folders, folder->first);
    for (const auto& id : doomed) store.erase(id);
    return done();
}

// Registers an upload that the upload server has already completed; the request carries its
// location and hash, not its bytes. A location is the user's id, a slash and the session, such as
// "7001/abc".
std::string FileServices::answerUpload(const std::string& user, const Json::Value& request) {
    const std::string path = text(request, "fileLocationPath");
    const std::string hash = lower(text(request, "fileHash"));
    const bool nodeMatches = request["fileLocationNodeId"].isIntegral() &&
                             request["fileLocationNodeId"].asInt64() == kUploadNode;
    std::shared_ptr<UploadServer> uploads;
    std::shared_ptr<DocumentServer> documents;
    {
        std::lock_guard lock(mutex_);
        // Taking shared pointers under the mutex keeps the servers alive for this call, so they
        // can be used after it is released.
        uploads = uploadServer_.lock();
        documents = documentServer_.lock();
    }
    // Looked up by the exact user name, so the keys of the options must be spelled as the sessions
    // spell them.
    const auto uuid = options_.uuids.find(user);
    std::optional<UploadServer::Completed> match;
    if (uploads && uuid != options_.uuids.end() && nodeMatches && text(request, "fileHashFunction") == "sha256")
        for (const auto& completed : uploads->completed())
            if (completed.applicationId == 201 && completed.uuid == uuid->second &&
                std::to_string(completed.uuid) + "/" + completed.sessionId == path &&
                sha256Hex(completed.content) == hash)
                match = completed;
    if (!match) return GatewayJson::error("Unknown upload");

    File file;
    {
        std::lock_guard lock(mutex_);
        Store& store = storeFor(user);
        // Without a text id the file goes to "My Files". An id that names no folder is refused,
        // not redirected.
        auto folder = store.find(request["fileParentFolderId"].isString() ? request["fileParentFolderId"].asString()
                                                                          : std::string(kMyFilesFolderId));
        if (folder == store.end() || folder->second.type != "U" || folder->first == kRecentFolderId)
            return GatewayJson::error("No such folder");
        char id[32];
        // With the counter at 1 the file is "U000000000000001" and its document
        // "FILE_UP_U000000000000001". Names are not checked for clashes, so two uploads may share
        // one.
        std::snprintf(id, sizeof id, "U%015lld", static_cast<long long>(nextId_++));
        file = {.fileId = id, .name = text(request, "fileDisplayName"), .mimeTypeName = "Uploaded File",
                .docId = std::string("FILE_UP_") + id, .size = static_cast<std::int64_t>(match->content.size()),
                .modified = now()};
        if (file.name.empty()) file.name = "Untitled";
        folder->second.files.push_back(file);
    }
    // Done before the reply is returned, so a client that has the new "fileId" can fetch the
    // document at once. Without a document server the file is still listed.
    if (documents)
        documents->setDocument(file.docId, {.body = match->content,
                                            .contentType = match->contentType.empty() ? "application/octet-stream"
                                                                                      : match->contentType});
    Json::Value body(Json::objectValue);
    body["fileId"] = file.fileId;
    return GatewayJson::answer("fileUpload", body);
}

}  // namespace testgateway
