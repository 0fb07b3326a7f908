#pragma once

#include "platform/db/query.h"

#include <QObject>
#include <functional>

namespace pcp::db {
class Database;
}

namespace pcp::schedule {

// What the header rules need from the order editor while it exists; every
// member may stay empty (no editor shown).
struct OrderEditorLink {
    std::function<bool()> shown;
    std::function<void(bool enabled)> enableOperationSelector;  // cxDBRadioGroup1
    std::function<void(const QString& situacao)> setSituacaoAtual;
};

// The life of an order header in the browser's MainTable: defaults of a new
// row, the checks and derived values of every post, and the write right
// after it. Installs itself on the query's events (after any handler
// already there, which still runs first) and takes them back when
// destroyed. Messages go through pcp::ui::dialogs(); a refusal ends the
// post with a silent abort, leaving the row in its editing state.
class HeaderRules {
public:
    // `linha` is the line selector's query (Q_Empresa, current row = the
    // selected line); `parametros` the company's planning parameters
    // (Q_Parametros).
    HeaderRules(db::Database& database, db::Query& mainTable, const db::Query& linha,
                const db::Query& parametros, OrderEditorLink editor = {});
    HeaderRules(const HeaderRules&) = delete;
    HeaderRules& operator=(const HeaderRules&) = delete;

private:
    void afterInsert();
    void beforePost();
    void afterPost();

    bool editorShown() const;
    QVariant scalar(const QString& sql, const db::Params& params) const;
    int ordersAt(const QVariant& dataProgramacao, const QVariant& exceptId) const;

    void checkFamily();
    void readFamily();
    void readLine();
    void deriveTexts();
    void checkPlannedDate();
    void deriveDescription();
    void checkSlaughterLotFlag();
    void readThirdParty();
    void computeStatus();
    void readGoodsReceipt();

    db::Database& db_;
    db::Query& table_;
    const db::Query& linha_;
    const db::Query& parametros_;
    OrderEditorLink editor_;
    // Owns this object's handlers on the query's events; declared last so it
    // goes first and no handler runs on a half-destroyed object.
    QObject owner_;
};

} // namespace pcp::schedule
