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

// Which attributes give the name, the fax number and the reading of the name: the first name
// attribute an entry has is its name; every value of the fax attribute is a fax number; the
// first reading attribute it has is the reading (kana) that gives the tag in the Japanese
// interface.
struct DirectoryMap {
    QStringList nameAttributes{QStringLiteral("displayName"), QStringLiteral("cn")};
    QString faxAttribute = QStringLiteral("facsimileTelephoneNumber");
    QStringList readingAttributes{QStringLiteral("displayName;lang-ja;phonetic")};
};

enum class DirectoryMapField { Name, Fax, Reading };

// Sets FIELD of MAP to ATTRIBUTES ("displayName/cn"; one attribute for the fax number); false,
// with MAP as it was, when they are not attribute names (see ParseDirectoryMap).
bool SetDirectoryMapField(DirectoryMap& map, DirectoryMapField field, const QString& attributes);

// "name=displayName/cn,fax=facsimileTelephoneNumber,reading=displayName;lang-ja;phonetic" (any
// part may be left out): the map over the defaults; nullopt with ERROR when a part is not
// FIELD=ATTRIBUTE or an attribute is not one (a name of letters, digits and hyphens starting
// with a letter, or a dotted OID, each with options such as ";lang-ja").
std::optional<DirectoryMap> ParseDirectoryMap(const QString& text, QString& error);

} // namespace dialmap
