#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pcp::ui {

// Enter as the classic desktop screens handle it with key preview on: in a
// data grid the selected column moves right (wrapping), in a memo Enter is
// left to the memo when `memoKeepsEnter`, anywhere else it is swallowed and
// the focus moves to the next control.
class EnterKeyPreview : public QObject {
    Q_OBJECT
public:
    EnterKeyPreview(QWidget* window, bool memoKeepsEnter);
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool memoKeepsEnter_;
    bool active_ = true;
};

} // namespace pcp::ui
