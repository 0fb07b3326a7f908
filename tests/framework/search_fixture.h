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

    WindowedDialogs windowed;
    pcp::ui::ScopedDialogs windows{&windowed};
};
