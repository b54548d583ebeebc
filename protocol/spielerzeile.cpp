/*
 * Turns a player into a "|"-separated line and back, and decides which names a player may have.
 * pruefeSpielerName runs its tests in a fixed order and returns the first reason that applies;
 * spielerNameMeldung words that reason, and spielerNameAuszug makes even a refused name fit to
 * show. The tests for valid text and visible characters walk the name through jedesZeichen, so
 * that a surrogate pair is judged as the one character it stands for.
 */
#include "spielerzeile.h"

#include <QCoreApplication>
#include <QStringList>

#include "dateisicher.h"

QString spielerzeileText(const Spielerzeile& s)
{
    // One arg call fills the four places in a single pass, so a "%3" in the name stays text.
    // Nothing is escaped: a "|" in the name would shift the fields after it, which is why
    // pruefeSpielerName refuses that character.
    return QStringLiteral("%1|%2|%3|%4").arg(QString::number(s.mgldNr), s.name, s.mitglied,
                                             s.preisskat);
}

bool leseSpielerzeile(const QString& text, Spielerzeile* s, bool weitereFelder)
{
    // Empty parts are kept, so "7||Ja|Nein" still has four fields and reads as a player with an
    // empty name; judging the name is left to the caller. On false *s is untouched.
    const QStringList felder = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (felder.size() < 4 || (felder.size() > 4 && !weitereFelder))
        return false;
    bool ok = false;
    // Text such as "12a" and a number too big for int both fail here and give 0, while the line
    // itself still counts.
    const int nr = felder.at(0).toInt(&ok, 10);
    s->mgldNr = ok ? nr : 0;
    s->name = felder.at(1);
    s->mitglied = felder.at(2);
    s->preisskat = felder.at(3);
    return true;
}

namespace {

// Characters that are drawn as nothing: blanks, controls, format characters and the other
// code points that Unicode lets a renderer ignore (fillers, variation selectors, ...).
bool istUnsichtbar(uint c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        break;
    }
    // The categories above miss these: U+3164, for one, is a letter by category and U+FE0F a mark.
    // Both bounds of a pair belong to the range.
    static const uint ignoriert[][2] = {
        {0x034F, 0x034F},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
        {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
    for (const auto& b : ignoriert)
        if (c >= b[0] && c <= b[1])
            return true;
    return false;
}

// Each code point of the text in turn, while f returns true; a half of a surrogate pair
// comes alone, as itself.
template <typename F>
void jedesZeichen(const QString& text, F f)
{
    const QChar* p = text.constData();
    const QChar* const ende = p + text.size();
    while (p < ende) {
        uint c = p->unicode();
        // The bound is tested before the next unit is read, as a high half may end the text.
        // U+1F600, stored as D83D DE00, gives one call with 0x1F600; a D83D alone gives one with
        // 0xD83D.
        if (p->isHighSurrogate() && p + 1 < ende && (p + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*p, *(p + 1));
            ++p;
        }
        ++p;
        if (!f(c))
            return;
    }
}

// A code point that no text holds: a half of a surrogate pair, or a noncharacter
// (U+FDD0..U+FDEF and the last two of every plane).
bool istKeinText(uint c)
{
    return QChar::isSurrogate(c) || QChar::isNonCharacter(c);
}

bool istGueltigerText(const QString& text)
{
    bool gueltig = true;
    jedesZeichen(text, [&](uint c) {
        // The result doubles as the signal to go on, so the walk ends at the first bad character.
        // An empty text counts as valid.
        gueltig = !istKeinText(c);
        return gueltig;
    });
    return gueltig;
}

bool hatSichtbaresZeichen(const QString& name)
{
    bool sichtbar = false;
    jedesZeichen(name, [&](uint c) {
        sichtbar = !istUnsichtbar(c);
        return !sichtbar;
    });
    return sichtbar;
}

} // namespace

SpielerNamePruefung pruefeSpielerName(const QString& name)
{
    // The length first: a name of megabytes is refused without a look at its characters.
    if (name.size() > maxSpielerNameLaenge)
        return SpielerNamePruefung::ZuLang;
    // Ahead of the test for visibility, because istUnsichtbar does not list surrogate halves and
    // would let one count as a visible character.
    if (!istGueltigerText(name))
        return SpielerNamePruefung::Ungueltig;
    // Ahead of the control characters, which are invisible themselves: a lone tab is Leer, while
    // "A", tab, "B" is Steuerzeichen.
    if (!hatSichtbaresZeichen(name))
        return SpielerNamePruefung::Leer;
    for (const QChar c : name)
        if (istSteuerzeichen(c))
            return SpielerNamePruefung::Steuerzeichen;
    for (const char t : {'|', '@', '$'})
        if (name.contains(QLatin1Char(t)))
            return SpielerNamePruefung::Trennzeichen;
    return SpielerNamePruefung::Gut;
}

bool istGueltigerSpielerName(const QString& name)
{
    return pruefeSpielerName(name) == SpielerNamePruefung::Gut;
}

QString spielerNameMeldung(const QString& name)
{
    const QString gezeigt = spielerNameAuszug(name);
    // Without a default a compiler can warn when a new value of the enum has no message. Gut
    // leaves the switch for the empty text at the end.
    switch (pruefeSpielerName(name)) {
    case SpielerNamePruefung::Gut:
        break;
    case SpielerNamePruefung::Leer:
        return QCoreApplication::translate("MainWindow", "Der Spielername \"%1\" ist leer.\n"
                                                         "Ein Name braucht mindestens ein Zeichen!")
            .arg(gezeigt);
    case SpielerNamePruefung::ZuLang:
        return QCoreApplication::translate("MainWindow",
                                           "Der Spielername \"%1\" ist laenger als %2 Zeichen.\n"
                                           "So lange Namen sind nicht erlaubt!")
            .arg(gezeigt)
            .arg(maxSpielerNameLaenge);
    case SpielerNamePruefung::Ungueltig:
        return QCoreApplication::translate("MainWindow",
                                           "Der Spielername \"%1\" enthaelt ein ungueltiges "
                                           "Zeichen (ein halbes Zeichenpaar oder ein "
                                           "Nichtzeichen wie U+FFFE).\n"
                                           "Solche Zeichen sind in Namen nicht erlaubt!")
            .arg(gezeigt);
    case SpielerNamePruefung::Steuerzeichen:
        return QCoreApplication::translate("MainWindow",
                                           "Der Spielername \"%1\" enthaelt ein Steuerzeichen "
                                           "(Tabulator, Zeilenumbruch).\n"
                                           "Solche Zeichen sind in Namen nicht erlaubt!")
            .arg(gezeigt);
    case SpielerNamePruefung::Trennzeichen:
        return QCoreApplication::translate("MainWindow",
                                           "Der Spielername \"%1\" enthaelt eines der Zeichen | @ $.\n"
                                           "Diese Zeichen sind in Namen nicht erlaubt!")
            .arg(gezeigt);
    }
    return QString();
}

QString spielerNameAuszug(const QString& name, int laenge)
{
    if (istGueltigerText(name))
        return textAuszug(name, laenge);
    // Rebuilt by code point before the cut, so laenge counts the text as shown: "A", U+FFFE, "B"
    // becomes "A?B", and a noncharacter stored as a pair becomes a single "?".
    QString gezeigt;
    gezeigt.reserve(name.size());
    jedesZeichen(name, [&](uint c) {
        if (istKeinText(c))
            gezeigt += QLatin1Char('?');
        else
            gezeigt += QString::fromUcs4(&c, 1);
        return true;
    });
    return textAuszug(gezeigt, laenge);
}
