/*
 * Builds game lists for the window tests and reads back what the window and the database made of
 * them. One path goes through storage: liste() with kreuz() and eingepasst() rows makes a fixture
 * for the test to write, and eingepassteSpieleAnhaengen() adds rows to the database file
 * afterwards. The other goes through the window's own slots: neueListe() starts a list and
 * eintragen() puts a prepared record into it. On that path the answer to a message box is queued
 * before the slot is called, because the question comes up inside the slot.
 */
#include "hilfe_liste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

#include "datenbank.h"
#include "hilfe_blatt.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace ListenHilfe {

// At most four players, since namen has no fifth entry; the ids run from 1. The games stay empty
// for the caller to fill in.
DatenbankFixture liste(int spieler, int modus, int anzahlSpiele)
{
    DatenbankFixture f;
    const QStringList namen = {QStringLiteral("Anna"), QStringLiteral("Bernd"),
                               QStringLiteral("Carla"), QStringLiteral("Dora")};
    for (int i = 0; i < spieler; ++i) {
        f.register_ << Spieler{i + 1, namen[i]};
        f.teilnehmer << Spieler{i + 1, namen[i]};
    }
    f.modus = modus;
    f.anzahlSpiele = anzahlSpiele;
    f.tischNr = 3;
    f.serie = 1;
    return f;
}

SpielZeile kreuz(int zeile, int sitz, bool gewonnen)
{
    QVariantList w = {12, 1, 0, 0, 0, 0, 0, 0, 0, gewonnen ? 24 : 0, gewonnen ? 0 : 48,
                      0, 0, 0, 0, 0, 0};
    // The seat columns start at index 11, so a game lost by seat 2 puts -48 into w[13], while
    // w[10] holds the loss as a positive 48.
    w[11 + sitz] = gewonnen ? 24 : -48;
    return {zeile, w};
}

SpielZeile eingepasst(int zeile)
{
    return {zeile, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}};
}

void eingepassteSpieleAnhaengen(int ab, int anzahl)
{
    const QString name = QStringLiteral("hilfe_liste");
    {
        // db and q live in a block of their own, because removeDatabase() below needs every handle
        // to the connection gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(datenbankDatei());
        if (!db.open())
            qFatal("Testdatenbank: %s", qPrintable(db.lastError().text()));
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QString::fromLatin1(Datenbank::insertSpielKopf)
                  + QStringLiteral("values (?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0)"));
        // ab = 5 and anzahl = 3 store the rows 5, 6 and 7.
        for (int i = 0; i < anzahl; ++i) {
            q.addBindValue(ab + i);
            if (!q.exec())
                qFatal("Testdatenbank: %s", qPrintable(q.lastError().text()));
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void neueListe(MainWindow* w, TestHilfe::MeldungsHelfer& meldungen, int spieler)
{
    meldungen.antworte(QMessageBox::Yes);
    w->onNewProtokoll();
    w->leNeuSpieler1->setText(QStringLiteral("Otto"));
    w->leNeuSpieler2->setText(QStringLiteral("Paul"));
    w->leNeuSpieler3->setText(QStringLiteral("Rita"));
    w->leNeuSpieler4->setText(spieler == 4 ? QStringLiteral("Sina") : QString());
    w->onNeuesProtokollOk();
}

QSqlRecord kreuzRecord(MainWindow* w, int sitz, bool gewonnen, int reizung)
{
    QSqlRecord rec = w->db.record(QStringLiteral("SpielListe"));
    rec.setValue(QStringLiteral("Spiel"), 12);
    rec.setValue(QStringLiteral("Mit"), 1);
    rec.setValue(gewonnen ? QStringLiteral("Gewonnen") : QStringLiteral("Verloren"),
                 gewonnen ? 24 : 48);
    rec.setValue(QStringLiteral("Spieler%1").arg(sitz + 1), gewonnen ? 24 : -48);
    // Without a bid the field keeps what the empty record gave it.
    if (reizung > 0)
        rec.setValue(QStringLiteral("Reizung"), reizung);
    return rec;
}

QSqlRecord eingepasstRecord(MainWindow* w)
{
    QSqlRecord rec = w->db.record(QStringLiteral("SpielListe"));
    rec.setValue(QStringLiteral("Eingepasst"), true);
    return rec;
}

void spielBereitstellen(MainWindow* w, const QSqlRecord& rec, const QString& beschreibung)
{
    w->spielRecord = rec;
    w->ui->leSpielBeschreibung->setText(beschreibung);
    w->ui->pbInListeEintragen->setEnabled(true);
}

void eintragen(MainWindow* w, MeldungsHelfer& meldungen, const QSqlRecord& rec,
               const QString& beschreibung)
{
    spielBereitstellen(w, rec, beschreibung);
    meldungen.antworte(QMessageBox::Yes);
    w->spielInListeEintragen();
}

QList<int> zeilen()
{
    QList<int> z;
    for (const QVariantList& r : abfrage(QStringLiteral("SELECT Zeile FROM SpielListe")))
        z << r.value(0).toInt();
    return z;
}

bool blattZeileGefuellt(MainWindow* w, int row)
{
    // With the colon, row 1 does not match the texts of row 11.
    const QString vorne = QStringLiteral("%1:").arg(row);
    for (const QString& t : BlattHilfe::texte(w->spielRaster))
        if (t.startsWith(vorne))
            return true;
    return false;
}

QStringList spalte(const QAbstractItemModel* model, int column)
{
    QStringList t;
    for (int r = 0; r < model->rowCount(); ++r)
        t << model->index(r, column).data().toString();
    return t;
}

QStringList uebersichtZeile(MainWindow* w, int row)
{
    QStringList t;
    // A cell without data gives an empty string, so the position in the result is the column
    // number.
    for (int c = 0; c < 18; ++c)
        t << w->uebersichtModel->index(row, c).data().toString();
    return t;
}

} // namespace ListenHilfe
