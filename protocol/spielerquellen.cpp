/*
 * Fills the register table Spieler from a text file of bare names or from a list of "|"-separated
 * lines, then shows it in the selection model. Either way the input is parsed and its names are
 * checked by the rule of pruefeSpielerName first; then registerErsetzen swaps the whole table and
 * spielerAuswahlFuellen reads it back, so the model follows what the table holds. Refused names of
 * the file end in a message box, refused lines of the list in the log.
 */
#include "mainwindow.h"

#include <QDebug>
#include <QFile>
#include <QMessageBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextCodec>

#include <algorithm>

#include "dateisicher.h"
#include "spielerquellen.h"
#include "spielerzeile.h"
#include "sql.h"

QStringList namenAusSpielerDatei(const QByteArray& inhalt, QStringList* abgelehnt)
{
    QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
    QStringList namen;
    for (QByteArray zeile : inhalt.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        // A line "Anna", NUL, "x" counts as "Anna"; one that starts with a NUL becomes empty and
        // is skipped below.
        const int nul = zeile.indexOf('\0');
        if (nul >= 0)
            zeile.truncate(nul);
        if (zeile.isEmpty())
            continue;
        // A sequence cut at the line's end stays in the state, as the start of more.
        QTextCodec::ConverterState zustand;
        // Run for the counts in zustand alone, the text is dropped: fromUtf8 replaces bad bytes
        // without telling, and a U+FFFD properly encoded in the file must not pass for one.
        utf8->toUnicode(zeile.constData(), zeile.size(), &zustand);
        const bool istUtf8 = zustand.invalidChars == 0 && zustand.remainingChars == 0;
        const QString name = QString::fromUtf8(zeile);
        const SpielerNamePruefung pruefung = pruefeSpielerName(name);
        if (istUtf8 && pruefung == SpielerNamePruefung::Gut)
            namen << name;
        else if ((!istUtf8 || pruefung != SpielerNamePruefung::Leer) && abgelehnt)
            *abgelehnt << name;
    }
    // By character codes "Z" sorts before "a"; equal names both stay.
    std::sort(namen.begin(), namen.end());
    return namen;
}

bool leseRegisterZeile(const QString& zeile, RegisterSpieler* spieler)
{
    Spielerzeile s;
    if (!leseSpielerzeile(zeile, &s, true) || !istGueltigerSpielerName(s.name))
        return false;
    // Written only after both checks, so a refused line leaves *spieler as it was.
    spieler->mgldNr = s.mgldNr;
    spieler->name = s.name;
    spieler->mitglied = s.mitglied == QLatin1String("Ja");
    spieler->preisskat = s.preisskat == QLatin1String("Ja");
    return true;
}

namespace {

// Replaces the register with the given players, in this order.
void registerErsetzen(QSqlDatabase& db, const QList<RegisterSpieler>& spieler)
{
    // Without a transaction the statements still run, each taking effect by itself; commit is
    // called just for one begun here.
    const bool transaktion = db.transaction();
    QSqlQuery q(db);
    sqlAusfuehren(q, QStringLiteral("DELETE FROM Spieler"));
    q.prepare(QStringLiteral(
        "INSERT INTO Spieler (MgldNr, Name, Mitglied, Preisskat)VALUES (?, ?, ?, ?)"));
    for (const RegisterSpieler& s : spieler) {
        // Bound by position: the four calls must follow the column list above.
        q.addBindValue(s.mgldNr);
        q.addBindValue(s.name);
        q.addBindValue(s.mitglied);
        q.addBindValue(s.preisskat);
        sqlAusfuehren(q);
    }
    if (transaktion)
        db.commit();
}

} // namespace

void MainWindow::spielerAuswahlFuellen(const QString& kopf)
{
    // clear() drops the header too, so it is set anew; after a failed query the model shows the
    // header alone.
    spielerAuswahlModel->clear();
    spielerAuswahlModel->setHorizontalHeaderLabels({kopf});
    QSqlQuery q(db);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT * FROM Spieler")))
        return;
    while (q.next())
        spielerAuswahlModel->appendRow(
            new QStandardItem(q.value(QStringLiteral("Name")).toString()));
}

void MainWindow::spielerAusTextDateiLaden()
{
    const QString dateiName = QStringLiteral("KladdoSpieler.txt");
    QString pfad;
    for (auto ort : {QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString kandidat =
            QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(ort), dateiName);
        if (QFile::exists(kandidat)) {
            pfad = kandidat;
            break;
        }
    }
    if (pfad.isEmpty())
        return;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return;

    QStringList abgelehnt;
    const QStringList namen = namenAusSpielerDatei(datei.readAll(), &abgelehnt);
    QList<RegisterSpieler> spieler;
    // The file has no numbers, so they follow the sorted order: the first name gets 100, the
    // second 101, and a new name shifts those sorted after it.
    for (int i = 0; i < namen.size(); ++i)
        spieler << RegisterSpieler{100 + i, namen[i], true, true};
    registerErsetzen(db, spieler);
    spielerAuswahlFuellen(tr("Vorname Nachname"));

    if (!abgelehnt.isEmpty()) {
        QStringList gezeigt;
        for (const QString& name : abgelehnt)
            gezeigt << spielerNameAuszug(name);
        // The names are put in last, so a "%1" or "%2" within a name stays as written.
        QMessageBox::warning(this, QStringLiteral("WARNUNG"),
                             tr("Diese Namen enthalten ein Steuerzeichen, ein ungueltiges "
                                "Zeichen, eines der Zeichen | @ $ oder Bytes, die kein UTF-8 "
                                "sind, oder sind laenger als %1 Zeichen und wurden nicht "
                                "uebernommen:\n%2")
                                 .arg(maxSpielerNameLaenge)
                                 .arg(gezeigt.join(QLatin1Char('\n'))));
    }
}

void MainWindow::ladeSpielerListe(const QStringList& liste)
{
    QList<RegisterSpieler> spieler;
    for (const QString& zeile : liste) {
        if (zeile.isEmpty())
            continue;
        RegisterSpieler s;
        if (leseRegisterZeile(zeile, &s))
            spieler << s;
        else
            qWarning().noquote() << "Spielerzeile uebergangen:" << spielerNameAuszug(zeile, 200);
    }
    // A list without one usable player keeps the register and waits for the next list.
    if (spieler.isEmpty())
        return;
    registerErsetzen(db, spieler);
    spielerAuswahlFuellen(tr("Vorname Nachname"));
    spielerListeGeladen = true;
}
