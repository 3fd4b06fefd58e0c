#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the user names a directory by, and the parts of the query they choose.
namespace dialmap {

// "ldap://HOST[:PORT]/BASE" or "ldaps://HOST[:PORT]/BASE" (the base DN percent-encoded as
// URLs write it, or plain).
struct DirectoryAddress {
    bool ldaps = false;
    QString host;
    int port = 0; // 0: the scheme's port (389 or 636)
    QString base; // the search base DN; may be empty

    // "ldap://host:port" for the client library, without the base.
    QString ServerUrl() const;
    // The form the user writes and the settings keep: "ldap://host[:port]/base".
    QString Text() const;
};

// Parses TEXT; nullopt for another scheme, no host, a port outside 1..65535, or anything after
// the base (attributes, scope or filter belong to the options).
std::optional<DirectoryAddress> ParseDirectoryAddress(const QString& text);

inline const QString kDefaultDirectoryFilter = QStringLiteral("(facsimileTelephoneNumber=*)");

// Which attributes give the name and the fax number: the first name attribute an entry has is
// its name; every value of the fax attribute is a fax number.
struct DirectoryMap {
    QStringList nameAttributes{QStringLiteral("displayName"), QStringLiteral("cn")};
    QString faxAttribute = QStringLiteral("facsimileTelephoneNumber");
};

// "name=displayName/cn,fax=facsimileTelephoneNumber" (either part may be left out): the map over
// the defaults; nullopt with ERROR when a part is not FIELD=ATTRIBUTE or an attribute name is
// not one (letters, digits and hyphens, starting with a letter, or a dotted OID).
std::optional<DirectoryMap> ParseDirectoryMap(const QString& text, QString& error);

} // namespace dialmap
