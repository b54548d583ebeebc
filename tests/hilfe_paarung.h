#ifndef HILFE_PAARUNG_H
#define HILFE_PAARUNG_H

#include <QJsonObject>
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
// "erstliste", a first start otherwise) and serves commands until "ende".
void kindLaufen();

class Kind
{
public:
    // rolle: "erstliste" or "zweitliste"; testFunktion: the test function that runs kindLaufen.
    Kind(const QString& rolle, const QString& adresse, const QStringList& peers, const QString& testFunktion);
    ~Kind();

    bool starten();
    // Sends a command and waits for its answer; an empty object when none came in time.
    QJsonObject befehl(const QString& zeile, int wartenMs = 20000);
    QJsonObject zustand() { return befehl(QStringLiteral("zustand")); }
    QString fehlerAusgabe() const { return fehler; }

private:
    QString rolle;
    QString adresse;
    QStringList peers;
    QString funktion;
    std::unique_ptr<QProcess> prozess;
    QByteArray puffer;
    QString fehler;
};

} // namespace PaarungHilfe

#endif
