/*
 * Provides lists with known content, the XML document expected for one of them, and small file
 * helpers. dreierListe() supplies the players and games, setzeBetraege() the amounts and the list
 * name, and erwartetesXml() spells out the document that combines both, so a changed value in
 * either needs the same change there. The settings go into the store below the current home
 * folder, which frischeUmgebung() has to redirect beforehand.
 */
#include "hilfe_xml.h"

#include <QFile>

using namespace TestHilfe;

namespace XmlHilfe {

SpielZeile spiel(int zeile, int wert, int s1, int s2, int s3, int s4)
{
    // One player has a score, so the sum is that score: -48 fills Verloren with 48. The row is
    // never marked as passed in, even with four zeros, and the bid is fixed at 18.
    const int punkte = s1 + s2 + s3 + s4;
    return {zeile, {wert, 1, 0, 0, 0, 0, 0, 0, 0, punkte > 0 ? punkte : 0,
                    punkte < 0 ? -punkte : 0, s1, s2, s3, s4, 0, 18}};
}

DatenbankFixture dreierListe()
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")},
                   {3, QStringLiteral("Jörg & \"Jo\"")}};
    // The numbers 11 to 13 differ from the register's 1 to 3, so a mix-up of the two tables shows.
    // Bernd has the member flag off and Jörg the Preisskat flag, which gives one "Nein" in each
    // attribute.
    f.teilnehmer = {{11, QStringLiteral("Anna")}, {12, QStringLiteral("Bernd"), false, true},
                    {13, QStringLiteral("Jörg & \"Jo\""), true, false}};
    f.tischNr = 7;
    f.serie = 2;
    f.anzahlSpiele = 36;
    f.modus = 0;
    f.gruppe = QStringLiteral("AB");
    // Grand with 2, Hand, won 96 by Bernd; Kreuz with 1 lost by Anna (twice 24);
    // passed in; Null won 23 by Jörg.
    f.spiele = {{1, {24, 2, 0, 1, 0, 0, 0, 0, 0, 96, 0, 0, 96, 0, 0, 0, 30}},
                {2, {12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 48, -48, 0, 0, 0, 0, 18}},
                {3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
                {4, {23, 0, 0, 0, 0, 0, 0, 0, 0, 23, 0, 0, 0, 23, 0, 0, 23}}};
    return f;
}

QString erwartetesXml()
{
    // Amounts have two decimals and factors none; flags become "ja" or "nein". The ampersand,
    // quotation marks and angle brackets from the fixtures appear escaped, the umlaut as it is.
    // The date is not set in dreierListe() and comes from the fixture's default.
    return QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<Kladdo datum=\"18-12-2026\" tischnr=\"7\" serie=\"2\" modus=\"Turnier\" spielanzahl=\"36\" "
        "kartengeld=\"1.00\" verlsp1-5=\"1.50\" verlspab6=\"2.00\" preisskat=\"10.00\" "
        "gewsp-verlsp=\"50\" verlspgegensp_4=\"30\" verlspgegensp_3=\"40\" platz1=\"0.00\" "
        "platz2=\"1.50\" platz3=\"2.50\" platz4=\"3.00\" verein=\"Skatclub &lt;Herz&gt;\" "
        "gruppe=\"AB\">\n"
        "    <spieler1 mgldnr=\"11\" name=\"Anna\" mitglied=\"Ja\" preisskat=\"Ja\"/>\n"
        "    <spieler2 mgldnr=\"12\" name=\"Bernd\" mitglied=\"Nein\" preisskat=\"Ja\"/>\n"
        "    <spieler3 mgldnr=\"13\" name=\"Jörg &amp; &quot;Jo&quot;\" mitglied=\"Ja\" "
        "preisskat=\"Nein\"/>\n"
        "    <spiele>\n"
        "        <spiel nr=\"1\" spiel=\"24\" mit=\"2\" ohne=\"0\" hand=\"ja\" schneider=\"nein\" "
        "angesschneider=\"nein\" schwarz=\"nein\" angschwarz=\"nein\" offen=\"nein\" "
        "gewonnen=\"96\" verloren=\"0\" spieler1=\"0\" spieler2=\"96\" spieler3=\"0\" "
        "spieler4=\"0\" eingepasst=\"nein\" reizung=\"30\"/>\n"
        "        <spiel nr=\"2\" spiel=\"12\" mit=\"1\" ohne=\"0\" hand=\"nein\" schneider=\"nein\" "
        "angesschneider=\"nein\" schwarz=\"nein\" angschwarz=\"nein\" offen=\"nein\" "
        "gewonnen=\"0\" verloren=\"48\" spieler1=\"-48\" spieler2=\"0\" spieler3=\"0\" "
        "spieler4=\"0\" eingepasst=\"nein\" reizung=\"18\"/>\n"
        "        <spiel nr=\"3\" spiel=\"0\" mit=\"0\" ohne=\"0\" hand=\"nein\" schneider=\"nein\" "
        "angesschneider=\"nein\" schwarz=\"nein\" angschwarz=\"nein\" offen=\"nein\" "
        "gewonnen=\"0\" verloren=\"0\" spieler1=\"0\" spieler2=\"0\" spieler3=\"0\" "
        "spieler4=\"0\" eingepasst=\"ja\" reizung=\"0\"/>\n"
        "        <spiel nr=\"4\" spiel=\"23\" mit=\"0\" ohne=\"0\" hand=\"nein\" schneider=\"nein\" "
        "angesschneider=\"nein\" schwarz=\"nein\" angschwarz=\"nein\" offen=\"nein\" "
        "gewonnen=\"23\" verloren=\"0\" spieler1=\"0\" spieler2=\"0\" spieler3=\"23\" "
        "spieler4=\"0\" eingepasst=\"nein\" reizung=\"23\"/>\n"
        "    </spiele>\n"
        "</Kladdo>\n");
}

void setzeBetraege()
{
    // The keys differ from the attribute names: VerlSpiel1Bis5 with 1.5 appears as
    // verlsp1-5="1.50" in the document.
    const QList<QPair<const char*, QVariant>> werte = {
        {"Kartengeld", 1.0}, {"VerlSpiel1Bis5", 1.5}, {"VerlSpielAb6", 2.0}, {"Preisskat", 10.0},
        {"GewSpieleMinusVerlSpiele", 50}, {"VerlSpieleDerGegenSpieler4", 30},
        {"VerlSpieleDerGegenSpieler3", 40}, {"platz1", 0.0}, {"platz2", 1.5}, {"platz3", 2.5},
        {"platz4", 3.0}, {"vereinsname", QStringLiteral("Skatclub <Herz>")}};
    for (const auto& w : werte)
        setzeEinstellung(QString::fromLatin1(w.first), w.second);
}

DatenbankFixture grosseListe(int spiele)
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")},
                   {3, QStringLiteral("Carla")}, {4, QStringLiteral("Dieter")}};
    f.teilnehmer = f.register_;
    f.tischNr = 3;
    f.serie = 1;
    f.anzahlSpiele = spiele;
    f.modus = 0;
    for (int z = 1; z <= spiele; ++z) {
        // Seats rotate and every third game is lost: game 3 gives Dieter -48, game 4 gives Anna
        // 24, and game 12 gives Anna -48. Seat and result repeat together after 12 games.
        const int sitz = z % 4;
        const int punkte = z % 3 == 0 ? -48 : 24;
        int s[4] = {0, 0, 0, 0};
        s[sitz] = punkte;
        f.spiele << spiel(z, 12, s[0], s[1], s[2], s[3]);
    }
    return f;
}

QString schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    // A short write counts as a failure too, and qFatal ends the whole test process. An existing
    // file is overwritten.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("Kann %s nicht schreiben", qPrintable(pfad));
    return pfad;
}

QByteArray liesDatei(const QString& pfad)
{
    QFile f(pfad);
    // A file that can't be opened gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace XmlHilfe
