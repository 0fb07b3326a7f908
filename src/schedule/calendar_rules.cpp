/*
 * Places the planning calendar and styles its items. posicaoCalendario gets the month before the
 * base date and its weekday figures from the server, and primeiraColunaVisivel turns them into the
 * base date's column. chaveItemCalendario and aparenciaItemCalendario key and colour a planner
 * item from its MainTable row, and both check mother orders (TABELA_MAE non-zero) first.
 */
#include "calendar_rules.h"

#include "data/order_codes.h"
#include "data/order_columns.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/planner/planner_item.h"

namespace pcp::schedule {

namespace {

constexpr int kFontSize = 7;

void setFont(ui::PlannerItem& item, bool bold)
{
    item.fontSize = kFontSize;
    item.bold = bold;
}

QColor releasedFontColor(const db::RowRef& row)
{
    if (!row.isNull("DATA_FECHAMENTO"))
        return QColor(0, 128, 0);
    const QString situacao = row.asString(data::tabela_pcp::SITUACAO);
    if (situacao == data::situacao::Ativa)
        return QColor(0, 0, 255);
    if (situacao == data::situacao::Concluida)
        return QColor(0, 0, 0);
    if (situacao == data::situacao::Pausa)
        return QColor(255, 0, 0);
    return {};
}

} // namespace

QDate CalendarPosition::primeiroDia() const
{
    const QDate primeiro(anoInicial, mesInicial, 1);
    // Qt numbers Monday 1 to Sunday 7, so stepping back dayOfWeek() - 1 days reaches the Monday of
    // the 1st's week; e.g. a 1st on Wednesday (3) steps back 2 days.
    return primeiro.addDays(1 - primeiro.dayOfWeek());
}

int primeiraColunaVisivel(int diaSemana, int ultimoDia, int diaAtual)
{
    // The column is the 1st's distance from its Monday (diaSemana - 2, or 6 for Sunday), plus
    // ultimoDia, plus diaAtual - 1; e.g. a 1st on Wednesday (4), a 30-day month and base day 10
    // give 30 + 10 + 4 - 3 = 41.
    if (diaSemana == 1)
        return ultimoDia + diaAtual + diaSemana + 4;
    if (diaSemana == 2)
        return ultimoDia + diaAtual - 1;
    return ultimoDia + diaAtual + diaSemana - 3;
}

CalendarPosition posicaoCalendario(db::Database& database, const QDate& dataBase)
{
    const db::Result r = database.exec(
        "select /*PRG# 7173*/ to_char(x.anterior, 'MM') mes_inicial, to_char(x.anterior, 'YYYY') ano_inicial,\n"
        "       to_char(date_trunc('month', x.anterior), 'D') dia_semana_mes_inicial,\n"
        "       to_char(date_trunc('month', x.anterior) + interval '1 month' - interval '1 day', 'DD')"
        " ultimo_dia_mes_inicial,\n"
        "       to_char(x.data, 'DD') dia_atual\n"
        "  from (select CAST(:data AS timestamp) AS data,"
        " norta.add_months(CAST(:data AS timestamp), -1) AS anterior) x",
        {{"data", dataBase}});
    CalendarPosition p;
    p.mesInicial = r.value(0, 0).toInt();
    p.anoInicial = r.value(0, 1).toInt();
    p.primeiraColuna =
        primeiraColunaVisivel(r.value(0, 2).toInt(), r.value(0, 3).toInt(), r.value(0, 4).toInt());
    return p;
}

QVariant chaveItemCalendario(const db::RowRef& row)
{
    if (row.asFloat("TABELA_MAE") != 0)
        return QStringLiteral("M%1").arg(qint64(row.asFloat(data::tabela_pcp::ID_TABELA_PCP)));
    return row.value(data::tabela_pcp::ID_TABELA_PCP);
}

void aparenciaItemCalendario(const db::RowRef& row, ui::PlannerItem& item)
{
    if (row.asFloat("TABELA_MAE") != 0) {
        item.fontColor = QColor(255, 143, 32);
        setFont(item, true);
        return;
    }
    if (row.asString(data::tabela_pcp::LIBERADO) == "0") {
        item.fontColor = QColor(128, 128, 128);
        setFont(item, true);
        return;
    }
    // Released rows get a background by PROCESSADO, bold only while unprocessed, and then a state
    // font colour if releasedFontColor finds one.
    const bool processado = row.asString("PROCESSADO") == "1";
    item.color = processado ? QColor(207, 251, 200) : QColor(255, 255, 128);
    setFont(item, !processado);
    if (const QColor font = releasedFontColor(row); font.isValid())
        item.fontColor = font;
}

} // namespace pcp::schedule
