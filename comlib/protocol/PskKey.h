#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <optional>

// Authentication of the link: TLS 1.2 with a pre-shared key derived from the administrator
// password (PBKDF2-HMAC-SHA256 over the device's salt). The device sends its salt and
// iteration count as the PSK identity hint; both ends derive the same key, and a wrong
// password fails the handshake, so neither the password nor the data crosses the network
// in clear.
namespace dialmap::link {

constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
constexpr int kDefaultIterations = 20000;
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 1000000; // bounds the work a hostile hint can demand

struct KeyParameters {
    QByteArray salt;
    int iterations = kDefaultIterations;
};

QByteArray DeriveKey(const QByteArray& password, const KeyParameters& parameters);
KeyParameters NewKeyParameters(); // fresh random salt

// The identity hint is "dmlk1:<iterations>:<salt in hex>".
QByteArray EncodeHint(const KeyParameters& parameters);
std::optional<KeyParameters> DecodeHint(const QByteArray& hint);

// TLS 1.2, ECDHE-PSK cipher suites only, no certificates (the key authenticates both ends).
QSslConfiguration PskTlsConfiguration();
// Whether the TLS back end offers the suites above.
bool PskAvailable();

// Key derivation is slow on purpose; derived keys are kept for the process (up to 64, one per
// device, found by a digest of password and parameters, so the password itself is not kept).
QByteArray CachedKey(const QByteArray& password, const KeyParameters& parameters);

} // namespace dialmap::link
