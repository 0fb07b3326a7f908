// Checks and calls of the external ERP integration console.
#include "norta_services.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/dialogs.h"

#include <QRegularExpression>
#include <array>

namespace pcp::session {

namespace {

// Indexed by enumerator value, so the order must follow TRecursoIntegracaoProtheus. The
// static_assert checks only that the count equals the last enumerator plus one; it does not check
// the position of each name.
constexpr std::array kResourceNames = {
    "GRUPO",      "FAMILIA",          "PRODUTO",     "RECEBIMENTOANIMAIS", "ACERTOPECUARISTA",
    "ABATE",      "QUARTEIO",         "DESOSSA",     "RECLASSIFICACAO",    "REPROCESSO",
    "INVENTARIO", "ROMANEIOEXPEDICAO", "DEVOLUCAOFISICA", "RECEPCAOPRODUTO",
};
static_assert(kResourceNames.size() == size_t(TRecursoIntegracaoProtheus::riRECEPCAOPRODUTO) + 1);

bool hasRow(db::Database& database, const QString& sql, const db::Params& params = {})
{
    return database.exec(sql, params).rowCount() > 0;
}

// Returns the stored procedure registered for the resource under an integration API whose name
// contains the matched text and whose url is set. It returns the first row when there are several
// and an empty string when there are none.
QString consoleProcedure(const QString& recurso, db::Database& database)
{
    const db::Result result = database.exec(
        QStringLiteral(" SELECT ir.stored_procedure \n"
                       "   FROM norta_mat.integracao_recurso ir, norta_mat.integracao_api ia \n"
                       "  WHERE ir.nome_recurso = :NOME_RECURSO \n"
                       "    AND ir.id_integracao_api = ia.id_integracao_api \n"
                       "    AND upper(ia.nome) LIKE '%PROTHEUS%' \n"
                       "    AND ia.url IS NOT NULL "),
        {{QStringLiteral("NOME_RECURSO"), recurso}});
    return result.rowCount() > 0 ? result.value(0, 0).toString() : QString();
}

// The procedure's name comes from a table: it must be a plain (qualified)
// name before it becomes statement text.
bool isPlainProcedureName(const QString& name)
{
    // Accepts one to three dot-separated identifiers, such as "proc" or "schema.proc"; spaces,
    // quotes and parentheses do not match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*){0,2}$)"));
    return pattern.match(name).hasMatch();
}

} // namespace

QString nomeRecurso(TRecursoIntegracaoProtheus recurso)
{
    // at() throws std::out_of_range for a value past the end of the table.
    return QString::fromLatin1(kResourceNames.at(size_t(recurso)));
}

bool IntegracaoProtheusAtiva(db::Database& database)
{
    // True when at least one API with a matching name has its url set.
    return hasRow(database, QStringLiteral(" SELECT 1 \n"
                                           "   FROM norta_mat.integracao_api i \n"
                                           "  WHERE upper(i.nome) LIKE '%PROTHEUS%'  \n"
                                           "    AND i.url IS NOT NULL "));
}

bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave,
                            int operacao, const QString& extra, db::Database& database)
{
    const QString nome = nomeRecurso(recurso);
    try {
        // Trimmed so a name stored with surrounding spaces still passes the name check below and
        // the CALL text.
        const QString procedure = consoleProcedure(nome, database).trimmed();
        if (procedure.isEmpty()) {
            ui::dialogs().information(
                QStringLiteral("Recurso (%1) não lozalizado no Console de Integração. Por favor "
                               "verifique.")
                    .arg(nome));
            // A resource that is not registered is shown to the user and reported as false; it is
            // not thrown.
            return false;
        }
        if (!isPlainProcedureName(procedure))
            throw db::DbError(
                QStringLiteral("Nome de procedimento inválido: %1").arg(procedure));
        static const QString kLetters = QStringLiteral("IUD");
        db::Params params{{QStringLiteral("chave"), chave},
                          {QStringLiteral("operacao"), kLetters.mid(operacao, 1)}};
        QString arguments = QStringLiteral(":chave, :operacao");
        // Only the reclassification resource passes the third argument.
        if (recurso == TRecursoIntegracaoProtheus::riRECLASSIFICACAO) {
            arguments += QStringLiteral(", :extra");
            params.set(QStringLiteral("extra"), extra);
        }
        database.exec(QStringLiteral("CALL %1(%2)").arg(procedure, arguments), params);
        return true;
    } catch (const db::DbError& e) {
        ui::dialogs().information(e.message());
        return false;
    }
}

bool RecursoIntegracaoAtivo(const QString& nomeApi, const QString& nomeRecurso,
                            db::Database& database)
{
    // Unlike consoleProcedure, the resource name is compared without regard to case, and the
    // caller supplies the text that the API name must contain.
    return hasRow(database,
                  QStringLiteral("select 1                                                \n"
                                 "  from norta_mat.integracao_api     ia                 \n"
                                 "  ,    norta_mat.integracao_recurso ir                 \n"
                                 " where upper(ir.nome_recurso) = upper(:NomeRecurso)    \n"
                                 "   and ir.id_integracao_api   = ia.id_integracao_api   \n"
                                 "   and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')\n"
                                 "   and ia.url                 is not null              "),
                  {{QStringLiteral("NomeRecurso"), nomeRecurso},
                   {QStringLiteral("nomeApi"), nomeApi}});
}

} // namespace pcp::session
