#include "src/mail/MSGManager/cLegacyDraftImport.h"

#include <sqlcipher/sqlite3.h>

#include <set>
#include <vector>

#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Transaction.h"
#include "src/datacore/TarvoUtil/FileSystem.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cUnsentMessage.h"

namespace MSG {

namespace {

const char* const kMessageSql =
    "SELECT P.pendingId, P.timestamp, P.subject, P.forwardingFlags, P.pendingType, P.composeType, P.content, "
    "P.originalMessageId, P.delayedUntil, P.frequency, P.failReason FROM PendingMessage P WHERE P.mailbox = ? AND "
    "P.pendingType = ? ORDER BY P.timestamp DESC";
const char* const kRecipientSql =
    "SELECT userType, uuid, userNum, firmNum, email, displayName, phone, flags FROM PendingRecipient WHERE pendingId = ?";
const char* const kAttachmentSql = "SELECT type, data, displayName FROM PendingAttachment where pendingId = ?";

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

int columnInt(sqlite3_stmt* statement, int column) { return sqlite3_column_int(statement, column); }

void bindText(sqlite3* db, sqlite3_stmt* statement, int index, const std::string& text) {
    if (sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw KXException(sqlite3_errmsg(db));
}

// Steps once: true for a row, false when done; throws on failure.
bool step(sqlite3* db, sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw KXException(sqlite3_errmsg(db));
}

std::int32_t tokenFromText(const std::string& id) {
    std::size_t i = 0;
    while (i < id.size() && (id[i] == ' ' || id[i] == '\t')) ++i;
    bool negative = false;
    if (i < id.size() && (id[i] == '-' || id[i] == '+')) negative = id[i++] == '-';
    std::uint32_t value = 0;
    for (; i < id.size() && id[i] >= '0' && id[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(id[i] - '0');
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::shared_ptr<cUnsentMessage> readMessage(sqlite3* db, sqlite3_stmt* row) {
    const std::string pendingId = columnText(row, 0);
    auto message = std::make_shared<cUnsentMessage>(tokenFromText(pendingId), columnText(row, 6));
    cLockableGuard guard(*message);
    message->SetOriginalMsgID(MsgID(columnText(row, 7)));
    message->SetFrequency(cUnsentMessage::FrequencyFromNumber(columnInt(row, 9)));
    message->SetReleaseTimeStamp(sqlite3_column_int64(row, 8));
    message->SetForwardingMode(forwardingModeFromNumber(columnInt(row, 3)));
    message->SetTimeStamp(static_cast<std::uint32_t>(columnInt(row, 1)));
    message->SetSubject(columnText(row, 2));

    SqliteStatementHandler recipients(db, kRecipientSql);
    bindText(db, recipients, 1, pendingId);
    while (step(db, recipients)) {
        cPersonage p;
        const int userType = columnInt(recipients, 0);
        const auto uuid = static_cast<std::uint32_t>(sqlite3_column_int64(recipients, 1));
        switch (userType) {
            case 0:
                p.uuid = uuid;
                p.name = columnText(recipients, 5);
                p.email = columnText(recipients, 4);
                p.alias = columnText(recipients, 6);
                p.type = columnInt(recipients, 7);
                break;
            case 1:
                p.uuid = uuid;
                p.name = columnText(recipients, 5);
                break;
            case 2:
                p.uuid = uuid;
                p.name = columnText(recipients, 4);
                p.alias = columnText(recipients, 4);
                break;
            case 3:
                p.name = columnText(recipients, 5);
                p.email = columnText(recipients, 4);
                break;
            default:
                break;
        }
        message->AddRecipient(p);
    }

    SqliteStatementHandler attachments(db, kAttachmentSql);
    bindText(db, attachments, 1, pendingId);
    std::vector<cAttachment> list;
    while (step(db, attachments))
        list.push_back(cAttachment::fromLegacyRow(columnText(attachments, 0), columnText(attachments, 1),
                                                  columnText(attachments, 2)));
    message->SetAttachments(list);
    return message;
}

void store(const std::shared_ptr<Tarvo::Q::Core>& queue, const std::shared_ptr<cUnsentMessage>& message) {
    cLockableGuard guard(*message);
    Tarvo::Q::Transaction transaction(queue);
    transaction.addOrUpdate(message->GetTokenString(), cOutboxHandler::encodeStoredItem(*message));
    transaction.commit();
}

void selectAndStore(sqlite3* db, const std::shared_ptr<Tarvo::Q::Core>& queue, const std::string& mailbox,
                    int pendingType, bool fromDefault) {
    SqliteStatementHandler messages(db, kMessageSql);
    bindText(db, messages, 1, mailbox);
    sqlite3_bind_int(messages, 2, pendingType);
    while (step(db, messages)) {
        auto message = readMessage(db, messages);
        if (fromDefault) {
            cLockableGuard guard(*message);
            const std::string original = message->GetOriginalMsgID().str();
            if (!original.empty()) message->SetOriginalMsgID(MsgID(original.substr(1)));
            message->ResetToken();
        }
        store(queue, message);
    }
}

}  // namespace

void cLegacyDraftImport::Import(const std::shared_ptr<Tarvo::Q::Core>& unsent,
                                const std::shared_ptr<Tarvo::Q::Core>& drafts, UUID user) {
    ImportFile(Tarvo::Paths::legacyDatabasePath(DatabaseManager::MESSAGE_DB), unsent, drafts, user);
}

bool cLegacyDraftImport::ImportFile(const std::string& path, const std::shared_ptr<Tarvo::Q::Core>& unsent,
                                    const std::shared_ptr<Tarvo::Q::Core>& drafts, UUID user) {
    if (!Tarvo::FileSystem::exists(path) || !unsent || !drafts) return false;
    try {
        {
            const SqliteDatabase::Ptr database = SqliteDatabase::createBypassingDatabaseManager(path);
            sqlite3* db = *database;
            const std::string userText = user.toString();
            const struct {
                const std::shared_ptr<Tarvo::Q::Core>* queue;
                int folderType;
                int pendingType;
                std::string mailbox;
            } imports[] = {{&drafts, 6, 0, userText}, {&drafts, 5, 1, userText}, {&drafts, 6, 0, "Drafts"},
                           {&unsent, 5, 1, "Unsent"}};
            // Each "DEFAULT" row is taken once, by the first import that selects it: taking it again
            // would store the same message twice under two tokens.
            std::set<int> defaultTaken;
            for (const auto& one : imports) {
                selectAndStore(db, *one.queue, one.mailbox, one.folderType, false);
                if (defaultTaken.insert(one.pendingType).second)
                    selectAndStore(db, *one.queue, "DEFAULT", one.pendingType, true);
            }
            for (const char* sql : {"DELETE FROM PendingMessage WHERE 1", "DELETE FROM PendingRecipient WHERE 1",
                                    "DELETE FROM PendingAttachment WHERE 1"}) {
                SqliteStatementHandler statement(db, sql);
                while (step(db, statement)) {
                }
            }
        }
        Tarvo::FileSystem::unlink(path);
        return true;
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Warning: Failed to upgrade old drafts %s", e.what());
        return false;
    }
}

}  // namespace MSG
