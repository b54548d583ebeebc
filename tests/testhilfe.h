#ifndef TESTHILFE_H
#define TESTHILFE_H

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantList>

class QDialog;
class QSqlDatabase;

namespace TestHilfe {

// Gives the test process a fresh HOME and XDG folders and keeps the program off the
// network, before any QApplication exists. Returns the temporary folder.
QString frischeUmgebung();
// Points HOME and the XDG folders at the folder h and creates them.
void heimSetzen(const QString& h);

// Removes the data folder and the settings store, for a test that wants a first start.
void allesLoeschen();

// The data folder "$HOME/Documents/Kladdo" (created).
QString datenOrdner();
QString datenbankDatei();
QString einstellungsDatei();

// The settings store exactly as the program opens it.
QVariant einstellung(const QString& key);
void setzeEinstellung(const QString& key, const QVariant& value);

// A game row of table SpielListe: Zeile followed by the 17 game values.
struct SpielZeile {
    int zeile;
    QVariantList werte; // 17 values, Spiel .. Reizung
};

struct Spieler {
    int nr;
    QString name;
    bool mitglied = true;
    bool preisskat = true;
};

// Writes kladdo.db in the data folder before the window is built.
struct DatenbankFixture {
    QList<Spieler> register_;    // table Spieler
    QList<Spieler> teilnehmer;   // table Teilnehmer, in seat order
    bool mitSettings = true;
    int tischNr = 1;
    int serie = 1;
    int anzahlSpiele = 36;
    int modus = 0;
    int blPunkte = 500;
    QString datum = QStringLiteral("2026-12-18");
    QString gruppe = QStringLiteral("AA");
    QList<SpielZeile> spiele;

    void schreiben() const;
};

// Runs a statement on kladdo.db through a connection of its own.
QList<QVariantList> abfrage(const QString& sql);

// Holds the write lock of kladdo.db while it lives, as another program writing to the same
// database would: the program can read, but every write of its own fails once it has waited.
class SchreibSperre
{
public:
    SchreibSperre();
    ~SchreibSperre();

private:
    QString name;
};

// How long a helper keeps answering a box or dialog before it closes it by force and fails
// the test, so that no test waits on a dialog without end.
constexpr int dialogFristMs = 30000;

// Answers every message box that opens while it lives, and records what it showed. It keeps
// pressing the chosen button until the box is gone.
class MeldungsHelfer : public QObject
{
    Q_OBJECT
public:
    struct Meldung {
        QString titel;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton standard; // the default button, NoButton when none
    };

    MeldungsHelfer();
    ~MeldungsHelfer() override;

    // The next answers, in order; when none is queued: Ok when offered, else No.
    void antworte(QMessageBox::StandardButton knopf, int mal = 1);
    QList<Meldung> meldungen;
    QStringList texte() const;
    void leeren() { meldungen.clear(); }

private:
    struct Offen {
        QPointer<QMessageBox> box;
        QMessageBox::StandardButton knopf;
        QElapsedTimer seitKlick;
        QElapsedTimer seitOffen;
    };
    void pruefe();
    void druecke(Offen& o);
    QTimer timer;
    QList<QMessageBox::StandardButton> antworten;
    QList<Offen> offen;
};

// Answers the next dialog that finde() returns: ansehen() once when it has opened, then
// schliessen() again and again, while it is the active modal window, until it is gone. A
// dialog still open after fristMs is rejected by force and the test fails.
class DialogHelfer : public QObject
{
    Q_OBJECT
public:
    DialogHelfer(std::function<QDialog*()> finde, std::function<void(QDialog*)> ansehen,
                 std::function<void(QDialog*)> schliessen, int fristMs = dialogFristMs);
    ~DialogHelfer() override;

    // The dialog has been seen and has closed again.
    bool fertig() const;

private:
    void pruefe();
    std::function<QDialog*()> finde;
    std::function<void(QDialog*)> ansehen;
    std::function<void(QDialog*)> schliessen;
    int frist;
    QTimer timer;
    QElapsedTimer seitStart;
    QElapsedTimer seitVersuch;
    QPointer<QDialog> dialog;
    bool gesehen = false;
    bool abgebrochen = false;
};

// The active modal window when it is of type T.
template <class T>
T* offenerDialog()
{
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Watches the whole test run: a dialog that stays open longer than the helpers' time with
// nobody answering it fails the running test and is closed.
class Waechter : public QObject
{
    Q_OBJECT
public:
    Waechter();

private:
    void pruefe();
    QTimer timer;
    QPointer<QWidget> offen;
    QElapsedTimer seit;
};

} // namespace TestHilfe

// Like QTEST_MAIN, with the fresh environment prepared before the application exists.
#define KLADDO_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        TestHilfe::frischeUmgebung();                                                          \
        QApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
        TestHilfe::Waechter waechter;                                                          \
        TestObject tc;                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                  \
    }

#endif
