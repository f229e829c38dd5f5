/*
 * Builds immutable folder objects from a folder address and a JSON object, and reads name,
 * visibility, order and category back out of that JSON on each call. A tag brings its own JSON,
 * while a mailbox or the inbox tag gets a small generated one. Equality and hashing rest on the
 * address alone, so a renamed folder still equals the one it came from.
 */
#include "src/mail/Message/Model/F2MessageFolder.h"

#include <json/json.h>

#include <map>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

// Serves two purposes: it gives a mailbox its display name, and it is the list of ids that
// folderWithIdPath agrees to make a mailbox from.
const std::map<std::string, std::string>& namesOfKnownMailboxes() {
    static const std::map<std::string, std::string> names = {
        {kF2TarvoMsgFolderIdAllIncoming, "All Incoming"},
        {kF2TarvoMsgFolderIdOutbox, "Sent"},
        {kF2TarvoMsgFolderIdDraft, "Drafts"},
        {kF2TarvoMsgFolderIdUnsent, "Unsent"},
    };
    return names;
}

Json::Value plainFolder(const std::string& name) {
    Json::Value json(Json::objectValue);
    json["name"] = name;
    json["visible"] = true;
    json["order"] = 0;
    return json;
}

}  // namespace

// Anything but an object is replaced by an empty one, so the member readers have an object to look
// in.
F2MessageFolder::F2MessageFolder(Json::Value json, std::string mailboxId, F2MessageFolderIdPath idPath)
    : json_(json.isObject() ? std::move(json) : Json::Value(Json::objectValue)),
      mailboxId_(std::move(mailboxId)),
      idPath_(std::move(idPath)) {}

F2MessageFolder::Ptr F2MessageFolder::tagWithIdPath(const F2MessageFolderIdPath& path, const Json::Value& json) {
    return std::make_shared<const F2MessageFolder>(json, kF2TarvoMsgFolderIdAllIncoming, path);
}

F2MessageFolder::Ptr F2MessageFolder::mailboxWithIdPath(const F2MessageFolderIdPath& path) {
    const auto known = namesOfKnownMailboxes().find(path.folderId);
    return std::make_shared<const F2MessageFolder>(
        plainFolder(known != namesOfKnownMailboxes().end() ? known->second : path.folderId), path.folderId, path);
}

F2MessageFolder::Ptr F2MessageFolder::inboxTagForOwner(std::int32_t owner) {
    return std::make_shared<const F2MessageFolder>(plainFolder("Inbox"), kF2TarvoMsgFolderIdAllIncoming,
                                                   F2MessageFolderIdPath{kF2TarvoMsgFolderIdInboxTag, owner});
}

// The inbox tag is tested first because it is not among the known mailboxes; without that test its
// address would give null, as an ordinary tag's does.
F2MessageFolder::Ptr F2MessageFolder::folderWithIdPath(const F2MessageFolderIdPath& path) {
    if (path.folderId == kF2TarvoMsgFolderIdInboxTag) return inboxTagForOwner(path.owner);
    if (namesOfKnownMailboxes().count(path.folderId)) return mailboxWithIdPath(path);
    return nullptr;
}

F2MessageFolder::Ptr F2MessageFolder::folderWithNewName(const std::string& name) const {
    Json::Value copy = json_;
    copy["name"] = name;
    return std::make_shared<const F2MessageFolder>(std::move(copy), mailboxId_, idPath_);
}

std::string F2MessageFolder::name() const { return MSG::JsonRead::text(MSG::JsonRead::member(json_, "name")); }

bool F2MessageFolder::visible() const {
    const Json::Value& value = MSG::JsonRead::member(json_, "visible");
    return !(value.isBool() && !value.asBool());
}

std::int64_t F2MessageFolder::order() const { return MSG::JsonRead::int64(MSG::JsonRead::member(json_, "order")); }

// 1 makes a category; 0, true and the text "1" do not.
bool F2MessageFolder::category() const {
    const Json::Value& value = MSG::JsonRead::member(json_, "category");
    return !value.isBool() && value.isNumeric() && value.asDouble() != 0;
}

std::string F2MessageFolder::description() const {
    return "F2MessageFolder[folderId:" + folderId() + " name:" + name() + "]";
}

// Writes the JSON only; the address is not added, so the id has to be stored beside it
// (idForTarvoQ).
std::string F2MessageFolder::enrichmentForTarvoQ() const {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, json_);
}
