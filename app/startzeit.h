#ifndef STARTZEIT_H
#define STARTZEIT_H

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>

// For the start-up benchmark: once the window it watches is on the screen, the time of the
// monotonic clock in nanoseconds goes to standard output and the program ends.
class StartzeitMelder : public QObject
{
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* fenster = qobject_cast<QWindow*>(o);
        if (e->type() == QEvent::Expose && fenster && fenster->isExposed() && !gemeldet) {
            gemeldet = true;
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    bool gemeldet = false;
};

#endif
