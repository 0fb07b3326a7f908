#pragma once

// What the line dialogs share about their controls: look-up buttons opened
// also with F3, and fields switched on (white) and off (grey).

class QToolButton;
class QWidget;
class QString;

namespace pcp::lines {

// The "..." button beside a look-up field.
QToolButton* botaoPesquisa(const QString& name, QWidget* parent);
// F3 in a look-up field runs its search button when that is enabled.
void pesquisaComF3(QWidget* field, QToolButton* button);
// Enables a control; an edit turns white, or grey when disabled.
void habilita(QWidget* control, bool on);

} // namespace pcp::lines
