/*
 * Reads entries with fax numbers from an LDAP server and turns them into contact rows.
 * ReadDirectory and TestDirectory both go through Search, which opens a connection of its own with
 * Open (checks, TLS, bind), then collects entries page by page until the server, the size limit or
 * the time limit ends it. A failure at one of these steps comes back as a DirectoryResult with a
 * kind and the library's words, which DirectoryFailureText makes into one line. DirectoryRows
 * works on a finished result and needs no connection. The calls block until the reading ends.
 */
#include "directory/DirectorySource.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpSocket>

#include <ldap.h>
#include <signal.h>

#include <algorithm>
#include <memory>

namespace dialmap {

namespace {

// How long a connection may take to be made, within the time limit of the whole reading.
constexpr int kConnectSeconds = 10;
// How long the probe that tells a failed TLS handshake from a refused connection may take.
constexpr int kProbeSeconds = 3;
// Pages a reading asks for at most; with the size limit this bounds a server that keeps
// answering with a cookie.
constexpr int kMaxPages = 10000;

const char* const kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

// A server that closes the connection makes the client library's next write raise SIGPIPE,
// which would end the program. The signal is held back on this thread while the directory is
// read, and one that came meanwhile is taken before it is let through again.
class PipeSignalHold {
public:
    // The pending state is noted before the signal is blocked, so a SIGPIPE that was already
    // waiting for the program is told apart from one raised during the reading.
    PipeSignalHold() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_saved);
    }
    // The new signal must be consumed while it is still blocked; restoring the mask first would
    // deliver it and end the program. The zero timeout makes sigtimedwait a poll, so the
    // destructor does not wait.
    ~PipeSignalHold() {
        sigset_t pending;
        sigpending(&pending);
        if (!m_wasPending && sigismember(&pending, SIGPIPE) == 1) {
            const timespec none{0, 0};
            sigtimedwait(&m_pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    }
    PipeSignalHold(const PipeSignalHold&) = delete;
    PipeSignalHold& operator=(const PipeSignalHold&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_saved;
    bool m_wasPending = false;
};

// Unbinding closes the connection and frees the handle, so LD must not be used after its
// Connection is gone. unique_ptr does not call this for a null handle.
struct LdapCloser {
    void operator()(LDAP* ld) const { ldap_unbind_ext_s(ld, nullptr, nullptr); }
};
using Connection = std::unique_ptr<LDAP, LdapCloser>;

struct MessageFree {
    void operator()(LDAPMessage* message) const { ldap_msgfree(message); }
};
using Message = std::unique_ptr<LDAPMessage, MessageFree>;

// Frees the null-terminated array together with its controls, so a control found in the array is
// valid just as long as the owner.
struct ControlsFree {
    void operator()(LDAPControl** controls) const { ldap_controls_free(controls); }
};

// The library hands out its own allocated copy of the message, which has to be given back with
// ldap_memfree. TEXT stays null when there is no message.
QString Diagnostic(LDAP* ld) {
    char* text = nullptr;
    ldap_get_option(ld, LDAP_OPT_DIAGNOSTIC_MESSAGE, &text);
    QString diagnostic = text ? QString::fromUtf8(text) : QString();
    ldap_memfree(text);
    return diagnostic;
}

// Joins the library's text for CODE with the server's or TLS layer's detail, for example "Invalid
// credentials (account locked)". LD may be null, as when no handle could be made; then the general
// text stands alone.
QString Words(LDAP* ld, int code) {
    const QString words = QString::fromUtf8(ldap_err2string(code));
    QString diagnostic = ld ? Diagnostic(ld).trimmed() : QString();
    // The TLS layer's "(unknown error code)" says nothing.
    if (diagnostic.isEmpty() || diagnostic == words ||
        diagnostic == QLatin1String("(unknown error code)"))
        return words;
    if (!diagnostic.startsWith('('))
        diagnostic = QLatin1Char('(') + diagnostic + QLatin1Char(')');
    return words + QLatin1Char(' ') + diagnostic;
}

// A guess from the wording, used because the result code is the same for a failed handshake and a
// lost connection.
bool LooksLikeTls(const QString& words) {
    return words.contains(QLatin1String("TLS"), Qt::CaseInsensitive) ||
           words.contains(QLatin1String("certificate"), Qt::CaseInsensitive);
}

// The result carries no entries, so a reading that fails on a later page gives up those of the
// pages before.
DirectoryResult Failed(DirectoryFailure failure, QString detail) {
    DirectoryResult result;
    result.failure = failure;
    result.detail = std::move(detail);
    return result;
}

// Whether the server takes a TCP connection: an LDAPS connection that failed although it does
// failed in its TLS handshake (the client library says the same for both).
bool TakesConnections(const DirectoryAddress& address, int seconds) {
    QTcpSocket socket;
    socket.connectToHost(address.host, quint16(address.port ? address.port : 636));
    const bool connected = socket.waitForConnected(seconds * 1000);
    socket.abort();
    return connected;
}

// What a code of the connection, TLS or bind step means. During StartTLS the connection is
// already made, so a connection error there is the TLS handshake's.
DirectoryResult ConnectionFailure(LDAP* ld, int code, const DirectoryQuery& query,
                                  bool duringStartTls) {
    const QString words = Words(ld, code);
    const bool connectionError = code == LDAP_CONNECT_ERROR || code == LDAP_SERVER_DOWN;
    if (connectionError &&
        (LooksLikeTls(Diagnostic(ld)) || (duringStartTls && code == LDAP_CONNECT_ERROR) ||
         (query.address.ldaps &&
          TakesConnections(query.address, std::min(kProbeSeconds, query.timeLimitSeconds)))))
        return Failed(DirectoryFailure::CertificateUntrusted, words);
    if (connectionError || code == LDAP_TIMEOUT)
        return Failed(DirectoryFailure::Unreachable, words);
    return Failed(DirectoryFailure::Refused, words);
}

// The converting constructors let Open return either a connection or a failure directly. Callers
// test LD first and read FAILURE when it is null.
struct Opened {
    Opened(Connection connection) : ld(std::move(connection)) {}
    Opened(DirectoryResult refusal) : failure(std::move(refusal)) {}
    Connection ld;
    DirectoryResult failure; // failure != None when LD is null
};

} // namespace

DirectoryResult DirectoryQueryRefusal(const DirectoryQuery& query) {
    if (!query.bindDn.isEmpty() && !query.address.ldaps &&
        query.security == DirectorySecurity::Plain)
        return Failed(DirectoryFailure::Unusable,
                      QStringLiteral("a password is never sent over plain LDAP; use "
                                     "StartTLS or ldaps://"));
    // isFile also turns down a directory given as the certificate file.
    if (!query.caFile.isEmpty() && !QFileInfo(query.caFile).isFile())
        return Failed(DirectoryFailure::Unusable,
                      QStringLiteral("no certificate file %1").arg(query.caFile));
    return {};
}

namespace {

Opened Open(const DirectoryQuery& query) {
    const bool bound = !query.bindDn.isEmpty();
    // Tested here and not in DirectoryQueryRefusal, which may run before the password has been
    // asked for.
    if (bound && query.password.isEmpty()) {
        // An empty password makes a simple bind anonymous without a word (RFC 4513 5.1.2).
        return Failed(DirectoryFailure::BindRefused, QStringLiteral("empty password"));
    }
    if (DirectoryResult refusal = DirectoryQueryRefusal(query);
        refusal.failure != DirectoryFailure::None)
        return refusal;
    LDAP* raw = nullptr;
    const QByteArray url = query.address.ServerUrl().toUtf8();
    // This parses the URL and makes the handle without connecting. The connection is made by the
    // first operation, StartTLS or the bind, so the options below are in place by then.
    int code = ldap_initialize(&raw, url.constData());
    if (code != LDAP_SUCCESS || !raw)
        return Failed(DirectoryFailure::Unusable, Words(nullptr, code));
    Connection ld(raw);
    const int version = LDAP_VERSION3;
    ldap_set_option(ld.get(), LDAP_OPT_PROTOCOL_VERSION, &version);
    // The library would otherwise follow referrals and connect to servers other than the one the
    // user named.
    ldap_set_option(ld.get(), LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // Kept between 1 and 10 seconds: a limit of 30 gives 10, a limit of 5 gives 5, and 0 gives 1.
    timeval connect{std::min(kConnectSeconds, std::max(1, query.timeLimitSeconds)), 0};
    ldap_set_option(ld.get(), LDAP_OPT_NETWORK_TIMEOUT, &connect);
    // Bounds the synchronous calls that take no timeout of their own, here StartTLS and the bind;
    // the search passes its own.
    timeval operation{std::max(1, query.timeLimitSeconds), 0};
    ldap_set_option(ld.get(), LDAP_OPT_TIMEOUT, &operation);

    const bool tls = query.address.ldaps || query.security == DirectorySecurity::StartTls;
    if (tls) {
        // Verification is set on this connection, so no configuration file can turn it off.
        const int demand = LDAP_OPT_X_TLS_DEMAND;
        ldap_set_option(ld.get(), LDAP_OPT_X_TLS_REQUIRE_CERT, &demand);
        // A given CA file takes the place of the system's certificates and is not added to them.
        const QByteArray ca = query.caFile.isEmpty()
                                  ? QByteArray(kSystemCertificates)
                                  : QFileInfo(query.caFile).absoluteFilePath().toLocal8Bit();
        ldap_set_option(ld.get(), LDAP_OPT_X_TLS_CACERTFILE, ca.constData());
        const int minimum = LDAP_OPT_X_TLS_PROTOCOL_TLS1_2;
        ldap_set_option(ld.get(), LDAP_OPT_X_TLS_PROTOCOL_MIN, &minimum);
        const int client = 0;
        // Builds the TLS context from the options set so far, so this call has to stay after them;
        // 0 asks for a client context. A failure here is reported as a certificate problem.
        code = ldap_set_option(ld.get(), LDAP_OPT_X_TLS_NEWCTX, &client);
        if (code != LDAP_SUCCESS)
            return Failed(DirectoryFailure::CertificateUntrusted, Words(ld.get(), code));
    }
    if (tls && !query.address.ldaps) {
        code = ldap_start_tls_s(ld.get(), nullptr, nullptr);
        // These codes are taken as the server's answer that it will not start TLS. The function
        // returns instead of going on unencrypted, so the bind below is not reached.
        if (code == LDAP_PROTOCOL_ERROR || code == LDAP_UNAVAILABLE ||
            code == LDAP_UNWILLING_TO_PERFORM || code == LDAP_OPERATIONS_ERROR)
            return Failed(DirectoryFailure::StartTlsRefused, Words(ld.get(), code));
        if (code != LDAP_SUCCESS)
            return ConnectionFailure(ld.get(), code, query, true);
    }
    QByteArray dn = query.bindDn.toUtf8();
    // CREDENTIALS points into this copy, which must therefore live until the bind returns. The
    // fill afterwards clears this copy and leaves query.password as it was.
    QByteArray password = query.password;
    berval credentials{bound ? ber_len_t(password.size()) : 0, bound ? password.data() : nullptr};
    code = ldap_sasl_bind_s(ld.get(), bound ? dn.constData() : "", LDAP_SASL_SIMPLE, &credentials,
                            nullptr, nullptr, nullptr);
    password.fill('\0');
    // Codes that speak about the DN, the password or the way of binding are sorted out first; what
    // remains is read as connection trouble or a general refusal.
    if (code == LDAP_INVALID_CREDENTIALS || code == LDAP_INAPPROPRIATE_AUTH ||
        code == LDAP_INVALID_DN_SYNTAX || code == LDAP_UNWILLING_TO_PERFORM ||
        code == LDAP_CONFIDENTIALITY_REQUIRED || code == LDAP_STRONG_AUTH_REQUIRED)
        return Failed(DirectoryFailure::BindRefused, Words(ld.get(), code));
    if (code != LDAP_SUCCESS)
        return ConnectionFailure(ld.get(), code, query, false);
    return ld;
}

// Takes the length from the berval, since a value is not bound to end with a null byte and may
// contain one.
std::string Utf8(const berval* value) {
    return value ? std::string(value->bv_val, value->bv_len) : std::string();
}

// The values of ATTRIBUTE in ENTRY.
std::vector<std::string> Values(LDAP* ld, LDAPMessage* entry, const QByteArray& attribute) {
    std::vector<std::string> values;
    // Null when the entry lacks the attribute, which gives an empty vector. The values are copied,
    // so they outlive the message they came from.
    berval** list = ldap_get_values_len(ld, entry, attribute.constData());
    if (!list)
        return values;
    for (berval** value = list; *value; ++value)
        values.push_back(Utf8(*value));
    ldap_value_free_len(list);
    return values;
}

// The first value of ATTRIBUTE in ENTRY; empty when it has none.
std::string FirstValue(LDAP* ld, LDAPMessage* entry, const QByteArray& attribute) {
    const std::vector<std::string> values = Values(ld, entry, attribute);
    return values.empty() ? std::string() : values.front();
}

// The attributes of the map that a search asks for, and the entry they give.
class Requested {
public:
    // The pointers are taken after the name vectors are complete, and the byte arrays must not
    // change afterwards because the list points into their buffers. Copying is deleted for the
    // same reason. The default map gives displayName, cn, the fax attribute, the reading attribute
    // and the closing null.
    explicit Requested(const DirectoryMap& map) : m_fax(map.faxAttribute.toUtf8()) {
        for (const QString& attribute : map.nameAttributes)
            m_names.push_back(attribute.toUtf8());
        for (const QString& attribute : map.readingAttributes)
            m_readings.push_back(attribute.toUtf8());
        for (QByteArray& name : m_names)
            m_list.push_back(name.data());
        m_list.push_back(m_fax.data());
        for (QByteArray& reading : m_readings)
            m_list.push_back(reading.data());
        m_list.push_back(nullptr);
    }
    Requested(const Requested&) = delete;
    Requested& operator=(const Requested&) = delete;

    // The null-terminated list for the client library.
    char** List() { return m_list.data(); }

    // Copies what it needs out of ENTRY, so the result stays valid once the page is freed. Empty
    // values count as missing: an entry with an empty displayName and a cn gets the cn as its
    // name.
    DirectoryEntry Read(LDAP* ld, LDAPMessage* entry) const {
        DirectoryEntry read;
        if (char* dn = ldap_get_dn(ld, entry)) {
            read.dn = dn;
            ldap_memfree(dn);
        }
        for (const QByteArray& name : m_names)
            if (std::string value = FirstValue(ld, entry, name); !value.empty())
                read.names.push_back(std::move(value));
        if (!read.names.empty())
            read.name = read.names.front();
        read.faxNumbers = Values(ld, entry, m_fax);
        for (const QByteArray& reading : m_readings) {
            read.reading = FirstValue(ld, entry, reading);
            if (!read.reading.empty())
                break;
        }
        return read;
    }

private:
    std::vector<QByteArray> m_names;
    QByteArray m_fax;
    std::vector<QByteArray> m_readings;
    std::vector<char*> m_list;
};

// LDAP_FILTER_ERROR comes from the library itself, which parses the filter before sending. The two
// time codes are the server's limit and the local wait, and both end as TimeLimit.
DirectoryResult SearchFailure(LDAP* ld, int code) {
    const QString words = Words(ld, code);
    switch (code) {
    case LDAP_FILTER_ERROR:
        return Failed(DirectoryFailure::FilterInvalid, words);
    case LDAP_NO_SUCH_OBJECT:
    case LDAP_INVALID_DN_SYNTAX:
        return Failed(DirectoryFailure::NoSuchBase, words);
    case LDAP_TIMELIMIT_EXCEEDED:
    case LDAP_TIMEOUT:
        return Failed(DirectoryFailure::TimeLimit, words);
    case LDAP_SERVER_DOWN:
    case LDAP_CONNECT_ERROR:
        return Failed(DirectoryFailure::Unreachable, words);
    default:
        return Failed(DirectoryFailure::Refused, words);
    }
}

DirectoryResult Search(const DirectoryQuery& query, size_t sizeLimit, bool paging) {
    // Declared first so that it is destroyed last: closing the connection can still write to a
    // socket the server has shut, and SIGPIPE must be held back then too.
    const PipeSignalHold hold;
    QElapsedTimer clock;
    // Started before Open, so the time for connecting, TLS and binding counts against the limit of
    // the reading.
    clock.start();
    Opened opened = Open(query);
    if (!opened.ld)
        return opened.failure;
    LDAP* ld = opened.ld.get();

    const QByteArray base = query.address.base.toUtf8();
    const QByteArray filter = query.filter.trimmed().toUtf8();
    Requested attributes(query.map);

    DirectoryResult result;
    // A shallow view of the bytes owned by cookieOwner. It has to be set again after each reset of
    // the owner and before the next page is asked for.
    berval cookie{0, nullptr};
    std::unique_ptr<berval, void (*)(berval*)> cookieOwner(nullptr,
                                                           [](berval* b) { ber_bvfree(b); });
    for (int page = 0; page < kMaxPages; ++page) {
        const qint64 left = qint64(query.timeLimitSeconds) * 1000 - clock.elapsed();
        if (left <= 0)
            return Failed(DirectoryFailure::TimeLimit,
                          QStringLiteral("%1 entries read").arg(result.entries.size()));
        LDAPControl* pageControl = nullptr;
        if (paging) {
            // Asks for one entry beyond the limit, which tells a full reading from a cut one. With
            // a limit of 1200 and pages of 500 the sizes are 500, 500 and 201; entry 1201 marks
            // the result truncated, while a directory of exactly 1200 ends without the mark.
            const int size = int(std::min<size_t>(size_t(std::max(1, query.pageSize)),
                                                  sizeLimit - result.entries.size() + 1));
            // The first page goes without a cookie. The control is not marked critical, so a
            // server that does not know it can ignore it and answer in one piece.
            const int code = ldap_create_page_control(ld, size, cookie.bv_len ? &cookie : nullptr,
                                                      0, &pageControl);
            if (code != LDAP_SUCCESS)
                return SearchFailure(ld, code);
        }
        LDAPControl* serverControls[] = {pageControl, nullptr};
        // Rounded up to whole seconds, at least 1, because a timeout of zero would not leave time
        // for an answer: 600 ms left gives 1 s, 1500 ms gives 2 s.
        timeval timeout{long(std::max<qint64>(1, (left + 999) / 1000)), 0};
        LDAPMessage* raw = nullptr;
        // The server's own limits: what is left of ours.
        const int code =
            ldap_search_ext_s(ld, base.constData(), LDAP_SCOPE_SUBTREE,
                              filter.isEmpty() ? nullptr : filter.constData(), attributes.List(), 0,
                              pageControl ? serverControls : nullptr, nullptr, &timeout,
                              int(std::min<size_t>(sizeLimit + 1, size_t(INT32_MAX))), &raw);
        if (pageControl)
            ldap_control_free(pageControl);
        // Takes ownership before CODE is looked at, since the library may hand over a message
        // along with an error.
        Message message(raw);
        // A size limit or partial results still come with entries worth keeping, so they are not
        // treated as failures.
        if (code != LDAP_SUCCESS && code != LDAP_SIZELIMIT_EXCEEDED && code != LDAP_PARTIAL_RESULTS)
            return SearchFailure(ld, code);
        for (LDAPMessage* entry = ldap_first_entry(ld, message.get()); entry;
             entry = ldap_next_entry(ld, entry)) {
            if (result.entries.size() >= sizeLimit) {
                result.truncated = true;
                break;
            }
            result.entries.push_back(attributes.Read(ld, entry));
        }
        // Covers the server's own limit, which can be lower than ours and stop the search before
        // the check in the loop sees an extra entry.
        if (code == LDAP_SIZELIMIT_EXCEEDED)
            result.truncated = true;
        if (result.truncated || !paging)
            break;
        // The cookie of the page that came: empty when it was the last.
        int resultCode = 0;
        LDAPControl** returned = nullptr;
        // The final 0 tells the library not to free the message, which still belongs to MESSAGE.
        // If parsing fails, the entries read so far are returned without a failure.
        if (ldap_parse_result(ld, message.get(), &resultCode, nullptr, nullptr, nullptr, &returned,
                              0) != LDAP_SUCCESS)
            break;
        std::unique_ptr<LDAPControl*, ControlsFree> returnedOwner(returned);
        LDAPControl* response =
            returned ? ldap_control_find(LDAP_CONTROL_PAGEDRESULTS, returned, nullptr) : nullptr;
        if (!response)
            break; // the server read everything at once
        result.paged = true;
        ber_int_t estimate = 0;
        berval next{0, nullptr};
        if (ldap_parse_pageresponse_control(ld, response, &estimate, &next) != LDAP_SUCCESS)
            break;
        // The reply's cookie is duplicated so that it can be owned and freed as a whole berval,
        // and the library's buffer is released right after. The reset also frees the previous
        // page's cookie.
        cookieOwner.reset(next.bv_val ? ber_bvdup(&next) : nullptr);
        ber_memfree(next.bv_val);
        if (!cookieOwner || cookieOwner->bv_len == 0)
            break;
        cookie = *cookieOwner;
        // A cookie is still open at the last permitted page, so the server had more to give.
        if (page + 1 == kMaxPages)
            result.truncated = true;
    }
    return result;
}

} // namespace

DirectoryResult ReadDirectory(const DirectoryQuery& query) {
    // A size limit of 0 is raised to 1, so a search can return at least one entry.
    return Search(query, std::max<size_t>(1, query.sizeLimit), true);
}

DirectoryResult TestDirectory(const DirectoryQuery& query) {
    // No paging is needed for one entry. A directory with more entries marks the result truncated,
    // which is expected in a test and therefore cleared. An empty search without a failure also
    // counts as a working connection.
    DirectoryResult result = Search(query, 1, false);
    result.truncated = false;
    return result;
}

QString DirectoryFailureText(const DirectoryResult& result, const DirectoryQuery& query) {
    const QString server = query.address.ServerUrl();
    const QString detail =
        result.detail.isEmpty() ? QString() : QStringLiteral(": ") + result.detail;
    // There is no default case: Refused leaves the switch for the general line at the end. An
    // invalid filter shows the filter itself in place of the library's words.
    switch (result.failure) {
    case DirectoryFailure::None:
        return {};
    case DirectoryFailure::Unusable:
        return QStringLiteral("%1: cannot be asked%2").arg(server, detail);
    case DirectoryFailure::Unreachable:
        return QStringLiteral("%1: server unreachable%2").arg(server, detail);
    case DirectoryFailure::StartTlsRefused:
        return QStringLiteral("%1: the server refused StartTLS (use ldaps://)%2")
            .arg(server, detail);
    case DirectoryFailure::CertificateUntrusted:
        return QStringLiteral("%1: certificate not trusted (give the CA with --ca-file)%2")
            .arg(server, detail);
    case DirectoryFailure::BindRefused:
        return QStringLiteral("%1: bind refused for %2%3").arg(server, query.bindDn, detail);
    case DirectoryFailure::FilterInvalid:
        return QStringLiteral("%1: filter invalid: %2").arg(server, query.filter);
    case DirectoryFailure::NoSuchBase:
        return QStringLiteral("%1: no such base %2%3").arg(server, query.address.base, detail);
    case DirectoryFailure::TimeLimit:
        return QStringLiteral("%1: no complete answer within %2 s%3")
            .arg(server)
            .arg(query.timeLimitSeconds)
            .arg(detail);
    case DirectoryFailure::Refused:
        break;
    }
    return QStringLiteral("%1: refused%2").arg(server, detail);
}

ContactRows DirectoryRows(const DirectoryResult& result, const ImportRules& rules) {
    ContactRowMaker maker(rules);
    size_t position = 0;
    for (const DirectoryEntry& entry : result.entries) {
        ++position;
        // A view into RESULT, which outlives the loop, so no copy is made. It keeps the first name
        // when MAKER can hold none of the candidates.
        std::string_view name = entry.name;
        for (const std::string& candidate : entry.names) {
            if (maker.Holds(candidate)) {
                name = candidate;
                break;
            }
        }
        std::vector<std::string> numbers;
        // "+1 512 555 0100 $fineResolution" becomes "+1 512 555 0100": the cut at the dollar sign
        // comes first, then the spaces left at the end go. A value that starts with the dollar
        // sign ends up empty and is dropped.
        for (const std::string& value : entry.faxNumbers) {
            // A facsimile number may carry its fax parameters after "$" ("+1 512 555
            // 0100$fineResolution").
            std::string number = value.substr(0, value.find('$'));
            while (!number.empty() && number.back() == ' ')
                number.pop_back();
            if (!number.empty())
                numbers.push_back(std::move(number));
        }
        // Tested on the cleaned numbers, so an entry whose fax values were blank is listed as
        // having no fax number.
        if (numbers.empty()) {
            maker.AddWithoutFax(name, position);
            continue;
        }
        for (const std::string& number : numbers) {
            // Asked before each number, so an entry with several numbers can be cut in the middle.
            // The rows made so far are returned with the position of the entry where it stopped.
            if (maker.Full()) {
                maker.SetStoppedAt(position);
                return maker.Take();
            }
            maker.AddFax(name, number, entry.dn, position, entry.reading);
        }
    }
    return maker.Take();
}

} // namespace dialmap
