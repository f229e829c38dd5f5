#include "platform/security/FileKeychain.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

#include "platform/security/Cipher.h"
#include "platform/security/CryptoError.h"
#include "platform/security/Random.h"

namespace platform::security {

namespace {

namespace fs = std::filesystem;

// The item file: a 5-byte header (magic and format version), then nonce || ciphertext || tag
// of the serialized items. The header is authenticated with the contents.
constexpr std::uint8_t kKeychainFileHeader[] = {'K', 'X', 'K', 'C', 1};
constexpr std::size_t kKeychainKeySize = 32;

[[noreturn]] void keychainThrowErrno(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Creates the missing folders of `folder` with mode 0700; folders already there are left as
// they are.
void keychainCreatePrivateFolders(const fs::path& folder) {
    if (folder.empty()) return;
    fs::path current;
    for (const auto& part : folder) {
        current /= part;
        std::error_code ec;
        if (part.empty() || fs::is_directory(current, ec)) continue;
        if (::mkdir(current.c_str(), 0700) == 0) {
            ::chmod(current.c_str(), 0700);  // whatever the umask says
        } else if (errno != EEXIST) {
            keychainThrowErrno("cannot create folder", current);
        }
    }
}

// Replaces `path` by `bytes` so that a crash leaves either the old or the new content: a private
// temporary file beside it, synced, renamed over it, and the folder synced.
void keychainWriteAtomically(const fs::path& path, ByteView bytes) {
    keychainCreatePrivateFolders(path.parent_path());
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());  // created with mode 0600
    if (fd < 0) keychainThrowErrno("cannot create", temporary);
    auto fail = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        keychainThrowErrno(what, path);
    };
    if (::fchmod(fd, 0600) != 0) fail("cannot set the mode of");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail("cannot sync");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        keychainThrowErrno("cannot close", path);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        keychainThrowErrno("cannot replace", path);
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// The whole file, or nullopt when it does not exist. Tightens a looser mode to 0600 on the way.
std::optional<Data> keychainReadFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        keychainThrowErrno("cannot open", path);
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(fd, 0600);
    Data bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            OPENSSL_cleanse(buffer, sizeof buffer);
            errno = error;
            keychainThrowErrno("cannot read", path);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    OPENSSL_cleanse(buffer, sizeof buffer);
    ::close(fd);
    return bytes;
}

ByteView keychainHeader() { return ByteView(kKeychainFileHeader, sizeof kKeychainFileHeader); }

// Clears a buffer that held secrets before it is released.
struct KeychainWipe {
    Data& bytes;
    ~KeychainWipe() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}  // namespace

FileKeychain::FileKeychain(std::filesystem::path itemsPath, Data key)
    : itemsPath_(std::move(itemsPath)), key_(std::move(key)) {}

FileKeychain::~FileKeychain() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::shared_ptr<FileKeychain> FileKeychain::open(const std::filesystem::path& itemsPath,
                                                 const std::filesystem::path& keyPath) {
    bool keyLost = false;
    std::optional<Data> key = keychainReadFile(keyPath);
    if (!key || key->size() != kKeychainKeySize) {
        if (key) OPENSSL_cleanse(key->data(), key->size());
        keyLost = true;
        key = randomBytes(kKeychainKeySize);
        keychainWriteAtomically(keyPath, *key);
    }
    auto keychain = std::make_shared<FileKeychain>(itemsPath, std::move(*key));

    std::optional<Data> file;
    try {
        file = keychainReadFile(itemsPath);
    } catch (const std::system_error&) {
        keychain->openState_ = OpenState::Unreadable;
        return keychain;
    }
    if (!file) {
        keychain->openState_ = OpenState::New;
        return keychain;
    }
    if (keyLost) {
        keychain->openState_ = OpenState::KeyMissing;
        return keychain;
    }
    const ByteView header = keychainHeader();
    const ByteView content(*file);
    if (content.size() < header.size() || !std::equal(header.begin(), header.end(), content.begin())) {
        keychain->openState_ = OpenState::Unreadable;
        return keychain;
    }
    try {
        Data plain = aesGcmOpen(keychain->key_, content.subspan(header.size()), header);
        KeychainWipe wipe{plain};
        auto items = KeychainItemSet::deserialize(plain);
        if (!items) {
            keychain->openState_ = OpenState::Unreadable;
            return keychain;
        }
        keychain->items_ = std::move(*items);
        keychain->openState_ = OpenState::Loaded;
    } catch (const CryptoError&) {
        keychain->openState_ = OpenState::Unreadable;
    }
    return keychain;
}

bool FileKeychain::writeLocked(const KeychainItemSet& items) {
    try {
        Data plain = items.serialize();
        KeychainWipe wipe{plain};
        const Data sealed = aesGcmSeal(key_, plain, keychainHeader());
        Data file(kKeychainFileHeader, kKeychainFileHeader + sizeof kKeychainFileHeader);
        file.insert(file.end(), sealed.begin(), sealed.end());
        keychainWriteAtomically(itemsPath_, file);
    } catch (const std::exception&) {
        return false;  // the file keeps its previous content
    }
    return true;
}

KeychainStatus FileKeychain::commitLocked(KeychainItemSet next) {
    if (changeDepth_ > 0) {
        items_ = std::move(next);
        changedInSet_ = true;
        return KeychainStatus::Success;
    }
    // On failure the items in memory stay as the file has them.
    if (!writeLocked(next)) return KeychainStatus::Failure;
    items_ = std::move(next);
    return KeychainStatus::Success;
}

void FileKeychain::beginChanges() {
    itemsMutex_.lock();  // until the matching endChanges
    if (changeDepth_++ == 0) {
        itemsBeforeSet_ = items_;
        changedInSet_ = false;
    }
}

KeychainStatus FileKeychain::endChanges() {
    KeychainStatus status = KeychainStatus::Success;
    if (changeDepth_ > 0 && --changeDepth_ == 0) {
        if (changedInSet_ && !writeLocked(items_)) {
            items_ = std::move(itemsBeforeSet_);
            status = KeychainStatus::Failure;
        }
        itemsBeforeSet_ = KeychainItemSet();
        changedInSet_ = false;
    }
    itemsMutex_.unlock();
    return status;
}

KeychainStatus FileKeychain::add(const KeychainItem& item) {
    std::lock_guard lock(itemsMutex_);
    KeychainItemSet next = items_;
    const KeychainStatus status = next.add(item);
    return status == KeychainStatus::Success ? commitLocked(std::move(next)) : status;
}

KeychainStatus FileKeychain::update(const KeychainQuery& query, const KeychainUpdate& changes) {
    std::lock_guard lock(itemsMutex_);
    KeychainItemSet next = items_;
    const KeychainStatus status = next.update(query, changes);
    return status == KeychainStatus::Success ? commitLocked(std::move(next)) : status;
}

std::vector<KeychainItem> FileKeychain::search(const KeychainQuery& query) const {
    std::lock_guard lock(itemsMutex_);
    return items_.search(query);
}

KeychainStatus FileKeychain::removeAllItems() {
    std::lock_guard lock(itemsMutex_);
    return commitLocked(KeychainItemSet{});
}

KeychainStatus FileKeychain::removeMatching(const KeychainQuery& query) {
    std::lock_guard lock(itemsMutex_);
    KeychainItemSet next = items_;
    const KeychainStatus status = next.remove(query);
    return status == KeychainStatus::Success ? commitLocked(std::move(next)) : status;
}

}  // namespace platform::security
