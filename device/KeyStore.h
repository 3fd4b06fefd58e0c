#pragma once

#include "protocol/PskKey.h"

#include <QString>

// The device's administrator credential: the salt, iteration count and derived key, never the
// password itself. Kept in a private file (mode 0600) beside the data file.
struct StoredKey {
    dialmap::link::KeyParameters parameters;
    QByteArray key;
};

bool LoadStoredKey(const QString& path, StoredKey* key, QString* error);
bool SaveStoredKey(const QString& path, const StoredKey& key, QString* error);
StoredKey MakeStoredKey(const QByteArray& password);
// First line of a password file, at most 15 bytes.
bool ReadPasswordFile(const QString& path, QByteArray* password, QString* error);
