/*
 * Keeps the link key, with the salt and iteration count it was derived from, in a JSON file, and
 * makes such a key from an administrator password. ReadPasswordFile supplies a password fit for
 * MakeStoredKey, whose result SaveStoredKey writes in the form LoadStoredKey reads back. The
 * password itself is never written.
 */
#include "KeyStore.h"

#include "core/platform/CheckedFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace dialmap::link;

bool LoadStoredKey(const QString& path, StoredKey* key, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Broken JSON gives an empty object, whose missing fields read as 0 iterations and empty
    // arrays, so the check below refuses it too.
    const QJsonObject object = QJsonDocument::fromJson(file.read(4096)).object();
    key->parameters.iterations = object.value(QStringLiteral("iterations")).toInt();
    key->parameters.salt =
        QByteArray::fromHex(object.value(QStringLiteral("salt")).toString().toLatin1());
    key->key = QByteArray::fromHex(object.value(QStringLiteral("key")).toString().toLatin1());
    // Sizes are in decoded bytes: 32 hex digits make the 16-byte salt. *key is already overwritten
    // here, so its content must not be used after a false return.
    if (key->parameters.salt.size() != kSaltLength || key->key.size() != kKeyLength ||
        key->parameters.iterations < kMinIterations ||
        key->parameters.iterations > kMaxIterations) {
        *error = QStringLiteral("%1 is not a valid key file").arg(path);
        return false;
    }
    return true;
}

bool SaveStoredKey(const QString& path, const StoredKey& key, QString* error) {
    QJsonObject object;
    object.insert(QStringLiteral("iterations"), key.parameters.iterations);
    object.insert(QStringLiteral("salt"), QString::fromLatin1(key.parameters.salt.toHex()));
    object.insert(QStringLiteral("key"), QString::fromLatin1(key.key.toHex()));
    // The key alone is enough to log in, hence the private file mode.
    const auto written = dialmap::WriteFileChecked(path, QJsonDocument(object).toJson(),
                                                   {dialmap::kPrivateFileMode, false});
    if (!written)
        *error = written.message;
    return written.ok;
}

StoredKey MakeStoredKey(const QByteArray& password) {
    StoredKey stored;
    // Fresh salt on each call: the same password gives another key, so key and parameters must
    // stay together.
    stored.parameters = NewKeyParameters();
    stored.key = DeriveKey(password, stored.parameters);
    return stored;
}

bool ReadPasswordFile(const QString& path, QByteArray* password, QString* error) {
    if (dialmap::OpenToOtherUsers(path)) {
        *error =
            QStringLiteral("%1 may be read by other users; allow its owner only (chmod 600 %1)")
                .arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Only the first line counts; "secret\r\n" is cut from 8 bytes to 6. The read limit lies well
    // above 15, so an overlong password is refused, not shortened.
    QByteArray line = file.readLine(256);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty() || line.size() > 15) {
        *error = QStringLiteral("the administrator password must have 1 to 15 characters");
        return false;
    }
    *password = line;
    return true;
}
