/*
 * showModal runs a local event loop that closeEvent quits once a close is accepted. loop_ is set
 * only while that loop runs, which is what isShownModal reads.
 */
#include "form.h"

#include <QCloseEvent>
#include <QEventLoop>

namespace pcp::ui {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::showModal()
{
    QEventLoop loop;
    loop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    setWindowModality(Qt::NonModal);
}

void Form::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && loop_)
        loop_->quit();
}

} // namespace pcp::ui
