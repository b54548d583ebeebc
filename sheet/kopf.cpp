#include "mainwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include "ui_mainwindow.h"

// The heading block above the game grid and, in Turnier mode, the header band above it.

namespace {

QFont kopfzeilenSchrift()
{
    QFont f = QApplication::font();
    f.setPixelSize(18);
    f.setStretch(75);
    return f;
}

void linie(QGraphicsScene* ziel, const QPen& pen, qreal x1, qreal y1, qreal x2, qreal y2)
{
    ziel->addLine(x1, y1, x2, y2, pen);
}

void text(QGraphicsScene* ziel, const QFont& font, const QString& s, int winkel, qreal x, qreal y)
{
    ziel->addItem(createRotatedText(s, winkel, x, y, font));
}

// A heading read upwards from the block's lower edge: narrowed, where it needs it, until its
// box fits the block's height, so that it ends below the frame.
void hochText(QGraphicsScene* ziel, QFont font, const QString& s, qreal x, qreal y0)
{
    QGraphicsTextItem* t = createRotatedText(s, 270, x, y0 + 100, font);
    int stretch = font.stretch() > 0 ? font.stretch() : 100;
    while (t->boundingRect().width() > 100 && stretch > 50) {
        font.setStretch(--stretch);
        t->setFont(font);
    }
    while (t->boundingRect().width() > 100 && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        t->setFont(font);
    }
    ziel->addItem(t);
}

// Lays s out in t with f; true when its lines fit breite x hoehe (the item's own margin
// around them not counted). Lines that plainly do not fit are not laid out.
bool legeAus(QGraphicsTextItem* t, const QFont& f, const QString& s, qreal breite, qreal hoehe)
{
    const QFontMetricsF fm(f);
    const QStringList zeilen = s.split(QLatin1Char('\n'));
    if (zeilen.size() * fm.height() > hoehe + 1)
        return false;
    for (const QString& zeile : zeilen)
        if (fm.horizontalAdvance(zeile) > breite + 1)
            return false;
    if (t->font() != f)
        t->setFont(f);
    setzeText(t, s);
    const qreal rand = 2 * t->document()->documentMargin();
    const QSizeF g = t->document()->size();
    return g.width() - rand <= breite && g.height() - rand <= hoehe;
}

// The words of s on as few lines as breite takes; with brechen a word wider than that is
// broken between its characters.
QString umbrochen(const QString& s, const QFontMetricsF& fm, qreal breite, bool brechen)
{
    QStringList zeilen;
    QString zeile;
    for (const QString& wort : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString mit = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
        if (fm.horizontalAdvance(mit) <= breite) {
            zeile = mit;
            continue;
        }
        if (!zeile.isEmpty())
            zeilen << zeile;
        zeile = wort;
        if (!brechen || fm.horizontalAdvance(wort) <= breite)
            continue;
        // Between characters as they are seen: a pair or an accent stays with its letter.
        zeile.clear();
        QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, wort);
        int anfang = 0;
        int ende = 0;
        for (int pos = grenzen.toNextBoundary(); pos > 0; pos = grenzen.toNextBoundary()) {
            if (ende > anfang && fm.horizontalAdvance(wort.mid(anfang, pos - anfang)) > breite) {
                zeilen << wort.mid(anfang, ende - anfang);
                anfang = ende;
            }
            ende = pos;
        }
        zeile = wort.mid(anfang);
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen.join(QLatin1Char('\n'));
}

// Fits s into breite x hoehe from t's position: in f where it fits as it is set (with
// mehrzeilig every blank a line break, each word on a line of its own), else on fewer lines;
// else narrower down to stretch 50, there also with words broken; else smaller down to 8
// pixels. What does not fit even so is cut with "…". A text of one line keeps its baseline.
void einpassen(QGraphicsTextItem* t, QFont f, const QString& text, qreal breite, qreal hoehe,
               bool mehrzeilig)
{
    // More than any cell of the sheet shows, also in its smallest font: the rest goes with the
    // cut, and a name of many thousand characters costs no more than one of a thousand.
    constexpr int zeigbar = 1000;
    int laenge = qMin(text.size(), zeigbar);
    if (laenge < text.size() && text.at(laenge - 1).isHighSurrogate())
        --laenge;
    const bool gekuerzt = laenge < text.size();
    const QString s = text.left(laenge);
    const QPointF pos = t->pos();
    const qreal grundlinie = QFontMetricsF(f).ascent();
    auto fertig = [&] {
        if (!mehrzeilig)
            t->setPos(pos.x(), pos.y() + grundlinie - QFontMetricsF(t->font()).ascent());
    };
    QString wieGesetzt = s;
    if (mehrzeilig)
        wieGesetzt.replace(QLatin1Char(' '), QLatin1Char('\n'));
    int stretch = f.stretch() > 0 ? f.stretch() : 100;
    while (!gekuerzt) {
        if (legeAus(t, f, wieGesetzt, breite, hoehe))
            return fertig();
        if (mehrzeilig) {
            const QFontMetricsF fm(f);
            const bool schmalste = stretch <= 50;
            for (bool brechen : {false, true})
                if ((!brechen || schmalste)
                    && legeAus(t, f, umbrochen(s, fm, breite, brechen), breite, hoehe))
                    return fertig();
        }
        if (stretch > 50) {
            stretch = qMax(50, stretch - 2);
            f.setStretch(stretch);
        } else if (f.pixelSize() > 8) {
            f.setPixelSize(f.pixelSize() - 1);
        } else {
            break;
        }
    }
    // The lines that fit, the last of them cut.
    if (gekuerzt) {
        f.setStretch(50);
        f.setPixelSize(8);
    }
    const QFontMetricsF fm(f);
    QStringList zeilen = mehrzeilig ? umbrochen(s, fm, breite, true).split(QLatin1Char('\n'))
                                    : QStringList{s};
    QString gezeigt;
    for (int n = zeilen.size(); n > 0; --n) {
        QStringList teil = zeilen.mid(0, n);
        QString rest = zeilen.mid(n - 1).join(QLatin1Char(' '));
        if (gekuerzt)
            rest += QChar(0x2026);
        teil.last() = fm.elidedText(rest, Qt::ElideRight, breite);
        gezeigt = teil.join(QLatin1Char('\n'));
        if (legeAus(t, f, gezeigt, breite, hoehe))
            return fertig();
    }
    // Not even one line fits: the first, cut, all the same.
    t->setFont(f);
    setzeText(t, gezeigt);
    fertig();
}

// A text at (x, y) moved up or down by what its letters need to stay between oben and unten;
// returns where it is put.
qreal textZwischen(QGraphicsScene* ziel, const QFont& font, const QString& s, qreal x, qreal y,
                   qreal oben, qreal unten)
{
    QGraphicsTextItem* t = createRotatedText(s, 0, x, y, font);
    const QTextBlock block = t->document()->firstBlock();
    if (block.layout() && block.layout()->lineCount() > 0) {
        const QTextLine zeile = block.layout()->lineAt(0);
        const qreal grundlinie = y + t->document()->documentLayout()->blockBoundingRect(block).top()
            + zeile.y() + zeile.ascent();
        const QRectF tinte = QFontMetricsF(font).tightBoundingRect(s).translated(0, grundlinie);
        qreal dy = 0;
        if (tinte.height() > unten - oben)
            dy = (oben + unten) / 2 - tinte.center().y();
        else if (tinte.top() < oben)
            dy = oben - tinte.top();
        else if (tinte.bottom() > unten)
            dy = unten - tinte.bottom();
        t->setPos(x, y + dy);
    }
    ziel->addItem(t);
    return t->pos().y();
}

// A text of the header band in its cell, on the band's one line and clear of the next cell
// and of the frame below.
void bandText(Zelle& z, const QString& s)
{
    z.setText(s, QVariant(), Qt::AlignLeft);
    const QRectF zelle = z.rect->rect();
    const qreal rand = z.text->document()->documentMargin();
    z.text->setPos(zelle.topLeft());
    einpassen(z.text, kopfzeilenSchrift(), s, zelle.width() - rand, zelle.height() - 2.5 - rand,
              false);
    z.setAlignment(Qt::AlignLeft);
}

} // namespace

QRectF MainWindow::zeichneTabellenkopf3(const QRectF& bereich, QGraphicsScene* ziel)
{
    return zeichneTabellenkopf(3, bereich, ziel);
}

QRectF MainWindow::zeichneTabellenkopf4(const QRectF& bereich, QGraphicsScene* ziel)
{
    return zeichneTabellenkopf(4, bereich, ziel);
}

QRectF MainWindow::zeichneTabellenkopf(int spieler, const QRectF& bereich, QGraphicsScene* ziel)
{
    const qreal x0 = bereich.x();
    const qreal y0 = bereich.y();
    const QRectF ergebnis(x0, y0, bereich.width() + 40, 100);
    if (!ziel)
        ziel = scene;

    QPen pen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QFont f = QApplication::font();
    f.setPixelSize(18);

    zeichneKopfzeile(QPointF(x0, y0));

    ziel->addRect(ergebnis, pen);
    pen.setWidth(3);
    auto senkrecht = [&](qreal x) { linie(ziel, pen, x, y0, x, y0 + 100); };

    // Game number, game value and the eight flag columns, headed upwards.
    senkrecht(x0 + 30);
    hochText(ziel, f, QStringLiteral("Spiel-Nr."), x0 + 3, y0);
    senkrecht(x0 + 80);
    hochText(ziel, f, QStringLiteral("Spielwert"), x0 + 40, y0);
    const QStringList stufen = {QStringLiteral("Mit"),        QStringLiteral("Ohne"),
                                QStringLiteral("Handspiel"),  QStringLiteral("Schneider"),
                                QStringLiteral("Schneider anges."), QStringLiteral("Schwarz"),
                                QStringLiteral("Schwarz anges."),   QStringLiteral("Offen")};
    for (int i = 0; i < stufen.size(); ++i) {
        senkrecht(x0 + 110 + 30 * i);
        const bool schmal = i == 4 || i == 6;
        if (schmal)
            f.setStretch(62);
        hochText(ziel, f, stufen[i], x0 + 80 + 30 * i, y0);
        if (schmal)
            f.setStretch(100);
    }

    f.setPixelSize(20);
    text(ziel, f, QStringLiteral("+"), 0, x0 + 330, y0 + 50);
    senkrecht(x0 + 360);
    text(ziel, f, QStringLiteral("-"), 0, x0 + 370, y0 + 50);
    senkrecht(x0 + 400);

    // The player font: narrow; at three players also back to 18 pixels.
    if (spieler == 3)
        f.setPixelSize(18);
    f.setStretch(62);

    for (int k = 1; k <= spieler; ++k) {
        const qreal p = x0 + 400 + 90 * (k - 1);
        // The name above the line at 55, one word a line where that fits; the start number
        // between that line and the one at 80; both clear of the lines at p and p + 90.
        auto* name = createRotatedText(QString(), 0, p, y0);
        const qreal rand = name->document()->documentMargin();
        const qreal breite = 90 - 1.5 - rand;
        einpassen(name, f, spielerName(k - 1), breite, 55 - 1.5 - rand, true);
        ziel->addItem(name);
        auto* startNr = createRotatedText(QString(), 0, p, y0 + 50);
        einpassen(startNr, f, QStringLiteral("StartNr: %1").arg(spielerMgldNr(k - 1)), breite,
                  80 - 1.5 - (50 + rand), false);
        ziel->addItem(startNr);
        // Between the line at 80 and the frame at 100, clear of both pens; "g" and "v" on the
        // place label's line where they fit there.
        const qreal oben = y0 + 80 + 2, unten = y0 + 100 - 3;
        const qreal y = textZwischen(ziel, f, QStringLiteral("Platz%1").arg(k), p, y0 + 72, oben,
                                     unten);
        textZwischen(ziel, f, QStringLiteral("g"), p + 50, y, oben, unten);
        textZwischen(ziel, f, QStringLiteral("v"), p + 70, y, oben, unten);
        if (k == 1) {
            linie(ziel, pen, p, y0 + 55, p + 90 * spieler, y0 + 55);
            linie(ziel, pen, p, y0 + 80, p + 90 * spieler, y0 + 80);
        }
        linie(ziel, pen, p + 50, y0 + 80, p + 50, y0 + 100);
        linie(ziel, pen, p + 70, y0 + 80, p + 70, y0 + 100);
        senkrecht(p + 90);
    }

    const qreal e = x0 + 400 + 90 * spieler;
    hochText(ziel, f, QStringLiteral("Eingepasst"), e - 8, y0);
    hochText(ziel, f, QStringLiteral("Reizung"), e + 30, y0);
    senkrecht(e + 20);
    return ergebnis;
}

void MainWindow::zeichneKopfzeile(const QPointF& ecke)
{
    if (modus != 0)
        return;
    const QFont font = kopfzeilenSchrift();
    const QStringList texte = kopfzeilenTexte();
    const qreal breiten[4] = {300, 180, 100, 100};
    qreal x = ecke.x();
    for (int i = 0; i < 4; ++i) {
        auto* rect = new QGraphicsRectItem(QRectF(x, ecke.y() - 30, breiten[i], 30));
        rect->setZValue(-2);
        rect->setPen(Qt::NoPen);
        rect->setBrush(Qt::NoBrush);
        auto* item = new QGraphicsTextItem;
        item->setZValue(-1);
        item->setFont(font);
        item->setPos(rect->rect().topLeft());
        Zelle zelle(rect, item, Qt::white, Qt::AlignLeft);
        bandText(zelle, texte[i]);
        scene->addItem(item);
        scene->addItem(rect);
        kopfZellen.append(zelle);
        x += breiten[i];
    }
}

QStringList MainWindow::kopfzeilenTexte() const
{
    return {vereinsname,
            QStringLiteral("Datum: %1").arg(ui->deDatum->date().toString(QStringLiteral("dd.MM.yyyy"))),
            QStringLiteral("Serie: %1").arg(ui->spbSerie->value()),
            QStringLiteral("Tisch-Nr: %1").arg(ui->spbTischNr->value())};
}

void MainWindow::aktualisiereKopfzeile()
{
    blattFertigstellen();
    if (modus != 0 || kopfZellen.size() < 4)
        return;
    const QStringList texte = kopfzeilenTexte();
    for (int i = 0; i < 4; ++i)
        bandText(kopfZellen[i], texte[i]);
}
