// Saving the order editor when the database refuses the COMMIT, when
// another planner changed the order meanwhile, or when a number typed is not
// of its field's kind: one message, the values typed kept, nothing lost.

#include "editor_fixture.h"

#include "platform/db/db_error.h"
#include "platform/ui/data_controls.h"

using namespace pcp;
using pcp::test::EditorTest;

namespace {

// Checks that a failed save shows one message and keeps what was typed: a COMMIT refused by the
// database, an order another connection changed meanwhile, and a priority with decimals. SetUp
// adds a deferred constraint trigger on tabela_pcp that raises while public.bloqueio holds a row,
// so inserts and updates pass and only their COMMIT fails; tests insert a row to arm it and delete
// it to disarm. TearDown drops the trigger and empties the table before the base TearDown closes
// the connections.
constexpr qint64 kDesossaBovina = 1;

class EditorSaveSafetyTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because run needs the observer connection it opens.
        EditorTest::SetUp();
        // A check that only the COMMIT runs: refuses while public.bloqueio
        // holds a row.
        run("create table if not exists public.bloqueio (motivo text);"
            "create or replace function public.recusa_no_commit() returns trigger language plpgsql as"
            " $$ begin if exists (select 1 from public.bloqueio) then raise exception 'Gravação bloqueada.';"
            " end if; return null; end $$;"
            "drop trigger if exists recusa_no_commit on norta_pcp.tabela_pcp;"
            "create constraint trigger recusa_no_commit after insert or update on norta_pcp.tabela_pcp"
            " deferrable initially deferred for each row execute function public.recusa_no_commit()");
    }
    void TearDown() override
    {
        // Runs before the base TearDown, which finishes the observer connection that run uses.
        run("drop trigger if exists recusa_no_commit on norta_pcp.tabela_pcp; delete from public.bloqueio");
        EditorTest::TearDown();
    }

    // col is pasted into the select, so it may be an expression as well as a column name.
    QString coluna(const QString& col, qint64 ordem)
    {
        return value(QStringLiteral("select %1 from norta_pcp.tabela_pcp where id_tabela_pcp = %2").arg(col).arg(ordem));
    }
};

// After the refused COMMIT the dataset must still mark the row Inserted, so the retry inserts it
// instead of updating a row that was never stored; the retry and B_Sair then add no message.
TEST_F(EditorSaveSafetyTest, ANewOrderWhoseCommitFailsStaysNewAndIsSavedByTheRetry)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    abre(linha);
    // Armed before the editor opens, so the first B_Grava reaches a COMMIT that fails.
    run("insert into public.bloqueio values ('fechamento')");
    framework::searchAnswers().pick("10");
    QStringList depoisDaFalha;
    db::UpdateStatus estado{};
    novo([&] {
        auto* e = editor();
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "ordem que falhou");
        test::control<QToolButton>(e, "b_familia")->click();
        e->B_Grava->click();
        depoisDaFalha = textos();
        estado = mainTable().updateStatus();
        EXPECT_EQ(test::control<pcp::ui::DBEdit>(e, "DBEdit4")->text().toUpper(), "ORDEM QUE FALHOU") << "the values typed stay";
        // Disarmed through the observer while the editor is still open, so the second B_Grava can
        // commit.
        run("delete from public.bloqueio");
        e->B_Grava->click();
        e->B_Sair->click();
    });
    EXPECT_EQ(depoisDaFalha, QStringList{"Gravação bloqueada."});
    EXPECT_EQ(estado, db::UpdateStatus::Inserted) << "still a new order: the retry inserts it";
    EXPECT_EQ(textos(), QStringList{"Gravação bloqueada."}) << "the retry saved without a word";
    EXPECT_EQ(value(QStringLiteral("select string_agg(descricao, ',') from norta_pcp.tabela_pcp"
                                   " where id_linha_producao = %1").arg(linha)),
              "ORDEM QUE FALHOU");
}

// The other connection changes description and quantity after the editor loaded the order; the
// save must report the changed record, keep the typed text on screen and leave the other planner's
// values in the table.
TEST_F(EditorSaveSafetyTest, ASaveOfAnOrderAnotherPlannerChangedEndsInTheConflictKeepingBoth)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    QString naTela;
    altera(ordem, [&] {
        auto* e = editor();
        // The other planner saves first: the description and the quantity.
        run(QStringLiteral("update norta_pcp.tabela_pcp set descricao = 'DO OUTRO', quantidade = 99"
                           " where id_tabela_pcp = %1").arg(ordem));
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit4"), "minha");
        e->B_Grava->click();
        naTela = test::control<pcp::ui::DBEdit>(e, "DBEdit4")->text().toUpper();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    EXPECT_EQ(textos().value(0), db::messages::kRecordChanged);
    EXPECT_EQ(naTela, "MINHA");
    // quantidade cast to float8 prints as 99, so the expected text is "DO OUTRO/99".
    EXPECT_EQ(coluna("descricao || '/' || quantidade::float8", ordem), "DO OUTRO/99");
}

// A decimal priority must be refused with a message naming PRIORIDADE and the text typed, no
// message may carry the database's error code 22P02, and the stored priority stays novaOrdem's 1.
TEST_F(EditorSaveSafetyTest, APriorityWithDecimalsIsRefusedInWordsBeforeThePost)
{
    const qint64 linha = novaLinha(kDesossaBovina);
    const qint64 ordem = novaOrdem(linha);
    abre(linha);
    altera(ordem, [&] {
        auto* e = editor();
        // QLocale formats 1.5 with the decimal separator the field parses, so the text is refused
        // as a non-integer rather than as garbage.
        typeInto(test::control<pcp::ui::DBEdit>(e, "DBEdit5"), QLocale().toString(1.5));
        test::control<pcp::ui::DBEdit>(e, "DBEdit4")->setFocus();  // leaving the field writes it
        e->B_Grava->click();
        dialogs.answer(ui::Button::No);
        e->B_Sair->click();
    });
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_EQ(textos().first(), QStringLiteral("'%1' não é um número inteiro válido para o campo PRIORIDADE.")
                                    .arg(QLocale().toString(1.5)));
    for (const QString& t : textos())
        EXPECT_FALSE(t.contains("22P02")) << t.toStdString();
    EXPECT_EQ(coluna("prioridade", ordem), "1");
}

} // namespace
