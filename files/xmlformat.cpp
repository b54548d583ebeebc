/*
 * Writes a list with its players and games as an XML protocol and reads such a protocol back,
 * refusing the whole input at the first fault. Writing runs through one QXmlStreamWriter in a
 * fixed order: the start leaves two elements open, each game adds an empty element, and the end
 * closes both. Reading takes the bytes up to a size limit, scans the decoded text for overloaded
 * tags, and only then lets Leser walk the stream and fill an XmlGelesen. Leser keeps the stream
 * and one error text together, and the read loop stops once that text is set. The amount and
 * factor checks offered to other code use the same XmlGrenzen bounds as the reader.
 */
#include "xmlformat.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <climits>
#include <cmath>

#include "dateisicher.h"
#include "spielerzeile.h"

namespace {

// Two decimals with a point, whatever the desktop's number format, more when it has more.
QString geld(double wert)
{
    return betragAlsText(wert, 2);
}

// No group separators, whatever the locale: 1200 becomes "1200", which Leser::ganzzahl can read
// back with toInt.
QString zahl(int wert)
{
    return QString::number(wert);
}

// The reader takes exactly "ja" as true and every other text as false, so a new spelling here
// needs the same change in Leser::liesSpiel.
QString flagge(bool an)
{
    return an ? QStringLiteral("ja") : QStringLiteral("nein");
}

// XML 1.0 cannot hold most control characters, not even as references, so one of them in a name
// would make the document unreadable. Characters such as "<" and "&" stay in the text and are
// escaped by the writer.
void schreibeText(QXmlStreamWriter& w, const QString& name, const QString& text)
{
    w.writeAttribute(name, ohneSteuerzeichen(text));
}

} // namespace

// The attribute names are the format: Leser looks up the same strings. Many missing attributes
// count as 0 or false there, so a name changed on one side only can lose its value without an
// error.
void beginneXmlProtokoll(QXmlStreamWriter& w, const XmlListe& l,
                         const QList<XmlTeilnehmer>& teilnehmer)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Kladdo"));
    w.writeAttribute(QStringLiteral("datum"), l.datum.toString(QStringLiteral("dd-MM-yyyy")));
    w.writeAttribute(QStringLiteral("tischnr"), zahl(l.tischnr));
    w.writeAttribute(QStringLiteral("serie"), zahl(l.serie));
    w.writeAttribute(QStringLiteral("modus"),
                     l.modus == 0 ? QStringLiteral("Turnier") : QStringLiteral("Ergebnis"));
    w.writeAttribute(QStringLiteral("spielanzahl"), zahl(l.spielanzahl));
    w.writeAttribute(QStringLiteral("kartengeld"), geld(l.kartengeld));
    w.writeAttribute(QStringLiteral("verlsp1-5"), geld(l.verlSpiel1Bis5));
    w.writeAttribute(QStringLiteral("verlspab6"), geld(l.verlSpielAb6));
    w.writeAttribute(QStringLiteral("preisskat"), geld(l.preisskat));
    w.writeAttribute(QStringLiteral("gewsp-verlsp"), zahl(l.gewSpieleMinusVerlSpiele));
    w.writeAttribute(QStringLiteral("verlspgegensp_4"), zahl(l.verlSpieleDerGegenSpieler4));
    w.writeAttribute(QStringLiteral("verlspgegensp_3"), zahl(l.verlSpieleDerGegenSpieler3));
    for (int i = 0; i < 4; ++i)
        w.writeAttribute(QStringLiteral("platz%1").arg(i + 1), geld(l.platz[i]));
    schreibeText(w, QStringLiteral("verein"), l.verein);
    schreibeText(w, QStringLiteral("gruppe"), l.gruppe);

    // All attributes of "Kladdo" must be written before this loop, because the first child element
    // ends its start tag. The element number is the list position plus one, so three players
    // become spieler1 to spieler3, the gapless numbering the reader insists on.
    for (int i = 0; i < teilnehmer.size(); ++i) {
        const XmlTeilnehmer& t = teilnehmer.at(i);
        w.writeEmptyElement(QStringLiteral("spieler%1").arg(i + 1));
        w.writeAttribute(QStringLiteral("mgldnr"), zahl(t.mgldnr));
        schreibeText(w, QStringLiteral("name"), t.name);
        schreibeText(w, QStringLiteral("mitglied"), t.mitglied);
        schreibeText(w, QStringLiteral("preisskat"), t.preisskat);
    }
    w.writeStartElement(QStringLiteral("spiele"));
}

// Must be called between beginneXmlProtokoll and beendeXmlProtokoll. The numbers given over all
// calls have to run from 1 without gaps or repeats, in whatever order, or the reader refuses the
// file.
void schreibeXmlSpiel(QXmlStreamWriter& w, int nr, const SpielDaten& s)
{
    w.writeEmptyElement(QStringLiteral("spiel"));
    w.writeAttribute(QStringLiteral("nr"), zahl(nr));
    w.writeAttribute(QStringLiteral("spiel"), zahl(s.spiel));
    w.writeAttribute(QStringLiteral("mit"), zahl(s.mit));
    w.writeAttribute(QStringLiteral("ohne"), zahl(s.ohne));
    w.writeAttribute(QStringLiteral("hand"), flagge(s.hand));
    w.writeAttribute(QStringLiteral("schneider"), flagge(s.schneider));
    w.writeAttribute(QStringLiteral("angesschneider"), flagge(s.angSchneider));
    w.writeAttribute(QStringLiteral("schwarz"), flagge(s.schwarz));
    w.writeAttribute(QStringLiteral("angschwarz"), flagge(s.angSchwarz));
    w.writeAttribute(QStringLiteral("offen"), flagge(s.offen));
    w.writeAttribute(QStringLiteral("gewonnen"), zahl(s.gewonnen));
    w.writeAttribute(QStringLiteral("verloren"), zahl(s.verloren));
    w.writeAttribute(QStringLiteral("spieler1"), zahl(s.spieler1));
    w.writeAttribute(QStringLiteral("spieler2"), zahl(s.spieler2));
    w.writeAttribute(QStringLiteral("spieler3"), zahl(s.spieler3));
    w.writeAttribute(QStringLiteral("spieler4"), zahl(s.spieler4));
    w.writeAttribute(QStringLiteral("eingepasst"), flagge(s.eingepasst));
    w.writeAttribute(QStringLiteral("reizung"), zahl(s.reizung));
}

// The two end calls match the two elements that beginneXmlProtokoll left open; another level
// opened there needs another end call here.
void beendeXmlProtokoll(QXmlStreamWriter& w)
{
    w.writeEndElement(); // spiele
    w.writeEndElement(); // Kladdo
    w.writeEndDocument();
}

QString xmlProtokollText(const XmlListe& liste, const QList<XmlTeilnehmer>& teilnehmer,
                         const QList<XmlSpiel>& spiele)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    beginneXmlProtokoll(w, liste, teilnehmer);
    for (const XmlSpiel& s : spiele)
        schreibeXmlSpiel(w, s.nr, s.spiel);
    beendeXmlProtokoll(w);
    return text;
}

// ---- Reading ----

double liesBetrag(const QString& text, bool* ok)
{
    // With the comma turned into a point first, "12,50" and "12.50" both give 12.5, and a comma
    // can never be taken for a group separator. A text with both, such as "1.234,50", becomes
    // "1.234.50" and fails through ok.
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return QLocale::c().toDouble(t.trimmed(), ok);
}

// For finite values the result has a point on every desktop, so liesBetrag reads it back. Anything
// past the ninth decimal is rounded away.
QString betragAlsText(double wert, int mindestStellen)
{
    // Nine decimals are far more than the amounts of a list have; below them the sum of a few
    // hundred amounts carries only the rounding noise of a double.
    constexpr int hoechstStellen = 9;
    QString text = QString::number(wert, 'f', hoechstStellen);
    const int punkt = text.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return text; // inf or nan
    // Cuts trailing zeros but leaves mindestStellen decimals. With 2 of them, 2.5 starts as
    // "2.500000000", the point is at 1 and the cut stops at length 4: "2.50". 0.125 stops at its 5
    // and stays "0.125".
    int ende = text.size();
    while (ende > punkt + 1 + qMax(mindestStellen, 0) && text.at(ende - 1) == QLatin1Char('0'))
        --ende;
    // Happens only when no decimals are demanded: 3 has then been cut to "3." and loses the point
    // as well.
    if (ende == punkt + 1)
        --ende;
    text.truncate(ende);
    return text;
}

// Applies the same parser and bounds as Leser::betrag, so a text accepted here is also accepted
// when it comes from a file. Keep the two in step. An empty text fails, while a missing attribute
// in a file counts 0.
bool istLadbarerBetrag(const QString& text)
{
    bool ok = false;
    const double wert = liesBetrag(text, &ok);
    return ok && std::isfinite(wert) && wert >= XmlGrenzen::minBetrag
        && wert <= XmlGrenzen::maxBetrag;
}

// The range is the one Leser::liesKopf demands of the three factor attributes, 0 to maxFaktor.
bool istLadbarerFaktor(const QString& text)
{
    bool ok = false;
    const int wert = text.toInt(&ok);
    return ok && wert >= 0 && wert <= XmlGrenzen::maxFaktor;
}

namespace {

// Takes a whole code point, not a UTF-16 unit, because the last range lies above U+FFFF. The gaps
// are deliberate parts of the XML rule: U+00D7 and U+00F7, the signs for times and divided by, are
// no letters.
bool istNamensAnfang(uint c)
{
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C
        || c == 0x200D || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF)
        || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, "-" and "." may follow but not begin a name: "verlsp1-5" passes, "1platz" does not.
bool istNamensZeichen(uint c)
{
    return istNamensAnfang(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

// A name as XML 1.0 allows it. The stream reader lets an attribute name with "$", "\" or
// NUL pass, and the attribute then silently goes missing.
bool istXmlName(QStringView name)
{
    // Surrogate pairs are joined here. Tested singly, both halves would fall into the gap between
    // U+D7FF and U+F900, and a valid name with such a letter would be refused.
    const QVector<uint> zeichen = name.toUcs4();
    if (zeichen.isEmpty() || !istNamensAnfang(zeichen.first()))
        return false;
    for (uint c : zeichen)
        if (!istNamensZeichen(c))
            return false;
    return true;
}

// The first tag with more than grenze attributes, found on the text before the stream reader
// sees it: the reader compares every attribute with all before it, which takes minutes for a
// tag with a million of them. Counts the "=" between "<" and ">" outside quotes; comments,
// CDATA sections, processing instructions and declarations are stepped over.
struct UeberladenerTag {
    int zeile = 0;
    QString name;
    int attribute = 0;
};

// Fills tag only when it returns true. Each branch moves p forward and nothing is scanned from the
// start again, except once for the line number of a hit, so the time grows only linearly with the
// text.
bool findeUeberladenenTag(const QString& text, int grenze, UeberladenerTag* tag)
{
    const QChar* const anfang = text.constData();
    const QChar* const ende = anfang + text.size();
    const auto beginntMit = [ende](const QChar* q, QLatin1String s) {
        return ende - q >= s.size() && QStringView(q, s.size()) == s;
    };
    // Returns the place after the end mark. When the mark is missing it returns the end of the
    // text, which ends the scan without a hit and leaves the broken document to the stream reader.
    const auto hinter = [ende](const QChar* q, QLatin1String s) {
        for (; ende - q >= s.size(); ++q)
            if (QStringView(q, s.size()) == s)
                return q + s.size();
        return ende;
    };
    const QChar* p = anfang;
    // The order of the tests matters: "<!" also matches the start of a comment or a CDATA section,
    // and would then stop at the first ">" inside it instead of at the real end mark.
    while (p < ende) {
        if (*p != QLatin1Char('<')) {
            ++p;
        } else if (beginntMit(p, QLatin1String("<!--"))) {
            p = hinter(p + 4, QLatin1String("-->"));
        } else if (beginntMit(p, QLatin1String("<![CDATA["))) {
            p = hinter(p + 9, QLatin1String("]]>"));
        } else if (beginntMit(p, QLatin1String("<?"))) {
            p = hinter(p + 2, QLatin1String("?>"));
        } else if (beginntMit(p, QLatin1String("<!"))) {
            p = hinter(p + 2, QLatin1String(">"));
        } else {
            const QChar* const start = p;
            int n = 0;
            QChar zeichen;
            // zeichen is null outside quotes and otherwise holds the quote that was opened; only
            // the same one closes it. So <a x="1=2>" y='3'> counts 2: the "=" and ">" inside the
            // first value are passed over.
            for (++p; p < ende && (!zeichen.isNull() || *p != QLatin1Char('>')); ++p) {
                if (!zeichen.isNull()) {
                    if (*p == zeichen)
                        zeichen = QChar();
                } else if (*p == QLatin1Char('"') || *p == QLatin1Char('\'')) {
                    zeichen = *p;
                } else if (*p == QLatin1Char('=')) {
                    ++n;
                }
            }
            if (n > grenze) {
                // The line is that of the "<": the line breaks before it plus one, so a tag spread
                // over many lines is reported where it begins.
                const QStringView davor(anfang, start - anfang);
                tag->zeile = davor.count(QLatin1Char('\n')) + 1;
                const QChar* nameEnde = start + 1;
                // p stands on the closing ">" or at the end of the text, so the name cannot run
                // past the tag; the "/" ends it in a tag such as <a/>.
                while (nameEnde < p && !nameEnde->isSpace() && *nameEnde != QLatin1Char('/'))
                    ++nameEnde;
                tag->name = QStringView(start + 1, nameEnde).toString();
                tag->attribute = n;
                return true;
            }
        }
    }
    return false;
}

// Reads one element's attributes; the first fault is kept with the line it was found on.
class Leser
{
    Q_DECLARE_TR_FUNCTIONS(Leser)

public:
    explicit Leser(const QByteArray& daten) : r(daten) {}

    QXmlStreamReader r;
    QString fehler;

    bool fehlerhaft() const { return !fehler.isEmpty(); }

    // Later faults are dropped, so callers may go on checking after one without hiding the cause.
    // The line is where the reader stands now, so call this before moving on to the next token.
    void melde(const QString& text)
    {
        if (fehler.isEmpty())
            fehler = tr("Zeile %1: %2").arg(r.lineNumber()).arg(text);
    }

    // Every name of the element and its attributes must be an XML name, and the element may
    // carry no more than hoechstens attributes (what the format gives it; others are ignored).
    void pruefeElement(int hoechstens)
    {
        if (!istXmlName(r.qualifiedName()))
            melde(tr("Der Elementname \"%1\" ist kein XML-Name; die Datei ist kein "
                     "vollstaendiges XML-Dokument.")
                      .arg(textAuszug(r.qualifiedName().toString())));
        const QXmlStreamAttributes a = r.attributes();
        for (const QXmlStreamAttribute& at : a)
            if (!istXmlName(at.qualifiedName()))
                melde(tr("Der Attributname \"%1\" ist kein XML-Name; die Datei ist kein "
                         "vollstaendiges XML-Dokument.")
                          .arg(textAuszug(at.qualifiedName().toString())));
        if (a.size() > hoechstens)
            melde(tr("\"%1\" hat %2 Attribute, das Format kennt hoechstens %3.")
                      .arg(textAuszug(r.name().toString()))
                      .arg(a.size())
                      .arg(hoechstens));
    }

    // A missing attribute counts 0; a present one must be a whole number within [von, bis].
    int ganzzahl(const QXmlStreamAttributes& a, const QString& name, int von, int bis)
    {
        // The 0 for a missing attribute must itself lie in the range. With von = 1, as for
        // "spielanzahl" or "nr", the absence is a fault; with 0 to 11, as for "mit", it passes
        // silently.
        if (!a.hasAttribute(name)) {
            if (von > 0 || bis < 0)
                melde(tr("Das Attribut \"%1\" fehlt.").arg(name));
            return 0;
        }
        const QString text = a.value(name).toString();
        bool ok = false;
        const int wert = text.toInt(&ok);
        if (!ok) {
            melde(tr("Der Wert \"%1\" von \"%2\" ist keine ganze Zahl.").arg(textAuszug(text), name));
            return 0;
        }
        // A value out of range is still returned. Callers don't look at it: the fault is kept in
        // fehler, and liesXmlProtokoll then throws the whole result away.
        return pruefeBereich(name, wert, von, bis);
    }

    int pruefeBereich(const QString& name, int wert, int von, int bis)
    {
        if (wert < von || wert > bis)
            melde(tr("Der Wert %1 von \"%2\" liegt nicht zwischen %3 und %4.")
                      .arg(wert)
                      .arg(name)
                      .arg(von)
                      .arg(bis));
        return wert;
    }

    // A missing amount counts 0; a present one is read as the amount fields read their text
    // (MainWindow::betragAusText: a point or a comma, on every locale) and must lie within
    // what they take.
    double betrag(const QXmlStreamAttributes& a, const QString& name)
    {
        if (!a.hasAttribute(name))
            return 0.0;
        const QString text = a.value(name).toString();
        bool ok = false;
        const double wert = liesBetrag(text, &ok);
        // NaN must be caught here, since both comparisons of the range check below are false for
        // it and would let it through.
        if (!ok || !std::isfinite(wert)) {
            melde(tr("Der Betrag \"%1\" von \"%2\" ist keine endliche Zahl.")
                      .arg(textAuszug(text), name));
            return 0.0;
        }
        if (wert < XmlGrenzen::minBetrag || wert > XmlGrenzen::maxBetrag)
            melde(tr("Der Betrag %1 von \"%2\" liegt nicht zwischen %3 und %4.")
                      .arg(textAuszug(text), name)
                      .arg(XmlGrenzen::minBetrag)
                      .arg(XmlGrenzen::maxBetrag));
        return wert;
    }

    // The bytes must be what the encoding that the declaration names (UTF-8, or what a byte
    // order mark tells, when it names none) can hold. The stream reader puts U+FFFD for a byte
    // that a one-byte encoding such as US-ASCII lacks, without a word.
    void pruefeKodierung(const QByteArray& daten, QStringView name)
    {
        // Without a declared encoding a byte order mark decides, and UTF-8 is assumed when there
        // is none.
        QTextCodec* const codec = name.isEmpty()
            ? QTextCodec::codecForUtfText(daten, QTextCodec::codecForName("UTF-8"))
            : QTextCodec::codecForName(name.toLatin1());
        if (!codec)
            return; // the stream reader refuses an encoding it does not know
        QTextCodec::ConverterState zustand;
        const QString text = codec->toUnicode(daten.constData(), daten.size(), &zustand);
        const int mib = codec->mibEnum();
        const bool unicode = mib == 106 || (mib >= 1013 && mib <= 1019);
        // remainingChars catches a character cut off at the end of the data. U+FFFD in the decoded
        // text counts as a fault only outside the Unicode encodings, because in those it can be a
        // genuine character of the file.
        if (zustand.invalidChars == 0 && zustand.remainingChars == 0
            && (unicode || !text.contains(QChar::ReplacementCharacter)))
            return;
        if (name.isEmpty())
            melde(tr("Die Datei enthaelt Bytes, die kein %1 sind, und nennt keine andere "
                     "Zeichenkodierung.")
                      .arg(QString::fromLatin1(codec->name())));
        else
            melde(tr("Die Datei nennt die Zeichenkodierung \"%1\", enthaelt aber Zeichen, die "
                     "darin nicht stehen koennen.")
                      .arg(textAuszug(name.toString())));
    }

    // The comparison is exact and a missing attribute gives false. The word is a parameter because
    // player elements use "Ja" and game elements "ja".
    static bool ja(const QXmlStreamAttributes& a, const QString& name, const char* wahr)
    {
        return a.value(name) == QLatin1String(wahr);
    }

    void liesKopf(XmlGelesen& e);
    void liesSpieler(XmlGelesen& e, QMap<int, int>& nummern, int nummer);
    void liesSpiel(XmlGelesen& e);
};

void Leser::liesKopf(XmlGelesen& e)
{
    pruefeElement(XmlGrenzen::attributeKopf);
    const QXmlStreamAttributes a = r.attributes();
    // Keeps every attribute's text as it stands in the file, before numbers are converted or
    // control characters removed below.
    for (const QXmlStreamAttribute& at : a)
        e.kopfTexte.insert(at.name().toString(), at.value().toString());
    XmlListe& l = e.liste;
    // A missing date or one in another form gives an invalid QDate and no error message; whoever
    // uses the date has to check it.
    l.datum = QDate::fromString(a.value(QLatin1String("datum")).toString(),
                                QStringLiteral("dd-MM-yyyy"));
    l.tischnr = ganzzahl(a, QStringLiteral("tischnr"), XmlGrenzen::minTischNr,
                         XmlGrenzen::maxTischNr);
    l.serie = ganzzahl(a, QStringLiteral("serie"), XmlGrenzen::minSerie, XmlGrenzen::maxSerie);
    l.spielanzahl = ganzzahl(a, QStringLiteral("spielanzahl"), 1, XmlGrenzen::maxSpiele);
    l.kartengeld = betrag(a, QStringLiteral("kartengeld"));
    l.verlSpiel1Bis5 = betrag(a, QStringLiteral("verlsp1-5"));
    l.verlSpielAb6 = betrag(a, QStringLiteral("verlspab6"));
    l.preisskat = betrag(a, QStringLiteral("preisskat"));
    const int f = XmlGrenzen::maxFaktor;
    l.gewSpieleMinusVerlSpiele = ganzzahl(a, QStringLiteral("gewsp-verlsp"), 0, f);
    l.verlSpieleDerGegenSpieler4 = ganzzahl(a, QStringLiteral("verlspgegensp_4"), 0, f);
    l.verlSpieleDerGegenSpieler3 = ganzzahl(a, QStringLiteral("verlspgegensp_3"), 0, f);
    for (int i = 0; i < 4; ++i)
        l.platz[i] = betrag(a, QStringLiteral("platz%1").arg(i + 1));
    // The texts as the next save writes them.
    l.verein = ohneSteuerzeichen(a.value(QLatin1String("verein")).toString());
    // Both a missing and an empty "gruppe" leave an empty text in the list; this flag is what
    // tells them apart.
    e.mitGruppe = a.hasAttribute(QLatin1String("gruppe"));
    l.gruppe = ohneSteuerzeichen(a.value(QLatin1String("gruppe")).toString());
    // The group id stands in the header of every network message, split at ":" and "$".
    if (l.gruppe.contains(QLatin1Char(':')) || l.gruppe.contains(QLatin1Char('$')))
        melde(tr("Die Gruppen-ID \"%1\" darf weder \":\" noch \"$\" enthalten.")
                  .arg(textAuszug(l.gruppe)));
    // Everything but the exact word "Ergebnis" counts as Turnier, a missing attribute included.
    l.modus = a.value(QLatin1String("modus")) == QLatin1String("Ergebnis") ? 1 : 0;
}

void Leser::liesSpieler(XmlGelesen& e, QMap<int, int>& nummern, int nummer)
{
    const QString element = r.name().toString();
    // Compares numbers, not element names, so "spieler1" and "spieler01" count as the same player.
    if (nummern.contains(nummer)) {
        melde(tr("\"%1\" steht zweimal in der Datei.").arg(element));
        return;
    }
    // The line is kept for the numbering check at the end of reading, when the stream has long
    // moved on. Each number entered here is followed by one player added below, so both containers
    // have the same size.
    nummern.insert(nummer, r.lineNumber());
    pruefeElement(XmlGrenzen::attributeSpieler);
    const QXmlStreamAttributes a = r.attributes();
    XmlSpieler s;
    s.name = a.value(QLatin1String("name")).toString();
    s.mitglied = ja(a, QStringLiteral("mitglied"), "Ja");
    s.preisskat = ja(a, QStringLiteral("preisskat"), "Ja");
    // The full int range means that any whole number passes, negative ones too, and a missing one
    // counts 0.
    s.mgldnr = ganzzahl(a, QStringLiteral("mgldnr"), INT_MIN, INT_MAX);
    if (pruefeSpielerName(s.name) == SpielerNamePruefung::Leer)
        melde(tr("\"%1\" hat keinen Namen.").arg(element));
    else if (!istGueltigerSpielerName(s.name))
        melde(tr("\"%1\": %2").arg(element, spielerNameMeldung(s.name)));
    e.spieler << s;
}

void Leser::liesSpiel(XmlGelesen& e)
{
    // Checked before the game is read, so the map never grows beyond maxSpiele however many
    // elements follow.
    if (e.spiele.size() >= XmlGrenzen::maxSpiele) {
        melde(tr("Die Datei hat mehr als %1 Spiele.").arg(XmlGrenzen::maxSpiele));
        return;
    }
    pruefeElement(XmlGrenzen::attributeSpiel);
    const QXmlStreamAttributes a = r.attributes();
    const int p = XmlGrenzen::maxPunkte;
    SpielDaten s;
    const int nr = ganzzahl(a, QStringLiteral("nr"), 1, XmlGrenzen::maxSpiele);
    s.spiel = ganzzahl(a, QStringLiteral("spiel"), 0, 24);
    // The range 0 to 24 alone would let values such as 13 pass. 0 belongs to the set, so a game
    // without the attribute "spiel" is accepted.
    static const QSet<int> spielarten = {0, 9, 10, 11, 12, 23, 24};
    if (!spielarten.contains(s.spiel))
        melde(tr("%1 ist kein Spielwert (9, 10, 11, 12, 23, 24 oder 0).").arg(s.spiel));
    s.mit = ganzzahl(a, QStringLiteral("mit"), 0, 11);
    s.ohne = ganzzahl(a, QStringLiteral("ohne"), 0, 11);
    s.hand = ja(a, QStringLiteral("hand"), "ja");
    s.schneider = ja(a, QStringLiteral("schneider"), "ja");
    s.angSchneider = ja(a, QStringLiteral("angesschneider"), "ja");
    s.schwarz = ja(a, QStringLiteral("schwarz"), "ja");
    s.angSchwarz = ja(a, QStringLiteral("angschwarz"), "ja");
    s.offen = ja(a, QStringLiteral("offen"), "ja");
    s.gewonnen = ganzzahl(a, QStringLiteral("gewonnen"), 0, p);
    s.verloren = ganzzahl(a, QStringLiteral("verloren"), 0, p);
    s.spieler1 = ganzzahl(a, QStringLiteral("spieler1"), -p, p);
    s.spieler2 = ganzzahl(a, QStringLiteral("spieler2"), -p, p);
    s.spieler3 = ganzzahl(a, QStringLiteral("spieler3"), -p, p);
    s.spieler4 = ganzzahl(a, QStringLiteral("spieler4"), -p, p);
    s.eingepasst = ja(a, QStringLiteral("eingepasst"), "ja");
    // Negative bids are accepted and become 0, so -1 is read as 0; only values above maxPunkte are
    // faults.
    s.reizung = qMax(0, ganzzahl(a, QStringLiteral("reizung"), INT_MIN, p));
    if (e.spiele.contains(nr))
        melde(tr("Spiel Nummer %1 steht zweimal in der Datei.").arg(nr));
    // A repeated number would overwrite the earlier game, but the fault reported just before makes
    // the whole result void.
    e.spiele.insert(nr, s);
}

// The bytes of the device, or an error text when it holds more than a protocol can.
QString liesDaten(QIODevice* geraet, QByteArray& daten)
{
    const qint64 grenze = XmlGrenzen::maxDateiGroesse;
    const QString zuGross = Leser::tr("Die Datei ist groesser als %1 MB und damit kein "
                                      "Kladdo-Protokoll.")
                                .arg(grenze / (1024 * 1024));
    // A sequential device cannot tell its size in advance, so only the read below can judge it.
    if (!geraet->isSequential() && geraet->size() > grenze)
        return zuGross;
    // One byte more than allowed is asked for: exactly grenze bytes pass, and the extra byte
    // proves that there is more without reading the rest.
    daten = geraet->read(grenze + 1);
    if (daten.size() > grenze) {
        daten.clear();
        return zuGross;
    }
    return QString();
}

} // namespace

bool liesXmlProtokoll(QIODevice* geraet, XmlGelesen& e, QString& fehler)
{
    // Clears whatever the caller passed in, so an early return leaves no values of an earlier read
    // behind.
    e = XmlGelesen();
    QByteArray daten;
    fehler = liesDaten(geraet, daten);
    if (!fehler.isEmpty())
        return false;
    // This decoded copy serves only the tag scan. The stream reader gets the raw bytes and decodes
    // them by the file's own declaration.
    const QString text = QTextCodec::codecForUtfText(daten, QTextCodec::codecForName("UTF-8"))
                             ->toUnicode(daten);
    UeberladenerTag tag;
    // Has to run before Leser touches the data, as the reader's slow comparison happens while it
    // parses the tag. The limit of the head element serves for all tags here; pruefeElement
    // applies the limits for players and games later.
    if (findeUeberladenenTag(text, XmlGrenzen::attributeKopf, &tag)) {
        fehler = Leser::tr("Zeile %1: \"%2\" hat %3 Attribute, das Format kennt hoechstens %4.")
                     .arg(tag.zeile)
                     .arg(textAuszug(tag.name))
                     .arg(tag.attribute)
                     .arg(XmlGrenzen::attributeKopf);
        return false;
    }

    Leser l(daten);
    QXmlStreamReader& r = l.r;

    // The declared encoding is known only after this first token, and the check comes before any
    // value is taken from the file.
    if (r.readNext() == QXmlStreamReader::StartDocument)
        l.pruefeKodierung(daten, r.documentEncoding());
    if (!l.fehlerhaft() && r.readNextStartElement()) {
        if (r.name() != QLatin1String("Kladdo"))
            l.melde(Leser::tr("Die Datei ist kein Kladdo-Protokoll: das Wurzelelement heisst "
                              "\"%1\".")
                        .arg(textAuszug(r.name().toString())));
        else
            l.liesKopf(e);
    }

    // Player elements are "spieler" with a number; the file's order is the seat order.
    static const QRegularExpression spielerElement(QStringLiteral("^spieler([0-9]{1,9})$"));
    // Maps each player number to its line; being sorted by key, it gives the lowest and highest
    // number directly.
    QMap<int, int> spielerNummern;
    bool inSpielen = false;
    // atEnd is also true after a reader error, so broken XML ends the loop and is reported below.
    while (!l.fehlerhaft() && !r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Settings and players stand before "spiele"; after it only games count.
        if (inSpielen) {
            if (r.name() == QLatin1String("spiel"))
                l.liesSpiel(e);
            else
                l.pruefeElement(XmlGrenzen::attributeKopf);
        } else if (r.name() == QLatin1String("spiele")) {
            l.pruefeElement(XmlGrenzen::attributeKopf);
            // Never set back, so a player element after the games is checked for its names and
            // attribute count but adds no player.
            inSpielen = true;
        } else {
            // At most nine digits match, so toInt cannot overflow. An element with a longer number
            // is treated like any unknown one and ignored.
            const QRegularExpressionMatch treffer = spielerElement.match(r.name());
            if (treffer.hasMatch())
                l.liesSpieler(e, spielerNummern, treffer.captured(1).toInt());
            else
                l.pruefeElement(XmlGrenzen::attributeKopf);
        }
    }

    if (!l.fehlerhaft() && r.hasError())
        l.fehler = Leser::tr("Die Datei ist kein vollstaendiges XML-Dokument (Zeile %1, "
                             "Spalte %2).")
                       .arg(r.lineNumber())
                       .arg(r.columnNumber());
    // Must come before the numbering check, which calls firstKey and last on the map: with at
    // least three players it cannot be empty.
    if (!l.fehlerhaft() && (e.spieler.size() < 3 || e.spieler.size() > 4))
        l.fehler = Leser::tr("Die Datei nennt %1 Spieler; eine Liste hat drei oder vier.")
                       .arg(e.spieler.size());
    // Unique numbers of at least 1 run 1 .. n exactly when the highest is n.
    if (!l.fehlerhaft()
        && (spielerNummern.firstKey() < 1 || spielerNummern.lastKey() != e.spieler.size()))
        l.fehler = Leser::tr("Zeile %1: Die Spieler sind nicht von 1 bis %2 nummeriert.")
                       .arg(spielerNummern.last())
                       .arg(e.spieler.size());
    // The numbers are unique and at least 1, so the highest equals the count only without gaps:
    // games 1, 2 and 4 give a count of 3 but a highest number of 4. A list with fewer games than
    // planned, or none yet, is accepted.
    if (!l.fehlerhaft() && !e.spiele.isEmpty()) {
        const int anzahl = e.spiele.size();
        if (e.spiele.lastKey() != anzahl)
            l.fehler = Leser::tr("Die Spiele sind nicht von 1 bis %1 durchnummeriert "
                                 "(Nummer %2).")
                           .arg(anzahl)
                           .arg(e.spiele.lastKey());
        else if (anzahl > e.liste.spielanzahl)
            l.fehler = Leser::tr("Die Datei hat %1 Spiele, die Liste aber nur %2.")
                           .arg(anzahl)
                           .arg(e.liste.spielanzahl);
    }

    // On failure the caller gets the message and an empty result, never a partly filled one.
    fehler = l.fehler;
    if (l.fehlerhaft())
        e = XmlGelesen();
    return !l.fehlerhaft();
}
