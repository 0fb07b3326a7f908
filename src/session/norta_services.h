#pragma once

// The small services every screen shares: audit log, configuration and
// session look-ups, generic look-ups, sequences, the scratch IN-list table,
// the integration console, widget helpers and number routines.
//
// Every service that talks to the database takes the session as its last
// argument, the module's shared session by default.

#include "platform/db/result.h"
#include "session/session.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace pcp::db {
class Database;
class Query;
} // namespace pcp::db

namespace pcp::session {

// ---- audit log -------------------------------------------------------------

// Writes one row into norta.log_norta when the audit is on (setting
// ativa_log_auditoria = 0), the user is not the owner account and a browse
// screen exists. Its commit makes everything pending on the session
// permanent. Never fails.
void GravaLogAuditoria(const QString& observacao, const QString& acao, const QString& form,
                       db::Database& database = Database1());

// Set by the browse template when it is created; the audit log waits for it.
void setBrowseScreenCreated(bool created);
bool browseScreenCreated();

// ---- session and configuration ---------------------------------------------

// A column (or column expression) of the single norta.config_norta row;
// null when there is no row. The name comes from the calling code.
QVariant ParametroSistema(const QString& nome, db::Database& database = Database1());
QString UsuarioBanco(db::Database& database = Database1());
qint64 CodigoUsuarioBanco(db::Database& database = Database1());
int EmpresaAtual(db::Database& database = Database1());
// "<Todas>" for 0 or less; the company's name upper-cased; empty when unknown.
QString NomeEmpresa(double codigoEmpresa, db::Database& database = Database1());
// The current company's logo; nothing when absent, null or on any failure.
std::optional<QImage> LogotipoEmpresa(db::Database& database = Database1());
QDateTime DataHoraServidor(db::Database& database = Database1());

// ---- generic look-ups --------------------------------------------------------

// One column of a row found by key. Table, column and key column come from
// the calling code and must be plain (qualified) names; the key value is
// always bound; `condicao` is an extra SQL condition written by the caller.
// Null when no row.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QVariant& valorChave, const QString& condicao = {},
                    db::Database& database = Database1());

struct CampoRegistro {
    QString name;  // as the server returns it
    db::FieldKind kind;
    QString value;  // as text; empty for null
};

struct Registro {
    std::vector<CampoRegistro> campos;
    // The field of that name (case-insensitive), or null when absent.
    const CampoRegistro* campo(const QString& name) const;
};

// The whole row found by key, fields as text; nothing when no row.
std::optional<Registro> BuscaRegistro(const QString& tabela, const QString& colunas,
                                      const QString& colunaChave, const QVariant& valorChave,
                                      const QString& condicao = {},
                                      db::Database& database = Database1());

// Next value of a sequence; any failure raises "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia, db::Database& database = Database1());

// The session's scratch IN-lists (norta.clausula_in).
void LimpaClausulaIn(int chave, db::Database& database = Database1());
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other value
// raises "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const QVariant& valor, db::Database& database = Database1());

// `ativo` of a label layout; 0 when there is no such layout.
double LayoutAtivo(double idLayoutExp, db::Database& database = Database1());

// ---- external ERP console -----------------------------------------------------

enum class TRecursoIntegracaoProtheus {
    riGRUPO,
    riFAMILIA,
    riPRODUTO,
    riRECEBIMENTOANIMAIS,
    riACERTOPECUARISTA,
    riABATE,
    riQUARTEIO,
    riDESOSSA,
    riRECLASSIFICACAO,
    riREPROCESSO,
    riINVENTARIO,
    riROMANEIOEXPEDICAO,
    riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO,
};

// The name stored in norta_mat.integracao_recurso ("ABATE" for riABATE).
QString nomeRecurso(TRecursoIntegracaoProtheus recurso);

bool IntegracaoProtheusAtiva(db::Database& database = Database1());

// Runs the console procedure of the resource with the key, the operation
// letter (0 I, 1 U, 2 D) and, for reclassification, the extra text, all
// bound. Reports every failure itself as information and answers false.
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave,
                            int operacao, const QString& extra = {},
                            db::Database& database = Database1());

bool RecursoIntegracaoAtivo(const QString& nomeApi, const QString& nomeRecurso,
                            db::Database& database = Database1());

// ---- widgets -------------------------------------------------------------------

// Locks or unlocks a panel, depth first: line edits become read-only (still
// readable and focusable), the other input controls, buttons and grids are
// disabled. Panels themselves are left as they are.
void HabilitaControles(QWidget* container, bool habilitar);

// True when the current row carries changes: a modified blob; while
// editing, a field whose text differs from the text as loaded; while
// inserting, a field that is not null.
bool RegistroAlterado(const db::Query* query);

// The remote-desktop client's name when it is a usable one, otherwise the
// computer's name (up to 15 characters); upper case.
QString NomeTerminal();

// Asks for a file and writes every row of the grid (groups expanded) to an
// .xlsx or .xls spreadsheet.
void ExportaGridExcel(QAbstractItemView& grid);

// Puts the buttons of a toolbar laid out by a box layout in the order of
// their integer property "tag" (0..N-1); hidden ones leave no gap.
void OrdenaBotoesToolbar(QWidget& toolbar);

// ---- text and numbers ------------------------------------------------------------

QString SomenteDigitos(const QString& texto);
// A number typed with the locale's separators ("1.234,5" with a decimal
// comma); `padrao` when the text is not a number.
double TextoParaNumero(const QString& texto, double padrao);
// Rounds to `casas` decimals, ties to the even neighbour.
double ArredondaDecimais(int casas, double valor);

} // namespace pcp::session
