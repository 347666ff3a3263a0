/*
 * Gives a dialog its window flags and an event filter that undoes a minimise. The filter only
 * queues the restore, which then runs from the event loop.
 */
#include "platform/ui/fixed_dialog_frame.h"

#include <QEvent>
#include <QTimer>

namespace orbelin::ui {

namespace {

class StaysRestored : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* dialog = static_cast<QWidget*>(watched);
            if (dialog->windowState() & Qt::WindowMinimized)
                // After the window system's change is through: back, and in front.
                QTimer::singleShot(0, dialog, [dialog] {
                    // Only the minimised bit is cleared, so a maximised state survives. With the
                    // dialog as the timer's context, nothing runs once it is destroyed.
                    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
                    dialog->show();
                    dialog->raise();
                    dialog->activateWindow();
                });
        }
        return false;
    }
};

}  // namespace

void UseFixedDialogFrame(QWidget& dialog)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    dialog.setWindowFlags(flags);
    // The dialog owns the filter as its child, so both go together.
    dialog.installEventFilter(new StaysRestored(&dialog));
}

}  // namespace orbelin::ui
