#pragma once

// Fixture for the database routine tests: one session per test, all work
// inside a transaction that is rolled back, so tests never see each other's
// rows and the shared test database stays as the template left it.

#include "support/test_database.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <optional>
#include <vector>

namespace pcp::test {

class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = TestDatabase::shared().connect();
        run("BEGIN");
    }
    void TearDown() override
    {
        if (conn_) {
            PQclear(PQexec(conn_, "ROLLBACK"));
            PQfinish(conn_);
        }
    }

    // Runs a statement with text parameters ($1, $2 ...; std::nullopt = NULL);
    // fails the test on a server error. Returns the first column of the first
    // row, std::nullopt when it is NULL or there is no row.
    std::optional<QString> value(const QString& sql, const std::vector<std::optional<QString>>& params = {})
    {
        QString error;
        auto r = execute(sql, params, &error);
        EXPECT_TRUE(error.isEmpty()) << sql.toStdString() << "\n" << error.toStdString();
        return r;
    }
    QString text(const QString& sql, const std::vector<std::optional<QString>>& params = {})
    {
        return value(sql, params).value_or(QStringLiteral("<null>"));
    }
    void run(const QString& sql, const std::vector<std::optional<QString>>& params = {}) { value(sql, params); }

    // Runs a statement that must fail; returns the server's primary message
    // (empty when it did not fail). The transaction goes on.
    QString error(const QString& sql, const std::vector<std::optional<QString>>& params = {})
    {
        PQclear(PQexec(conn_, "SAVEPOINT expect_error"));
        QString message;
        execute(sql, params, &message);
        PQclear(PQexec(conn_, message.isEmpty() ? "RELEASE SAVEPOINT expect_error"
                                                : "ROLLBACK TO SAVEPOINT expect_error"));
        return message;
    }
    // Runs several statements without parameters; fails the test on an error.
    void script(const QString& sql)
    {
        PGresult* r = PQexec(conn_, sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
        PQclear(r);
    }

    // A small plant: company 901 with a store, materials, a technical sheet
    // (per 10 kg of product: 2 boxes, 0.5 kg salt, 12 kg carcass as raw
    // material and a packaging component of 1 film, taken 3 times), a
    // deboning line and order 990001 planned for 10/05/2024 with 100 kg of
    // product 9801.
    void loadPlant()
    {
        script(R"SQL(
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social, sif) VALUES (901, 'Frigorífico Teste', 77);
INSERT INTO norta_mat.unidade_medida VALUES ('KG', 'Quilo'), ('UN', 'Unidade') ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.almoxarifado VALUES (9501, 901, 'Insumos', 1);
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material) VALUES
  (9101, 'Caixa', 'UN', NULL), (9102, 'Sal', 'KG', NULL), (9103, 'Carcaça', 'KG', 'P'),
  (9104, 'Picanha', 'KG', 'P'), (9105, 'Filme', 'UN', NULL);
INSERT INTO norta_ven.linha (sequencial_linha, codigo_linha, descricao, origem) VALUES (9601, 1, 'Cortes', 'P');
INSERT INTO norta_pcp.ficha_tecnica (id_ficha_tecnica, descricao, fator) VALUES (9701, 'Picanha', 10), (9702, 'Embalagem', 1);
INSERT INTO norta_pcp.ficha_tecnica_item
  (id_ficha_tecnica_item, id_ficha_tecnica, tipo, especie, codigo_material, quantidade, id_ficha_tecnica_componente) VALUES
  (97011, 9701, 'M', 'I', 9101, 2, NULL), (97012, 9701, 'M', 'I', 9102, 0.5, NULL),
  (97013, 9701, 'M', 'M', 9103, 12, NULL), (97014, 9701, 'C', NULL, NULL, 3, 9702),
  (97021, 9702, 'M', 'I', 9105, 1, NULL);
INSERT INTO norta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha, id_ficha_tecnica) VALUES
  (9801, 98001, 'Picanha', 9104, 9601, 9701), (9802, 98002, 'Carcaça', 9103, 9601, NULL);
INSERT INTO norta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, codigo_almoxarifado_insumo)
  VALUES (9901, 901, 'Desossa', 'D', 9501);
INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao, id_linha_producao, data_programacao, liberado)
  VALUES (990001, 901, 'P', 'OP TESTE', 9901, '2024-05-10', 1);
INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir)
  VALUES (9900011, 990001, 901, 9801, 100);
)SQL");
    }

    QString sqlstate_ = {};

    PGconn* conn_ = nullptr;

private:
    std::optional<QString> execute(const QString& sql, const std::vector<std::optional<QString>>& params,
                                   QString* error)
    {
        std::vector<QByteArray> storage;
        std::vector<const char*> values;
        storage.reserve(params.size());
        for (const auto& p : params) {
            if (p) {
                storage.push_back(p->toUtf8());
                values.push_back(storage.back().constData());
            } else {
                values.push_back(nullptr);
            }
        }
        PGresult* r = PQexecParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        std::optional<QString> out;
        const auto status = PQresultStatus(r);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0))
                out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        } else {
            const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            *error = QString::fromUtf8(primary ? primary : PQresultErrorMessage(r));
            sqlstate_ = QString::fromUtf8(state ? state : "");
        }
        PQclear(r);
        return out;
    }
};

} // namespace pcp::test
