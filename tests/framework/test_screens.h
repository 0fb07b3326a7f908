#pragma once

#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"

namespace pcp::db {
class Database;
}
namespace pcp::ui {
class DataGrid;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
}

// A small browse screen over a scratch table and its detail screen, built
// only from the templates: what a real screen adds is its SQL, controls
// and handlers.
namespace pcp::framework_test {

// Creates the scratch table public.fw_item with three rows, replacing an
// earlier one. Its CHECK (peso >= 0) lets a save be rejected.
void createScratchTable(db::Database& database);

class TF_TesteCadastroDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteCadastroDetalhe(QWidget* parent = nullptr);

    ui::DBEdit* Edit_Nome;
    ui::DBEdit* Edit_Peso;
    ui::DBDateEdit* Edit_Data;
    ui::DBCheckBox* Check_Ativo;
    ui::DBMemo* Memo_Obs;

    // Binds the controls to the opener's query.
    void bindTo(db::Query* query);
};

class TF_TesteCadastro : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteCadastro(QWidget* parent = nullptr);

    ui::DataGrid* Grid;
    TF_TesteCadastroDetalhe* F_TesteCadastroDetalhe;

protected:
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
};

// The screen as the scenario runner opens it: scratch table made, shown.
QWidget* openTesteCadastro();

} // namespace pcp::framework_test
