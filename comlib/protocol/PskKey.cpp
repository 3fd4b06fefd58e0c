/*
 * Turns the administrator password into the TLS pre-shared key and sets up the TLS side that uses
 * it. One side makes key parameters and publishes them with EncodeHint; the other reads them with
 * DecodeHint and reaches the same key from the same password. Both need the same parameters, or
 * the handshake fails.
 */
#include "protocol/PskKey.h"

#include <QCryptographicHash>
#include <QList>
#include <QMutex>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSslCipher>
#include <QSslSocket>

namespace dialmap::link {

namespace {
const char* const kCipherNames[] = {
    "ECDHE-PSK-CHACHA20-POLY1305",
    "ECDHE-PSK-AES256-CBC-SHA384",
    "ECDHE-PSK-AES128-CBC-SHA256",
};
} // namespace

QByteArray DeriveKey(const QByteArray& password, const KeyParameters& parameters) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, parameters.salt,
                                              parameters.iterations, kKeyLength);
}

// Fills only the salt, from the system's random generator.
KeyParameters NewKeyParameters() {
    KeyParameters parameters;
    parameters.salt.resize(kSaltLength);
    QRandomGenerator::system()->generate(parameters.salt.begin(), parameters.salt.end());
    return parameters;
}

QByteArray EncodeHint(const KeyParameters& parameters) {
    return "dmlk1:" + QByteArray::number(parameters.iterations) + ':' + parameters.salt.toHex();
}

// Accepts exactly what EncodeHint writes. The iteration count comes from the peer, so its upper
// bound also limits how long DeriveKey can be made to work.
std::optional<KeyParameters> DecodeHint(const QByteArray& hint) {
    const QList<QByteArray> parts = hint.split(':');
    if (parts.size() != 3 || parts[0] != "dmlk1" || parts[2].size() != 2 * kSaltLength)
        return std::nullopt;
    bool ok = false;
    KeyParameters parameters;
    parameters.iterations = parts[1].toInt(&ok);
    if (!ok || parameters.iterations < kMinIterations || parameters.iterations > kMaxIterations)
        return std::nullopt;
    // fromHex skips characters that are not hex digits, which would give a shorter salt instead of
    // an error.
    for (char c : parts[2])
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    parameters.salt = QByteArray::fromHex(parts[2]);
    return parameters;
}

QSslConfiguration PskTlsConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2);
    QList<QSslCipher> ciphers;
    for (const char* name : kCipherNames) {
        QSslCipher cipher(QString::fromLatin1(name), QSsl::TlsV1_2);
        // A name the TLS library does not know gives a null cipher and is left out. The list may
        // end up empty, which is what PskAvailable tests for.
        if (!cipher.isNull())
            ciphers.append(cipher);
    }
    configuration.setCiphers(ciphers);
    // These cipher suites use no certificate, so there is none to verify; the shared key
    // authenticates the peer.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

bool PskAvailable() {
    return QSslSocket::supportsSsl() && !PskTlsConfiguration().ciphers().isEmpty();
}

// Remembers the last derived key, because the derivation is slow on purpose. There is one entry:
// alternating between two salts derives again each time.
QByteArray CachedKey(const QByteArray& password, const KeyParameters& parameters) {
    static QMutex mutex;
    static QByteArray lookup;
    static QByteArray key;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(parameters.salt);
    // The colon ends the number: 1000 with password "0x" and 10000 with "x" would otherwise hash
    // the same text.
    hash.addData(QByteArray::number(parameters.iterations) + ':');
    hash.addData(password);
    const QByteArray digest = hash.result();
    // Held during the derivation too, so a second thread asking for the same key waits for it
    // instead of deriving it again.
    QMutexLocker locker(&mutex);
    if (digest != lookup) {
        key = DeriveKey(password, parameters);
        lookup = digest;
    }
    return key;
}

} // namespace dialmap::link
