#pragma once

#include "search_dialog.h"

#include <QVariant>

class QObject;

namespace pcp::framework {

enum TPesquisaStyle { pgSingle = 0, pgWordSearch = 1 };

// The shared search dialog: lists the rows of a caller's statement, lets
// the user narrow and sort them, and returns one column of the chosen row.
// Created once at module start-up and hidden between openings.
class TF_PesquisaGlobal5 : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // The value of column `ResultField` (from 1) of the chosen row, or null
    // when the user cancels. `DefaultField` and `DefaultOperator` (from 1)
    // preselect the search column and operator.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  TPesquisaStyle Style, const QString& OrderField = {});

    // The style of the current opening.
    int Tag() const { return wordSearchOn() ? pgWordSearch : pgSingle; }

    QToolButton* B_Tabela;

protected:
    TF_PesquisaGlobal5(const QString& objectName, QWidget* parent);
    void applyPick(int resultField, const QStringList& values) override;
};

// Shared dialogs the module creates and frees with the search dialog; no
// screen of the module opens them, so they add nothing to it.
class TF_PesquisaGlobal : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
};

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
};

// The shared search dialogs, created by the module's start-up and freed by
// LibExit (or with `owner`); null outside that time.
void createSharedSearches(QObject* owner);
void freeSharedSearches();
TF_PesquisaGlobal* F_PesquisaGlobal();
TF_PesquisaGlobal2* F_PesquisaGlobal2();
TF_PesquisaGlobal5* F_PesquisaGlobal5();
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report();

} // namespace pcp::framework
