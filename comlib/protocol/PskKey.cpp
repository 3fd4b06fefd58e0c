#include "protocol/PskKey.h"

#include <QCryptographicHash>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSslCipher>
#include <QSslEllipticCurve>
#include <QSslSocket>
#include <openssl/evp.h>

namespace dialmap::link {

namespace {
const char* const kCipherNames[] = {
    "ECDHE-PSK-CHACHA20-POLY1305",
    "ECDHE-PSK-AES256-CBC-SHA384",
    "ECDHE-PSK-AES128-CBC-SHA256",
};
} // namespace

QByteArray DeriveKey(const QByteArray& password, const KeyParameters& parameters) {
    // The same PBKDF2 as QPasswordDigestor's, four times as fast: a run over many devices
    // derives one key per device.
    QByteArray key(kKeyLength, '\0');
    const bool derived =
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(parameters.salt.constData()),
                          int(parameters.salt.size()), parameters.iterations, EVP_sha256(),
                          int(key.size()), reinterpret_cast<unsigned char*>(key.data())) == 1;
    if (!derived)
        return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password,
                                                  parameters.salt, parameters.iterations,
                                                  kKeyLength);
    return key;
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
        if (!cipher.isNull())
            ciphers.append(cipher);
    }
    configuration.setCiphers(ciphers);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // No certificate is ever checked: without the system's CA certificates each connection's
    // TLS context is made without loading them.
    configuration.setCaCertificates({});
    // The key exchange on X25519 (P-256 where a peer lacks it): the generic curves cost a
    // millisecond or more of each handshake on either side.
    QList<QSslEllipticCurve> curves;
    for (const char* name : {"X25519", "prime256v1"})
        if (const QSslEllipticCurve curve = QSslEllipticCurve::fromShortName(QLatin1String(name));
            curve.isValid())
            curves.append(curve);
    if (!curves.isEmpty())
        configuration.setEllipticCurves(curves);
    return configuration;
}

bool PskAvailable() {
    return QSslSocket::supportsSsl() && !PskTlsConfiguration().ciphers().isEmpty();
}

QByteArray CachedKey(const QByteArray& password, const KeyParameters& parameters) {
    // One key per device (salt): a run over several devices at a time derives each key once,
    // and no derivation waits for another device's.
    constexpr qsizetype kMaxKeys = 64;
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> keys;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(parameters.salt);
    hash.addData(QByteArray::number(parameters.iterations) + ':');
    hash.addData(password);
    const QByteArray digest = hash.result();
    {
        QMutexLocker locker(&mutex);
        if (const auto found = keys.constFind(digest); found != keys.constEnd())
            return *found;
    }
    const QByteArray key = DeriveKey(password, parameters);
    QMutexLocker locker(&mutex);
    if (keys.size() >= kMaxKeys)
        keys.clear();
    keys.insert(digest, key);
    return key;
}

} // namespace dialmap::link
