/*
 * Prepares a newly opened database session before the module gets it: it sets the formatting
 * parameters and the company, then writes one row per session parameter into the session table.
 * run executes each statement with text parameters and turns any failed result into an error
 * message. The SERVER NAME row comes from conninfoWithoutPassword, which parses the connection
 * string again and rebuilds it without its secret key words, quoting each value.
 */
#include "host_session.h"

#include <libpq-fe.h>

#include <cstring>

namespace pcp::host {

namespace {

bool run(PGconn* conn, const char* sql, const std::vector<QByteArray>& values, QString& error)
{
    std::vector<const char*> raw;
    // raw only points into the byte arrays, so values must outlive the PQexecParams call.
    for (const QByteArray& v : values)
        raw.push_back(v.constData());
    PGresult* result =
        PQexecParams(conn, sql, int(raw.size()), nullptr, raw.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK ||
                    PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok)
        error = QStringLiteral("falha ao preparar a sessão: %1")
                    .arg(QString::fromUtf8(PQresultErrorMessage(result)).trimmed());
    PQclear(result);
    return ok;
}

QString quoteConninfoValue(QString value)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added in front of a
    // quote is not doubled again: it's becomes 'it\'s'.
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

// libpq marks its secret key words ("password", "sslpassword") for hiding.
bool isSecret(const PQconninfoOption& option)
{
    return (option.dispchar && std::strchr(option.dispchar, '*')) ||
           qstrcmp(option.keyword, "password") == 0 || qstrcmp(option.keyword, "sslpassword") == 0;
}

bool isPasswordParameter(const QString& name)
{
    return name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
}

} // namespace

QString conninfoWithoutPassword(const QString& conninfo)
{
    char* errmsg = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(conninfo.toUtf8().constData(), &errmsg);
    // A connection string that cannot be parsed yields an empty SERVER NAME value rather than an
    // error.
    if (!parsed) {
        PQfreemem(errmsg);
        return {};
    }
    QStringList parts;
    for (PQconninfoOption* o = parsed; o->keyword; ++o) {
        // Key words without a value are skipped, so only the key words present in the string
        // appear in the result.
        if (!o->val || isSecret(*o))
            continue;
        parts << QString::fromUtf8(o->keyword) + u'=' + quoteConninfoValue(QString::fromUtf8(o->val));
    }
    PQconninfoFree(parsed);
    return parts.join(u' ');
}

bool prepareSession(PGconn* conn, const HostOptions& options, QString& error)
{
    // The company comes from the last DEFAULT COMPANY parameter, matched without regard to case. A
    // missing or non-numeric value falls back to "1".
    QString company = QStringLiteral("1");
    for (const auto& [name, value] : options.sessionParameters)
        if (name.compare(QLatin1String("DEFAULT COMPANY"), Qt::CaseInsensitive) == 0)
            company = value;
    bool numeric = false;
    company.toDouble(&numeric);
    if (!numeric)
        company = QStringLiteral("1");
    if (!run(conn, "CALL norta.set_nls_parameters()", {}, error) ||
        !run(conn, "CALL pkg_norta.set_empresa($1)", {company.toUtf8()}, error))
        return false;

    std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), conninfoWithoutPassword(options.conninfo)},
        {QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(conn))},
    };
    for (const auto& parameter : options.sessionParameters)
        if (!isPasswordParameter(parameter.first))
            rows.push_back(parameter);
    // n_value numbers the rows from 1 in write order: SERVER NAME is 1, USER NAME is 2, then the
    // parameters follow as given. A failed insert stops the loop, and the rows written before it
    // remain.
    int order = 0;
    for (const auto& [name, value] : rows) {
        if (!run(conn,
                 "insert into norta.norta_session (name, c_value, n_value) "
                 "values ('*BDE*' || $1, $2, $3)",
                 {name.toUtf8(), value.toUtf8(), QByteArray::number(++order)}, error))
            return false;
    }
    return true;
}

} // namespace pcp::host
