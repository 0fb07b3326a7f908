#pragma once

#include "framework_fixture.h"

#include "framework/search_answers.h"
#include "framework/search_dialog.h"
#include "platform/ui/data_grid.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

// Search dialogs as a user sees them: real windows (offscreen), message
// boxes still answered from the script.
class WindowedDialogs : public pcp::ui::ScriptedDialogs {
public:
    bool showsWindows() const override { return true; }
};

class SearchTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        pcp::framework::searchAnswers().clear();
        FrameworkTest::TearDown();
    }

    // Code, description: the list the dialogs are opened on.
    static QString list(const QStringList& descriptions)
    {
        QStringList rows;
        for (int i = 0; i < descriptions.size(); ++i)
            rows << QStringLiteral("(%1, '%2')").arg(i + 1).arg(QString(descriptions[i]).replace("'", "''"));
        return QStringLiteral("SELECT * FROM (VALUES %1) v(\"Código\", \"Descrição\")").arg(rows.join(", "));
    }

    static void search(pcp::framework::SearchDialog* dialog, const QString& word,
                       QRadioButton* caseOption = nullptr)
    {
        if (caseOption)
            caseOption->setChecked(true);
        typeInto(dialog->Word_Search, word);
        dialog->B_Localiza->click();
    }

    // What a search lists: the descriptions of the rows found (a dialog left
    // open on several rows is then cancelled).
    static QStringList found(pcp::framework::SearchDialog* dialog, const QString& word)
    {
        search(dialog, word);
        QStringList rows;
        for (int row = 0; row < dialog->query()->recordCount(); ++row)
            rows << dialog->query()->valueAt(row, 1).toString();
        if (dialog->isVisible())
            dialog->B_Cancela->click();
        return rows;
    }

    // Words with a backslash, "%" or "_" for either dialog: a backslash is an
    // ordinary character, "%" and "_" are wild cards.
    struct PatternCase {
        int op;  // 1 Iniciado, 2 Finalizado, 3 Contendo
        QString word;
        QStringList rows;
    };
    const QString cuts = list({"Corte A\\B", "Corte \\", "Corte 50% magro", "Corte 50 magro", "Corte_1", "CorteX1"});
    const std::vector<PatternCase> patternCases{
        {3, "\\", {"Corte A\\B", "Corte \\"}},
        {2, "\\", {"Corte \\"}},
        {1, "corte a\\", {"Corte A\\B"}},
        {3, "a\\b", {"Corte A\\B"}},
        {3, "50%magro", {"Corte 50% magro", "Corte 50 magro"}},
        {3, "e_1", {"Corte_1", "CorteX1"}},
        {1, "corte_", {"Corte A\\B", "Corte \\", "Corte 50% magro", "Corte 50 magro", "Corte_1", "CorteX1"}},
    };

    WindowedDialogs windowed;
    pcp::ui::ScopedDialogs windows{&windowed};
};
