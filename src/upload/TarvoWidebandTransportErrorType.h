#pragma once

// The unsigned error kind of a request's error callback. Any other value is a gateway error code
// of the certificate request, passed on unchanged.
enum TarvoWidebandTransportErrorType : unsigned {
    TarvoWidebandTransportErrorUploadFailed = 2,
    TarvoWidebandTransportErrorCertificateUnavailable = 4,
    TarvoWidebandTransportErrorNoResponse = 5,
    TarvoWidebandTransportErrorHTTPStatus = 6,
    TarvoWidebandTransportErrorLocked = 7,
    TarvoWidebandTransportErrorNoGatewayTransport = 8,
    TarvoWidebandTransportErrorGatewayNotReady = 9,
    TarvoWidebandTransportErrorRetriesExhausted = 10,
    // The body could not be signed (key generation, chain verification or CMS failed): nothing is
    // sent unsigned.
    TarvoWidebandTransportErrorSigningFailed = 11,
};
