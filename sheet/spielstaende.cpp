#include "mainwindow.h"

#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTransform>

#include "laufstand.h"
#include "listview.h"
#include "spalten.h"
#include "sql.h"
#include "ui_mainwindow.h"

// The running standings written again after corrections and deletions, and the full rebuild.

using Spalten::schreibe;

namespace {

// The writes of one stored game with the tallies after it into the images of its row and of
// the totals row; returns the column of the declarer's sum, or -1 without a declarer.
int spielstandBild(int spieler, int spielmacher, const QSqlRecord& rec,
                   const SpielerBilanz* const bilanzen[4], int eingepasstAnzahl,
                   Spalten::Zeilenbild& spiel, Spalten::Zeilenbild& summen)
{
    const int rechts = Qt::AlignRight;
    const int mitte = Qt::AlignCenter;
    Spalten::spielSchreiben(spiel, rec);

    int sichtbar = -1;
    const int plaetze = spieler == 4 ? 4 : 3;
    if (spielmacher >= 0 && spielmacher < plaetze) {
        const int p = spielmacher + 1;
        const SpielerBilanz& b = *bilanzen[spielmacher];
        const int g = rec.value(10).toInt();
        const int v = rec.value(11).toInt();
        if (g == 0 && v == 0) {
            schreibe(spiel, Spalten::summe(p), QStringLiteral("0"), QVariant(), rechts);
            schreibe(spiel, Spalten::gewonnen(p), QStringLiteral("0"), QVariant(), mitte);
            schreibe(spiel, Spalten::verloren(p), QStringLiteral("0"), QVariant(), mitte);
        } else {
            schreibe(spiel, Spalten::summe(p), QStringLiteral("%1").arg(b.summe), b.summe, rechts);
            if (g > 0)
                schreibe(spiel, Spalten::gewonnen(p), QStringLiteral("%1").arg(b.gewonnen),
                         b.gewonnen, mitte);
            if (v > 0)
                schreibe(spiel, Spalten::verloren(p), QStringLiteral("%1").arg(b.verloren),
                         b.verloren, mitte);
        }
        // The totals keep the values they carried.
        Spalten::spielerSummen(summen, p, b.summe, b.gewonnen, b.verloren, false);
        sichtbar = Spalten::summe(p);
    }

    if (spieler == 3 || spieler == 4)
        Spalten::eingepasstUndReizung(spiel, summen, spieler, rec, eingepasstAnzahl);
    return sichtbar;
}

// The text a row's image leaves in cell c.
QString sollText(const Spalten::Zeilenbild& bild, int c)
{
    return c < bild.eintraege.size() && bild.eintraege[c].gesetzt ? bild.eintraege[c].text
                                                                  : QString();
}

QString istText(const QVector<Zelle>& zeile, int c)
{
    return c < zeile.size() && zeile[c].text ? zeile[c].text->toPlainText() : QString();
}

// The columns of the game itself (value, matadors, levels, won and lost value, bid), which a
// deleted game moves up by one row, unlike the running figures beside them.
QVector<int> spielSpalten(int spieler)
{
    QVector<int> spalten;
    for (int c = Spalten::spielwert; c <= Spalten::verlorenWert; ++c)
        spalten << c;
    spalten << Spalten::reizung(spieler == 4 ? 4 : 3);
    return spalten;
}

// Whether the game columns of a row show what the image asks (leer: show nothing at all).
bool spielZeigt(const QVector<Zelle>& zeile, const Spalten::Zeilenbild& bild,
                const QVector<int>& spalten)
{
    for (int c : spalten)
        if (istText(zeile, c) != sollText(bild, c))
            return false;
    return true;
}

bool spielLeer(const QVector<Zelle>& zeile, const QVector<int>& spalten)
{
    for (int c : spalten)
        if (!istText(zeile, c).isEmpty())
            return false;
    return true;
}

// After a game has been deleted, each row below it is to show what the row under it shows.
// Their text items move up by one row instead of being written anew, and the deleted game's
// move to the end of the block; items without a text stay where a row needs none. The rows
// are then written as usual, which leaves the running figures to change.
void zeilenNachruecken(QVector<QVector<Zelle>>& raster, const QVector<Spalten::Zeilenbild>& bilder,
                       int spieler, int n)
{
    const QVector<int> spalten = spielSpalten(spieler);
    const int zeilen = qMin(n, qMin(raster.size(), bilder.size()));
    int erste = 0;
    while (erste < zeilen && spielZeigt(raster[erste], bilder[erste], spalten))
        ++erste;
    int letzte = erste;
    while (letzte + 1 < zeilen && !spielLeer(raster[letzte + 1], spalten)
           && spielZeigt(raster[letzte + 1], bilder[letzte], spalten))
        ++letzte;
    if (letzte - erste < 2)
        return;

    for (int c = 0; c < raster[erste].size(); ++c) {
        // The items of column c in the block as they stand, and where each is to go.
        QVector<QGraphicsTextItem*> alt, neu;
        for (int r = erste; r <= letzte; ++r)
            alt << (c < raster[r].size() ? raster[r][c].text : nullptr);
        if (alt.contains(nullptr))
            continue;
        neu = alt.mid(1);
        neu << alt.first();
        const auto leer = [](QGraphicsTextItem* t) { return t->toPlainText().isEmpty(); };
        // Empty items are all alike: one stays in a row that gets an empty one, the others
        // fill the rows whose items moved away.
        QVector<QGraphicsTextItem*> frei;
        for (int i = 0; i < alt.size(); ++i)
            if (leer(alt[i]) && !leer(neu[i]))
                frei << alt[i];
        for (int i = 0; i < alt.size(); ++i) {
            if (!leer(neu[i]))
                continue;
            neu[i] = leer(alt[i]) ? alt[i] : frei.takeLast();
        }
        for (int i = 0; i < alt.size(); ++i) {
            Zelle& z = raster[erste + i][c];
            if (z.text == neu[i])
                continue;
            z.text = neu[i];
            if (z.rect)
                z.text->setPos(z.rect->rect().topLeft());
        }
    }
}

// The value cells of a summary block as its build leaves them, empty and light grey: a list
// without games shows no totals.
void abrechnungWieGebaut(QVector<QVector<Zelle>>& block)
{
    for (QVector<Zelle>& zeile : block)
        for (int k = 1; k < zeile.size(); ++k) {
            Zelle& z = zeile[k];
            if (!z.text)
                continue;
            setzeText(z.text, QString());
            z.text->setData(0, QVariant());
            z.text->setTransform(QTransform());
            z.alignment = Qt::AlignLeft;
            z.setColor(Qt::lightGray);
        }
}

} // namespace

void MainWindow::spielstaendeAktualisieren()
{
    blattFertigstellen();
    bool ohneSpiele = false;
    // No sheet is kept while a Bierlachs round is played; the finished rounds stay as drawn.
    if (modus != 2) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe"))) {
            // Every row is worked out first and then written over what it shows: the same
            // sheet as emptying all rows and writing them again, but a text that stays, as
            // above a corrected game, is not written again.
            const int n = ui->spbSpielAnzahl->value();
            QVector<Spalten::Zeilenbild> bilder;
            bilder.reserve(spielRaster.size());
            for (const QVector<Zelle>& zeile : spielRaster)
                bilder.append(Spalten::Zeilenbild(zeile.size()));
            SpielerBilanz b[4];
            const SpielerBilanz* const bilanzen[4] = {&b[0], &b[1], &b[2], &b[3]};
            int eingepasst = 0;
            int sichtbarZeile = -1, sichtbarSpalte = -1;
            ohneSpiele = true;
            while (q.next()) {
                ohneSpiele = false;
                const QSqlRecord rec = q.record();
                int spielmacher = -1;
                for (int s = 0; s < 4; ++s)
                    spielerErgebnisZaehlen(s, b[s], rec, spielmacher);
                if (rec.value(16).toBool())
                    ++eingepasst;
                const int zeile = rec.value(0).toInt();
                if (zeile < 1 || zeile > n || spielRaster.size() <= n)
                    continue;
                const int spalte = spielstandBild(anzahlSpieler, spielmacher, rec, bilanzen,
                                                  eingepasst, bilder[zeile - 1], bilder[n]);
                if (spalte >= 0) {
                    sichtbarZeile = zeile - 1;
                    sichtbarSpalte = spalte;
                }
            }
            zeilenNachruecken(spielRaster, bilder, anzahlSpieler, n);
            // Also with no game left, so that a deleted last game leaves the sheet.
            for (int r = 0; r < spielRaster.size(); ++r)
                Spalten::schreibeBild(spielRaster[r], bilder[r], true);
            // The view follows the last declarer written, as it would row by row.
            if (sichtbarZeile >= 0 && sichtbarSpalte < spielRaster[sichtbarZeile].size())
                sichtbarMachen(spielRaster[sichtbarZeile][sichtbarSpalte]);
        }
    }
    if (anzahlSpieler == 4)
        berechneAbrechnung4();
    else if (anzahlSpieler == 3)
        berechneAbrechnung3();
    // The last game deleted: the results are still reported, the block shows none.
    if (ohneSpiele)
        abrechnungWieGebaut(anzahlSpieler == 4 ? abrechnungZeilen4 : abrechnungZeilen3);
}

void MainWindow::spielerErgebnisZaehlen(int spieler, SpielerBilanz& bilanz,
                                        const QSqlRecord& rec, int& spielmacher)
{
    if (spieler < 0 || spieler > 3)
        return;
    const int v = rec.value(QStringLiteral("Spieler%1").arg(spieler + 1)).toInt();
    if (v == 0)
        return;
    if (v > 0)
        ++bilanz.gewonnen;
    else
        ++bilanz.verloren;
    bilanz.summe += v;
    spielmacher = spieler;
}

void MainWindow::spielstandEintragen(int spielmacher, const QSqlRecord& rec,
                                     const SpielerBilanz& b1, const SpielerBilanz& b2,
                                     const SpielerBilanz& b3, const SpielerBilanz& b4,
                                     int eingepasstAnzahl, bool aktuelleZeile)
{
    blattFertigstellen();
    const int n = ui->spbSpielAnzahl->value();

    if (aktuelleZeile) {
        // The totals row only, as the series start writes its zero row.
        if (spielmacher < 0 || spielmacher > 3 || n < 0 || n >= spielRaster.size())
            return;
        Spalten::spielerSummen(spielRaster[n], spielmacher + 1, b1.summe, b1.gewonnen,
                               b1.verloren, false);
        return;
    }

    QVector<QVector<Zelle>>* raster = aktuellesRaster();
    const int zeile = rec.value(0).toInt();
    if (!raster || zeile < 1 || zeile > n || raster->size() <= n)
        return;
    QVector<Zelle>& spiel = (*raster)[zeile - 1];
    QVector<Zelle>& summen = (*raster)[n];
    Spalten::Zeilenbild spielBild(spiel.size());
    Spalten::Zeilenbild summenBild(summen.size());
    const SpielerBilanz* const bilanzen[4] = {&b1, &b2, &b3, &b4};
    const int sichtbar = spielstandBild(anzahlSpieler, spielmacher, rec, bilanzen,
                                        eingepasstAnzahl, spielBild, summenBild);
    Spalten::schreibeBild(spiel, spielBild, false);
    Spalten::schreibeBild(summen, summenBild, false);
    if (sichtbar >= 0 && sichtbar < spiel.size())
        sichtbarMachen(spiel[sichtbar]);
}

bool MainWindow::blattBehalten(int spieler)
{
    // The items of a build from the same, still in the scene: the texts of a rebuild are
    // written over them, which leaves a text that stays alone. Dropping and making tens of
    // thousands of items would cost more than the rest of the rebuild.
    const int n = ui->spbSpielAnzahl->value();
    if (!blattMarke || blattMarke->scene() != scene || spielRaster.size() != n + 1
        || blattGebautAus != blattSchluessel(spieler))
        return false;
    aktualisiereKopfzeile();
    QVector<QVector<Zelle>>& block = spieler == 4 ? abrechnungZeilen4 : abrechnungZeilen3;
    const QStringList texte = abrechnungsTexte(spieler);
    for (int r = 0; r < block.size() && r < texte.size(); ++r)
        if (!block[r].isEmpty())
            block[r][0].setText(texte[r], QVariant(), Qt::AlignLeft);
    return true;
}

Zelle MainWindow::spielZeilenSchreiben(bool wieNeu)
{
    // Every row is worked out from all stored games first and written once: the totals row,
    // which each game changes, is not written a thousand times over.
    const int n = ui->spbSpielAnzahl->value();
    if (spielRaster.size() != n + 1)
        return Zelle();
    QVector<Spalten::Zeilenbild> bilder;
    bilder.reserve(spielRaster.size());
    for (const QVector<Zelle>& zeile : spielRaster)
        bilder.append(Spalten::Zeilenbild(zeile.size()));
    int zielZeile = -1, zielSpalte = -1;
    EinmalGelesen einmal(this);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe"))) {
        Spalten::Zeilenbild spiel, summen;
        QVector<int> sichtbar;
        while (q.next()) {
            const int zeile = q.value(0).toInt();
            if (!spielZeileBild(zeile, q.record(), spiel, summen, sichtbar))
                continue;
            Spalten::bildUebernehmen(bilder[zeile - 1], spiel);
            Spalten::bildUebernehmen(bilder[n], summen);
            if (!sichtbar.isEmpty()) {
                zielZeile = zeile - 1;
                zielSpalte = sichtbar.last();
            }
        }
    }
    for (int r = 0; r < spielRaster.size(); ++r)
        Spalten::schreibeBild(spielRaster[r], bilder[r], wieNeu, wieNeu);
    return zielZeile >= 0 ? spielRaster[zielZeile][zielSpalte] : Zelle();
}

void MainWindow::gespeicherteSpieleNachtragen()
{
    if (modus == 2)
        return;
    QSqlQuery q(db);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT COUNT(*) FROM SpielListe")) || !q.next()
        || q.value(0).toInt() == 0)
        return;
    if (spielRaster.size() != ui->spbSpielAnzahl->value() + 1) {
        listeNeuAufbauen();
        return;
    }
    // Over what the sheet shows: a player without a game keeps the zero row.
    EinmalGelesen einmal(this);
    zeilenGeschrieben(spielZeilenSchreiben(false));
}

void MainWindow::zeilenGeschrieben(const Zelle& ziel)
{
    if (ziel.rect)
        sichtbarMachen(ziel);
    if (anzahlSpieler == 3)
        berechneAbrechnung3();
    else
        berechneAbrechnung4();
}

void MainWindow::blattFertigstellen()
{
    if (!blattAusstehend)
        return;
    listeNeuAufbauen();
}

void MainWindow::listeNeuAufbauen()
{
    blattAusstehend = false;
    if (modus == 2)
        return;
    const int spieler = anzahlSpieler == 3 ? 3 : 4;
    // Rows, totals and standings from one read of the games.
    EinmalGelesen einmal(this);
    Zelle ziel;
    if (blattBehalten(spieler)) {
        // The view takes the sheet again as after a build, at the same place.
        listView->setScene(nullptr);
        ziel = spielZeilenSchreiben(true);
        listView->setScene(scene);
    } else {
        zeichneListe(spieler);
        ziel = spielZeilenSchreiben(false);
    }
    zeilenGeschrieben(ziel);
}

MainWindow::EinmalGelesen::EinmalGelesen(MainWindow* w)
    : fenster(w), eigener(w->laufstand ? nullptr : new Laufstand(w->db))
{
    if (eigener)
        fenster->laufstand = eigener;
}

MainWindow::EinmalGelesen::~EinmalGelesen()
{
    if (eigener) {
        fenster->laufstand = nullptr;
        delete eigener;
    }
}

MainWindow::LaufstandFuerAlleZeilen::LaufstandFuerAlleZeilen(MainWindow* w)
    : EinmalGelesen(w)
{
    ++fenster->alleZeilenOffen;
}

MainWindow::LaufstandFuerAlleZeilen::~LaufstandFuerAlleZeilen()
{
    if (--fenster->alleZeilenOffen > 0)
        return;
    const Zelle ziel = fenster->laufstandZiel;
    fenster->laufstandZiel = Zelle();
    if (ziel.rect)
        fenster->sichtbarMachen(ziel);
}

Laufstand* MainWindow::aktuellerLaufstand()
{
    if (laufstand && !laufstand->aktuell(db))
        *laufstand = Laufstand(db);
    return laufstand;
}

void MainWindow::laufstandNachtragen(const Datenstand& vorher, int zeile, const SpielDaten& s,
                                     bool neu)
{
    if (laufstand)
        laufstand->gespeichert(vorher, datenstand(db), zeile, s, neu);
}
