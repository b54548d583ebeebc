#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>

#include "mainwindow.h"

namespace {

// For the start-up benchmark only (KLADDO_STARTZEIT_MELDEN set): once the window is on the
// screen, the time of the monotonic clock in nanoseconds goes to standard output and the
// program ends without the closing question.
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rc = 0;
    {
        MainWindow w;
        StartzeitMelder melder;
        if (qEnvironmentVariableIsSet("KLADDO_STARTZEIT_MELDEN")) {
            w.winId();
            w.windowHandle()->installEventFilter(&melder);
        }
        w.show();
        rc = app.exec();
    }
    return rc;
}
