#ifndef HILFE_PAARUNG_H
#define HILFE_PAARUNG_H

#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// A copy of the program in a process of its own, run by the test executable itself and
// steered line by line through its standard input. The child answers each command with one
// line "@@ <json>" on its standard output.
namespace PaarungHilfe {

// True inside such a child (KLADDO_KIND is set).
bool istKind();

// The child's side: builds the main window (a stored first list of table 7 for the role
// "erstliste", a first start otherwise) and serves commands until "ende" or "schliessen".
// With langsam its boxes are answered by a slow keeper (every question with Yes) whom the
// command "halten <ms>" makes leave the next box open that long.
void kindLaufen();

class Kind
{
public:
    // rolle: "erstliste" or "zweitliste"; testFunktion: the test function that runs kindLaufen.
    Kind(const QString& rolle, const QString& adresse, const QStringList& peers, const QString& testFunktion,
         bool langsam = false);
    ~Kind();

    // The child keeps its home in pfad, so that a later child with the same folder finds its
    // list as a restarted program would.
    void heimIn(const QString& pfad) { festesHeim = pfad; }
    // A variable of the child's environment, for the next start.
    void umgebung(const QString& name, const QString& wert) { extraUmgebung[name] = wert; }
    bool starten();
    // Ends the process with SIGKILL: nothing of its own closing runs.
    void toeten();
    // Stops the process with SIGSTOP, as a closed laptop lid would, and lets it run on with
    // SIGCONT. A stopped child answers no command.
    bool anhalten();
    bool fortsetzen();
    bool laeuft() const;
    // Sends a command and waits for its answer, running the event loop meanwhile; an empty
    // object when none came in time.
    QJsonObject befehl(const QString& zeile, int wartenMs = 20000);
    QJsonObject zustand() { return befehl(QStringLiteral("zustand")); }
    QString fehlerAusgabe() const { return fehler; }

private:
    QString rolle;
    QString adresse;
    QStringList peers;
    QString funktion;
    bool langsam;
    QString heim; // the child's home folder, which a killed child cannot remove
    QString festesHeim;
    QMap<QString, QString> extraUmgebung;
    bool angehalten = false;
    std::unique_ptr<QProcess> prozess;
    QByteArray puffer;
    QString fehler;
};

} // namespace PaarungHilfe

#endif
