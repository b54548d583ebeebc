#ifndef UHR_H
#define UHR_H

#include <QDateTime>

// The one clock of the program. Everything that needs the current time asks here,
// so that a test can stop the clock at a moment of its choice and move it on.
namespace Uhr {

// The current local date and time, or the time the clock was set to.
QDateTime jetzt();

// Stops the clock at the given moment (until it is moved on or runs again).
void stelle(const QDateTime& zeit);

// Moves a stopped clock on by the given seconds; a running clock is stopped there first.
void vorstellen(qint64 sekunden);

// Back to the system clock.
void laufen();

} // namespace Uhr

#endif
