#pragma once

#include "core/format/ContactImport.h"
#include "directory/DirectoryAddress.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// Reading fax addresses from a directory server (LDAP v3): connect, secure, bind, then a paged
// search, bounded in time and in entries.
namespace dialmap {

enum class DirectorySecurity {
    StartTls, // ldap:// upgraded with StartTLS before anything is sent (the default)
    Plain,    // ldap:// without TLS: anonymous reading only
};

struct DirectoryQuery {
    DirectoryAddress address;
    QString filter = kDefaultDirectoryFilter;
    DirectoryMap map;
    DirectorySecurity security = DirectorySecurity::StartTls; // ldaps:// is TLS from the start
    QString bindDn;                                           // empty: anonymous
    QByteArray password;                                      // for BINDDN
    QString caFile;                    // certificates trusted for the server; empty: the system's
    int timeLimitSeconds = 30;         // the whole reading, every page included
    size_t sizeLimit = kMaxImportRows; // entries read at most
    int pageSize = 500;
};

// What went wrong, one kind per line of explanation.
enum class DirectoryFailure {
    None,
    Unusable,             // the query cannot be sent (a password over plain LDAP, ...)
    Unreachable,          // no connection to the server
    StartTlsRefused,      // the server does not offer StartTLS
    CertificateUntrusted, // the server's certificate is not trusted (or not for this host)
    BindRefused,          // the bind DN or the password was refused
    FilterInvalid,        // the filter is not an LDAP filter
    NoSuchBase,           // the base DN is not in the directory
    TimeLimit,            // the directory did not answer within the time limit
    Refused,              // any other refusal of the server
};

struct DirectoryEntry {
    std::string dn;   // UTF-8
    std::string name; // UTF-8: the first name attribute the entry has
    // UTF-8: the first value of each name attribute the entry has, in the order of the map
    std::vector<std::string> names;
    std::vector<std::string> faxNumbers; // UTF-8, in the order the directory gives them
    std::string reading; // UTF-8: the first reading attribute the entry has; empty: none
};

struct DirectoryResult {
    DirectoryFailure failure = DirectoryFailure::None;
    QString detail; // the server's or the library's words, for the line that names the failure
    std::vector<DirectoryEntry> entries;
    bool truncated = false; // the size limit (ours or the server's) ended the reading
    bool paged = false;     // the server took the paged-results control
};

// What QUERY asks that no connection is opened for, whatever its password: a bind over plain
// LDAP (a password is never sent in the clear), a certificate file that is not there. A result
// without failure when there is none. The command line checks it before it asks the password.
DirectoryResult DirectoryQueryRefusal(const DirectoryQuery& query);

// Runs QUERY. Certificates are always verified (against CAFILE when given), and the host name
// must match the certificate.
DirectoryResult ReadDirectory(const DirectoryQuery& query);

// The connection, TLS and bind of QUERY and a search for one entry: what the Test button shows.
// ENTRIES of the result holds at most one entry.
DirectoryResult TestDirectory(const DirectoryQuery& query);

// One line in English for the command line: "server unreachable: ...".
QString DirectoryFailureText(const DirectoryResult& result, const DirectoryQuery& query);

// The rows of the entries: one per fax number, the entry's DN as the origin; an entry without a
// fax number is listed as such. The line of a row is the entry's position (1-based). The name
// is the first of the entry's names that the interface code page holds (a Japanese display
// name gives way to the common name in an English interface), else the first.
ContactRows DirectoryRows(const DirectoryResult& result, const ImportRules& rules);

} // namespace dialmap
