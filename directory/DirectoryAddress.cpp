/*
 * Turns the text a user gives for a directory server into structured values and back.
 * ParseDirectoryAddress splits an LDAP URL into scheme, host, port and search base, and ServerUrl
 * and Text put the pieces together again. ParseDirectoryMap starts from the default attribute map
 * and hands its parts to SetDirectoryMapField, which checks attribute names before it changes the
 * map. Bad input is reported by nullopt or false.
 */
#include "directory/DirectoryAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace dialmap {

QString DirectoryAddress::ServerUrl() const {
    const QString hostPart = host.contains(':') ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    QString url = QLatin1String(ldaps ? "ldaps://" : "ldap://") + hostPart;
    if (port)
        url += QLatin1Char(':') + QString::number(port);
    return url;
}

QString DirectoryAddress::Text() const {
    return ServerUrl() + QLatin1Char('/') + base;
}

std::optional<DirectoryAddress> ParseDirectoryAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    DirectoryAddress address;
    QString rest;
    if (trimmed.startsWith(QLatin1String("ldaps://"), Qt::CaseInsensitive)) {
        address.ldaps = true;
        rest = trimmed.mid(8);
    } else if (trimmed.startsWith(QLatin1String("ldap://"), Qt::CaseInsensitive)) {
        rest = trimmed.mid(7);
    } else {
        return std::nullopt;
    }
    const qsizetype slash = rest.indexOf('/');
    QString hostPort = slash < 0 ? rest : rest.left(slash);
    const QString base = slash < 0 ? QString() : rest.mid(slash + 1);
    // Checked before decoding, so a base may still hold a question mark written as %3F.
    if (base.contains('?'))
        return std::nullopt;
    address.base = QUrl::fromPercentEncoding(base.toUtf8());
    if (hostPort.startsWith('[')) {
        const qsizetype close = hostPort.indexOf(']');
        if (close < 0)
            return std::nullopt;
        address.host = hostPort.mid(1, close - 1);
        hostPort = hostPort.mid(close + 1);
        if (!hostPort.isEmpty() && !hostPort.startsWith(':'))
            return std::nullopt;
    } else {
        const qsizetype colon = hostPort.indexOf(':');
        address.host = colon < 0 ? hostPort : hostPort.left(colon);
        hostPort = colon < 0 ? QString() : hostPort.mid(colon);
    }
    if (address.host.isEmpty() ||
        address.host.contains(QRegularExpression(QStringLiteral("[\\s/@?#]"))))
        return std::nullopt;
    // What is left starts with the colon, so a bare "host:" fails toInt and is refused. Port 0 is
    // refused too, since 0 in the field stands for no port given.
    if (!hostPort.isEmpty()) {
        bool ok = false;
        const int port = hostPort.mid(1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return std::nullopt;
        address.port = port;
    }
    return address;
}

namespace {

bool IsAttributeName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[A-Za-z][A-Za-z0-9-]*|[0-9]+(?:\\.[0-9]+)+)(?:;[A-Za-z0-9-]+)*$"));
    return pattern.match(name).hasMatch();
}

std::optional<DirectoryMapField> MapFieldNamed(const QString& key) {
    if (key == QLatin1String("name"))
        return DirectoryMapField::Name;
    if (key == QLatin1String("fax"))
        return DirectoryMapField::Fax;
    if (key == QLatin1String("reading"))
        return DirectoryMapField::Reading;
    return std::nullopt;
}

} // namespace

bool SetDirectoryMapField(DirectoryMap& map, DirectoryMapField field, const QString& attributes) {
    // Names gather in a local list and reach MAP after the last check, which keeps it unchanged on
    // a refusal. Doubled slashes are skipped: "displayName//cn" gives two names.
    QStringList names;
    for (const QString& attribute : attributes.split('/', Qt::SkipEmptyParts)) {
        names << attribute.trimmed();
        if (!IsAttributeName(names.back()))
            return false;
    }
    if (names.isEmpty())
        return false;
    switch (field) {
    case DirectoryMapField::Name:
        map.nameAttributes = names;
        return true;
    case DirectoryMapField::Fax:
        if (names.size() != 1)
            return false;
        map.faxAttribute = names.front();
        return true;
    case DirectoryMapField::Reading:
        map.readingAttributes = names;
        return true;
    }
    return false;
}

std::optional<DirectoryMap> ParseDirectoryMap(const QString& text, QString& error) {
    DirectoryMap map;
    // Empty text gives the defaults. A field named twice keeps the later list, because a part
    // replaces the field instead of adding to it.
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf('=');
        const auto field = eq < 0 ? std::nullopt : MapFieldNamed(part.left(eq).trimmed());
        if (!field || !SetDirectoryMapField(map, *field, part.mid(eq + 1))) {
            error = QStringLiteral("--map: '%1' is not name=ATTRIBUTE[/ATTRIBUTE...], "
                                   "fax=ATTRIBUTE or reading=ATTRIBUTE[/ATTRIBUTE...]")
                        .arg(part);
            return std::nullopt;
        }
    }
    return map;
}

} // namespace dialmap
