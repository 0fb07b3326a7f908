// Database services: audit log, configuration, session, look-ups,
// sequences and the scratch IN-lists.
#include "norta_services.h"

#include "platform/db/database.h"
#include "platform/ui/date_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

namespace pcp::session {

namespace {

// Written by setBrowseScreenCreated and read by GravaLogAuditoria, which records nothing while it
// is false; it is a single process-wide flag and is not tied to any database.
bool browseCreated = false;

// First column of the first row, null when there is none.
QVariant firstValue(const db::Result& result)
{
    return result.rowCount() > 0 ? result.value(0, 0) : QVariant();
}

// Every single-value look-up below goes through here: it runs the statement and keeps only the
// first column of the first row.
QVariant scalar(db::Database& database, const QString& sql, const db::Params& params = {})
{
    return firstValue(database.exec(sql, params));
}

// Names that reach statement text come from the calling code only; these
// patterns make sure nothing else (a typed value, a second statement) can.
const QString kIdentifier = QStringLiteral(R"([A-Za-z_][A-Za-z0-9_$]*)");
// A dotted chain of plain identifiers, such as "norta_fis.empresa" or "e.codigo_empresa"; quotes,
// spaces and operators do not match.
const QString kQualified = QStringLiteral(R"(%1(?:\.%1)*)").arg(kIdentifier);

bool matchesList(const QString& text, const QString& item)
{
    // Anchored at both ends, so the whole text must be one item or a comma-separated list of items
    // with optional spaces: "a, b.c" matches and "a; b" does not. The expression is rebuilt on
    // each call because the item pattern changes from call to call.
    const QRegularExpression pattern(
        QStringLiteral(R"(^\s*%1(?:\s*,\s*%1)*\s*$)").arg(item));
    return pattern.match(text).hasMatch();
}

void requireNames(const QString& text, const QString& item)
{
    // It throws instead of returning false, so lookupSql can never go on to build text from a name
    // that failed the check; BuscaValor and BuscaRegistro pass the exception on to their own
    // callers.
    if (!matchesList(text, item))
        throw std::invalid_argument("not a plain SQL name list: " + text.toStdString());
}

// "SELECT <columns> FROM <tables> WHERE <key> = :valor [AND (<condition>)]"
// with the names checked first.
QString lookupSql(const QString& tabela, const QString& colunas, const QString& colunaChave,
                  const QString& condicao)
{
    // Each table entry may carry one alias, as in "norta_fis.empresa e", and several entries may
    // be listed with commas.
    requireNames(tabela, QStringLiteral(R"(%1(?:\s+%2)?)").arg(kQualified, kIdentifier));
    // Each column is a qualified name, a name followed by ".*", or a bare "*".
    requireNames(colunas, QStringLiteral(R"((?:%1(?:\.\*)?|\*))").arg(kQualified));
    requireNames(colunaChave, kQualified);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :valor")
                      .arg(colunas, tabela, colunaChave);
    // The condition is appended as given; the parentheses keep an OR inside it grouped, so it is
    // still ANDed with the key test.
    if (!condicao.isEmpty())
        sql += QStringLiteral("\nAND (%1)").arg(condicao);
    return sql;
}

// Builds display text according to the field kind; a null value becomes an empty string for every
// kind.
QString valueAsText(const QVariant& value, db::FieldKind kind)
{
    if (value.isNull())
        return {};
    switch (kind) {
    case db::FieldKind::Number: {
        QLocale locale;
        // Because there is no group separator and precision is FloatingPointShortest, 1234.50
        // shows as "1234.5", with the locale's decimal sign, and never as "1,234.50".
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case db::FieldKind::DateTime: {
        const QDateTime moment = value.toDateTime();
        const QString date = ui::formatShortDate(moment);
        // A value at exactly midnight shows as the date alone; any other time appends " hh:mm:ss",
        // for example " 14:05:00".
        return moment.time() == QTime(0, 0) ? date
                                            : date + u' ' + moment.time().toString(u"hh:mm:ss");
    }
    case db::FieldKind::Bytes:
        // The bytes are decoded as UTF-8 text.
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

// The scratch column that holds a value of this type, or empty.
QString clausulaInColumn(const QVariant& value)
{
    // Picks the clausula_in column by the variant's type: integer and floating types go to numero,
    // dates to data, strings to caracter. Every other type, bool and byte arrays included, gives
    // an empty string, and InsereClausulaIn rejects that.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return QStringLiteral("numero");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("data");
    case QMetaType::QString:
        return QStringLiteral("caracter");
    default:
        return {};
    }
}

} // namespace

void setBrowseScreenCreated(bool created) { browseCreated = created; }
bool browseScreenCreated() { return browseCreated; }

void GravaLogAuditoria(const QString& observacao, const QString& acao, const QString& form,
                       db::Database& database)
{
    try {
        // Any exception thrown by this read, by the user query or by the insert ends up in the
        // catch below.
        const QVariant ativa = ParametroSistema(QStringLiteral("ativa_log_auditoria"), database);
        // 0 switches the log on; null or any other value leaves it off.
        if (ativa.isNull() || ativa.toDouble() != 0)
            return;
        // Sessions of the database user named here are never audited; the comparison ignores case.
        if (UsuarioBanco(database).compare(u"NORTA", Qt::CaseInsensitive) == 0)
            return;
        if (!browseCreated)
            return;
        // The insert is committed at once. The user and the time come from the server
        // (current_user, and localtimestamp(0) at whole seconds), not from the client.
        database.execWithCommit(
            QStringLiteral("INSERT INTO norta.log_norta (usuario, data, form, action, observacao)\n"
                           "VALUES (current_user, localtimestamp(0), :form, :action, :log)"),
            {{QStringLiteral("form"), form},
             {QStringLiteral("action"), acao},
             {QStringLiteral("log"), observacao}});
    } catch (const std::exception&) {
        // The audit never stops the action it records.
    }
}

QVariant ParametroSistema(const QString& nome, db::Database& database)
{
    // Reads the column called nome from the first row of the configuration table; the result is
    // null when the table has no rows.
    return scalar(database, QStringLiteral("SELECT %1 FROM norta.config_norta").arg(nome));
}

QString UsuarioBanco(db::Database& database)
{
    return scalar(database, QStringLiteral("SELECT current_user AS \"USER\"")).toString();
}

qint64 CodigoUsuarioBanco(db::Database& database)
{
    // Gives the current role's oid as a bigint, or 0 when no row matches, since toLongLong of a
    // null value is 0.
    return scalar(database, QStringLiteral("SELECT oid::bigint AS \"CODIGO_USER\" FROM pg_roles"
                                           " WHERE rolname = current_user"))
        .toLongLong();
}

int EmpresaAtual(db::Database& database)
{
    return scalar(database, QStringLiteral("SELECT pkg_norta.get_empresa() AS empresa")).toInt();
}

QString NomeEmpresa(double codigoEmpresa, db::Database& database)
{
    // Zero or negative codes mean "all companies", and no query is run for them.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    // A code with no matching company yields an empty string.
    return scalar(database,
                  QStringLiteral("SELECT razao_social AS nome FROM norta_fis.empresa"
                                 " WHERE codigo_empresa = :empresa"),
                  {{QStringLiteral("empresa"), codigoEmpresa}})
        .toString()
        .toUpper();
}

std::optional<QImage> LogotipoEmpresa(db::Database& database)
{
    try {
        const QVariant logo = scalar(
            database, QStringLiteral("SELECT logotipo FROM norta_fis.empresa\n"
                                     " WHERE codigo_empresa = pkg_norta.get_empresa()"));
        QImage image;
        // A null column, bytes QImage cannot decode, and a query error (caught below) all end in
        // nullopt.
        if (logo.isNull() || !image.loadFromData(logo.toByteArray()))
            return std::nullopt;
        return image;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QDateTime DataHoraServidor(db::Database& database)
{
    return scalar(database, QStringLiteral("SELECT localtimestamp(0) AS \"Data\"")).toDateTime();
}

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& valorChave, const QString& condicao, db::Database& database)
{
    // Here the key is bound as text; BuscaRegistro binds the QVariant unchanged.
    return scalar(database, lookupSql(tabela, coluna, colunaChave, condicao),
                  {{QStringLiteral("valor"), valorChave.toString()}});
}

const CampoRegistro* Registro::campo(const QString& name) const
{
    // The name match ignores case, and when names repeat the first match is returned.
    for (const CampoRegistro& c : campos)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::optional<Registro> BuscaRegistro(const QString& tabela, const QString& colunas,
                                      const QString& colunaChave, const QVariant& valorChave,
                                      const QString& condicao, db::Database& database)
{
    // Only row 0 is read; any further rows are ignored.
    const db::Result result = database.exec(lookupSql(tabela, colunas, colunaChave, condicao),
                                            {{QStringLiteral("valor"), valorChave}});
    if (result.rowCount() == 0)
        return std::nullopt;
    Registro registro;
    for (int c = 0; c < result.columnCount(); ++c) {
        const db::FieldKind kind = result.columnKind(c);
        // Each field keeps its column name, its kind, and the text that valueAsText builds for
        // that kind.
        registro.campos.push_back({result.columnName(c), kind, valueAsText(result.value(0, c), kind)});
    }
    return registro;
}

double ProximoSequencial(const QString& sequencia, db::Database& database)
{
    // The name is trimmed so that " seq " is bound as "seq", and the error message below shows it
    // the same way.
    const QString name = sequencia.trimmed();
    try {
        // The name is bound and read as a regclass, never spliced in.
        return scalar(database, QStringLiteral("SELECT nextval(:sequencia) AS sequencial"),
                      {{QStringLiteral("sequencia"), name}})
            .toDouble();
    } catch (const std::exception&) {
        // Every database failure, not only a missing sequence, turns into this message, and the
        // underlying error text is dropped.
        throw std::runtime_error(QStringLiteral("Sequence %1 não existe!").arg(name).toStdString());
    }
}

void LimpaClausulaIn(int chave, db::Database& database)
{
    // Removes every row under one key; InsereClausulaIn then adds the values of a new list one row
    // at a time under that same key.
    database.exec(QStringLiteral("DELETE FROM norta.clausula_in WHERE chave = :Chave"),
                  {{QStringLiteral("Chave"), chave}});
}

void InsereClausulaIn(int chave, const QVariant& valor, db::Database& database)
{
    const QString column = clausulaInColumn(valor);
    if (column.isEmpty())
        throw std::runtime_error(QStringLiteral("Tipo de dado inválido!").toStdString());
    database.exec(QStringLiteral("INSERT INTO norta.clausula_in ( chave , %1 )\n"
                                 "VALUES ( :CHAVE , :DADOS )")
                      .arg(column),
                  {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("DADOS"), valor}});
}

double LayoutAtivo(double idLayoutExp, db::Database& database)
{
    // Gives 0 when there is no layout with that id.
    return scalar(database,
                  QStringLiteral("SELECT ativo FROM norta_ven.layout_exp"
                                 " WHERE id_layout_exp = :id_layout_exp"),
                  {{QStringLiteral("id_layout_exp"), idLayoutExp}})
        .toDouble();
}

} // namespace pcp::session
