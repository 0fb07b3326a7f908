#pragma once

#include <QDate>
#include <QVariant>

namespace pcp::db {
class Database;
class RowRef;
} // namespace pcp::db
namespace pcp::ui {
struct PlannerItem;
}

namespace pcp::schedule {

// Where the calendar starts for a base date: the month before it, and the
// column (0-based, weeks starting on Monday) that holds the base date.
struct CalendarPosition {
    int mesInicial = 0;
    int anoInicial = 0;
    int primeiraColuna = 0;
    // The Monday that opens the calendar's first week.
    QDate primeiroDia() const;
};

// The first visible column from the weekday of the 1st of the month before
// (`diaSemana`, Sunday = 1), that month's last day and the base day.
int primeiraColunaVisivel(int diaSemana, int ultimoDia, int diaAtual);

// ReposicionarCalendario: the month, year and weekday figures come from the
// server for the base date.
CalendarPosition posicaoCalendario(db::Database& database, const QDate& dataBase);

// The calendar key of a MainTable row: the order number, or "M" and the
// number for a mother order, whose numbers are counted apart and may equal
// an order's.
QVariant chaveItemCalendario(const db::RowRef& row);

// DBWeekSource1FieldsToItem: colours and font of a calendar item from its
// MainTable row.
void aparenciaItemCalendario(const db::RowRef& row, ui::PlannerItem& item);

} // namespace pcp::schedule
