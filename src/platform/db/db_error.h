#pragma once

#include <QString>
#include <stdexcept>

namespace pcp::db {

// Every failure of the data layer. Server errors carry the SQLSTATE and the
// server's own text, which the error presenter hands to the database for a
// sentence the user can read.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = {},
                     const QString& detail = {}, const QString& constraint = {});

    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& detail() const { return detail_; }
    const QString& constraint() const { return constraint_; }
    // "SQLSTATE: message" plus detail lines: the raw technical text.
    QString fullText() const;

    // A failure the data layer itself says in one sentence for the user (a
    // lost connection, a lock wait, a row changed by someone else); the
    // server's own text, if any, stays in the detail.
    static DbError forUser(const QString& sentence, const QString& sqlState = {},
                           const QString& technical = {});
    bool isForUser() const { return forUser_; }
    bool isConnectionLost() const { return sqlState_.startsWith(QLatin1String("08")); }

private:
    QString message_;
    QString sqlState_;
    QString detail_;
    QString constraint_;
    bool forUser_ = false;
};

// The sentences of DbError::forUser.
namespace messages {
inline const QString kRecordChanged = QStringLiteral(
    "Falha na atualização: o registro não foi encontrado (alterado ou excluído por outro usuário).");
inline const QString kConnectionLost = QStringLiteral(
    "A conexão com o banco de dados foi perdida. Os dados digitados continuam na tela: "
    "anote-os, feche o programa e entre novamente para gravá-los.");
inline const QString kCommitOutcomeUnknown = QStringLiteral(
    "A conexão com o banco de dados caiu durante a gravação e não é possível saber se os dados "
    "foram gravados. Os dados digitados continuam na tela: anote-os, feche o programa, entre "
    "novamente e confira o registro antes de gravar outra vez.");
inline const QString kLockTimeout = QStringLiteral(
    "O registro está sendo alterado por outro usuário e não pôde ser gravado. Os dados digitados "
    "continuam na tela: tente gravar novamente em alguns instantes.");
} // namespace messages

} // namespace pcp::db
