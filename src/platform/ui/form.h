#pragma once

#include <QWidget>

class QEventLoop;

namespace pcp::ui {

// A top-level screen. Shown modally it runs its own loop until closed;
// shown modelessly, closing hides it and the owner decides when it goes.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Shows the form application-modal and returns once it is closed.
    void showModal();
    bool isShownModal() const { return loop_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QEventLoop* loop_ = nullptr;
};

} // namespace pcp::ui
