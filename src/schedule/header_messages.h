/*
 * Fixed texts the schedule header and browser actions show in confirmations, warnings and errors.
 * As inline variables, each constant is one shared object across every file that includes this
 * header. excluirOpMae formats the mother-order number into its question.
 */
#pragma once

#include <QString>

// Texts the schedule header shows, exactly as the planners know them.
namespace pcp::schedule::mensagens {

inline const QString kInformarFamilia = QStringLiteral("ATENÇÃO: É necessário informar a família !");
inline const QString kLinhaDesativada =
    QStringLiteral("ATENÇÃO: A linha de produção informada está desativada !");
inline const QString kInformarDataProgramacao =
    QStringLiteral("ATENÇÃO: É necessário informar a data de programação !");
// The escaped quotes keep the parameter and tab names inside double quotes in the message.
inline const QString kLoteAbateEtiqueta = QStringLiteral(
    "Não é permitido alterar o parâmetro \"Obrigatório Lote Abate nas Etiquetas produzidas\", "
    "existem Lotes de Abate informados na aba \"Pesagem Matéria-Prima\"");
inline const QString kRecepcaoOutraEmpresa =
    QStringLiteral("Recepção não cadastrada ou não pertence a Empresa da Ordem de Produção!");
inline const QString kTituloAtencao = QStringLiteral("Atenção");
inline QString excluirOpMae(qint64 id) { return QStringLiteral("Deseja excluir a OP Mãe %1?").arg(id); }
inline const QString kGerarConsumoTeorico = QStringLiteral("Deseja gerar o Consumo Teórico?");
inline const QString kConsumoTeoricoGerado = QStringLiteral("Consumo Teórico gerado com sucesso!");

} // namespace pcp::schedule::mensagens
