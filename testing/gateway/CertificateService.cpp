/*
 * Issues certificates for test sessions: it reads a PEM signing request out of JSON, checks it
 * against the session and answers with a new leaf followed by the CA certificate.
 * CertificateService is a thin handle; the handler works on the Impl they share, so setters and
 * counters act on the state that answer() reads. Each request copies that state under stateMutex
 * and then works without the lock. Faults that replace the whole reply act before the request is
 * read, while those that alter the leaf need a request that passes the checks.
 */
#include "testing/gateway/CertificateService.h"

#include <json/json.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// Formats the code and reason as one text, for example "403|missing extension", and does not count
// it; Impl::refuse() adds the counting.
Reply certificateServiceRefusal(int code, const std::string& reason) {
    Reply reply = Reply::ofText(std::to_string(code) + "|" + reason);
    reply.requestType = 158;
    return reply;
}

// Returns the bytes of the first entry of that kind, without converting the string type. A missing
// entry gives an empty string, which cannot equal the non-empty texts answer() compares it with.
std::string certificateServiceEntry(X509_NAME* name, int nid) {
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0) return {};
    const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)), static_cast<std::size_t>(ASN1_STRING_length(data)));
}

// The value of the first extension of `oid`, or nullopt.
std::optional<std::string> certificateServiceExtension(STACK_OF(X509_EXTENSION) * extensions, const std::string& oid) {
    // The 1 accepts dotted numeric identifiers only, not names. An unparsable one leaves `wanted`
    // null, so the loop is skipped and the result is nullopt.
    ASN1_OBJECT* wanted = OBJ_txt2obj(oid.c_str(), 1);
    std::optional<std::string> found;
    // A null stack counts as -1 elements, so a request without extensions also ends in nullopt.
    for (int i = 0; wanted && i < sk_X509_EXTENSION_num(extensions); ++i) {
        X509_EXTENSION* extension = sk_X509_EXTENSION_value(extensions, i);
        if (OBJ_cmp(X509_EXTENSION_get_object(extension), wanted) != 0) continue;
        const ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(extension);
        // This copies the raw content of the octet string and decodes no inner DER. The three
        // bytes "306" compare equal to "306", but the same text wrapped as a UTF8String would
        // carry two more bytes and not match. The copy also lets the caller free the stack
        // afterwards.
        found = std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)), static_cast<std::size_t>(ASN1_STRING_length(data)));
        break;
    }
    ASN1_OBJECT_free(wanted);
    return found;
}

}  // namespace

struct CertificateService::Impl {
    // Set in create() and only read afterwards, so it is not among the state stateMutex guards.
    std::shared_ptr<MicrosessionAuthority> authority;
    mutable std::mutex stateMutex;  // guards options, fault and the counters
    Options options;
    Fault fault = Fault::None;
    int requests = 0;
    int refused = 0;

    // Takes stateMutex, which is not recursive, so it must not be called with the lock held.
    Reply refuse(int code, const std::string& reason) {
        {
            std::lock_guard lock(stateMutex);
            ++refused;
        }
        return certificateServiceRefusal(code, reason);
    }

    Reply answer(const GatewayFrame& request, const SessionInfo& session) {
        Fault scripted;
        std::optional<std::int64_t> uuid;
        std::vector<std::string> allowedAppIds;
        {
            // One consistent copy of the settings: a setter called while this request is being
            // answered affects later requests only. The request is counted here, whatever its
            // outcome.
            std::lock_guard lock(stateMutex);
            ++requests;
            scripted = fault;
            if (const auto it = options.uuids.find(session.user); it != options.uuids.end()) uuid = it->second;
            allowedAppIds = options.allowedAppIds;
        }
        if (scripted == Fault::Garbage) return Reply::ofText("<certificates>");
        if (scripted == Fault::NoChain) return Reply::ofText(R"({"CertificateResponseMessageFullChain":{}})");
        if (scripted == Fault::EmptyArray)
            return Reply::ofText(R"({"CertificateResponseMessageFullChain":{"certificates":[]}})");
        // Bypasses refuse(), so a scripted error raises the request count but not the refused
        // count.
        if (scripted == Fault::Error) return certificateServiceRefusal(500, "scripted failure");

        const auto parsed = GatewayJson::parse(request.bodyText());
        // Anything missing or of the wrong type on the way down becomes a null value, and the
        // single isString() test below then refuses them all.
        const Json::Value message = parsed && parsed->isObject() ? (*parsed)["CertificateRequestMessageFullChain"] : Json::Value();
        const Json::Value contents = message.isObject() ? message["certificateRequestContents"] : Json::Value();
        if (!contents.isString()) return refuse(400, "unreadable certificate request");
        const std::string pem = contents.asString();
        // The BIO reads from `pem` without copying it, so `pem` has to outlive the BIO.
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        X509_REQ* csr = bio ? PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr) : nullptr;
        BIO_free(bio);
        // A failed parse leaves entries in the thread's OpenSSL error queue, where a later call on
        // this thread could take them for its own.
        ERR_clear_error();
        if (!csr) return refuse(400, "unreadable certificate request");
        // Frees the request on every return below. `key` and `subject` are borrowed from it and
        // must not be freed separately or used after it.
        std::unique_ptr<X509_REQ, decltype(&X509_REQ_free)> csrHolder(csr, X509_REQ_free);
        EVP_PKEY* key = X509_REQ_get0_pubkey(csr);
        // Verification returns 1 for a good signature, 0 for a bad one and a negative value on
        // error, hence the comparison with 1. It shows that the requester holds the private key.
        if (!key || X509_REQ_verify(csr, key) != 1) {
            ERR_clear_error();
            return refuse(403, "self-signature invalid");
        }
        if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA || EVP_PKEY_get_bits(key) < 2048)
            return refuse(403, "key must be RSA of 2048 bits or more");
        // The user was looked up in the snapshot above, but an unknown one is reported only after
        // the signature and key checks.
        if (!uuid) return refuse(403, "unknown session user");
        X509_NAME* subject = X509_REQ_get_subject_name(csr);
        const std::string uuidText = std::to_string(*uuid);
        // The common name must be the uuid in plain decimal: for uuid 1234 the text is "1234", and
        // "01234" would be refused.
        if (certificateServiceEntry(subject, NID_commonName) != uuidText ||
            certificateServiceEntry(subject, NID_organizationName) != "KestrolanLP" ||
            certificateServiceEntry(subject, NID_organizationalUnitName) != "Mobile")
            return refuse(403, "subject does not name the session");
        // Returns a new stack that belongs to the caller. All four values are copied out before it
        // is freed.
        STACK_OF(X509_EXTENSION)* extensions = X509_REQ_get_extensions(csr);
        const auto& oids = authority->oids();
        const auto name = certificateServiceExtension(extensions, oids.microsessionName);
        const auto device = certificateServiceExtension(extensions, oids.deviceId);
        const auto extUuid = certificateServiceExtension(extensions, oids.subscriberUuid);
        const auto appId = certificateServiceExtension(extensions, oids.applicationId);
        sk_X509_EXTENSION_pop_free(extensions, X509_EXTENSION_free);
        if (!name || !device || !extUuid || !appId) return refuse(403, "missing extension");
        if (*name != "MobileSubscriber::AppIdMicrosession" && *name != "MobileSubscriber::BigFileUploadMicrosession")
            return refuse(403, "unknown microsession");
        if (*device != session.deviceId) return refuse(403, "device does not match the session");
        if (*extUuid != uuidText) return refuse(403, "uuid does not match the session");
        // An exact text comparison: "306" is on the default list, "0306" is not.
        if (std::find(allowedAppIds.begin(), allowedAppIds.end(), *appId) == allowedAppIds.end())
            return refuse(403, "application id not allowed");

        // With a null `der`, i2d_PUBKEY allocates the buffer itself, so it has to be released with
        // OPENSSL_free. A negative length, its error result, is turned into 0.
        unsigned char* der = nullptr;
        const int derLength = i2d_PUBKEY(key, &der);
        const std::string keyDer(reinterpret_cast<const char*>(der), static_cast<std::size_t>(std::max(derLength, 0)));
        OPENSSL_free(der);
        MicrosessionAuthority::IssueOptions issueOptions;
        issueOptions.unknownAuthority = scripted == Fault::UnknownCa;
        issueOptions.anotherKey = scripted == Fault::AnotherKey;
        // The offsets are in seconds: 300 puts the start five minutes ahead, and -660 puts it
        // eleven minutes back, so that leaf has expired only if its lifetime is shorter than that.
        if (scripted == Fault::Expired) issueOptions.notBeforeOffset = -660;
        if (scripted == Fault::NotYetValid) issueOptions.notBeforeOffset = 300;
        // Tells the authority whom the leaf is for, using the values that have just been matched
        // with the session.
        MicrosessionAuthority::Issued record;
        record.user = session.user;
        record.uuid = *uuid;
        record.deviceId = *device;
        record.applicationId = *appId;
        record.microsessionName = *name;
        const std::string leaf = authority->issue(uuidText, keyDer,
                                                  {{oids.microsessionName, *name},
                                                   {oids.deviceId, *device},
                                                   {oids.subscriberUuid, *extUuid},
                                                   {oids.applicationId, *appId}},
                                                  record, issueOptions);
        Json::Value answer(Json::objectValue);
        Json::Value& certificates = answer["CertificateResponseMessageFullChain"]["certificates"];
        certificates = Json::Value(Json::arrayValue);
        Json::Value first(Json::objectValue);
        // The leaf comes first and its CA second.
        first["certificateContents"] = leaf;
        certificates.append(first);
        Json::Value second(Json::objectValue);
        second["certificateContents"] = authority->caCertificatePem();
        certificates.append(second);
        return Reply::ofText(GatewayJson::write(answer));
    }
};

CertificateService::CertificateService(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
CertificateService::~CertificateService() = default;

std::shared_ptr<CertificateService> CertificateService::create(std::shared_ptr<MicrosessionAuthority> authority,
                                                               Options options) {
    auto impl = std::make_shared<Impl>();
    impl->authority = std::move(authority);
    impl->options = std::move(options);
    return std::make_shared<CertificateService>(std::move(impl));
}

void CertificateService::install(TestGateway& gateway) {
    gateway.setServiceHandler(kApplicationId, impl_, [](Impl& impl, const GatewayFrame& request, const SessionInfo& session)
                                                         -> std::optional<Reply> { return impl.answer(request, session); });
}

// Adds the user or replaces the uuid already stored.
void CertificateService::setUserUuid(const std::string& user, std::int64_t uuid) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->options.uuids[user] = uuid;
}

void CertificateService::setFault(Fault fault) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->fault = fault;
}

int CertificateService::requestCount() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->requests;
}

// Counts the refusals made by the request checks; scripted faults are not included.
int CertificateService::refusedCount() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->refused;
}

}  // namespace testgateway
