#ifndef NACHDEMZEIGEN_H
#define NACHDEMZEIGEN_H

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs an action once, right after the watched window has been shown; goes with the window
// when it is never shown.
class NachDemZeigen : public QObject
{
public:
    NachDemZeigen(QWidget* fenster, std::function<void()> aktion)
        : QObject(fenster), aktion(std::move(aktion))
    {
        fenster->installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt == parent() && ereignis->type() == QEvent::Show) {
            objekt->removeEventFilter(this);
            // Queued, so that the window is on the screen before the action runs.
            QTimer::singleShot(0, parent(), aktion);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> aktion;
};

#endif
