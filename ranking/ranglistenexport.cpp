/*
 * Writes the displayed ranking to a fixed-width text file and a comma-separated file, asking the
 * user about each. The save handler first lets the model apply its waiting lines, then reads the
 * cell texts through the sort proxy into a list of entries. Two formatters turn that same list
 * into lines without touching the window or the disk, and one helper writes them to the path built
 * from the date and series.
 */
#include "ranglistenexport.h"

#include <QMessageBox>
#include <QSaveFile>
#include <QSpinBox>
#include <QDateEdit>
#include <QStandardItemModel>
#include <QTextStream>

#include "mainwindow.h"
#include "rangliste.h"
#include "turniersumme.h"
#include "ui_mainwindow.h"

namespace {

// Field widths of the text file; the eighth field is a single space.
constexpr int breiteName = 25;
constexpr int breiteTisch = 6;
constexpr int breiteSerie = 6;
constexpr int breitePunkte = 7;
constexpr int breiteGew = 5;
constexpr int breiteVerl = 5;
constexpr int breiteKosten = 7;
constexpr int breitePlatz = 10;

// The header and the rows both pass through here, which keeps their columns aligned. Nothing is
// cut: a name of 27 characters pushes the rest of its line two places to the right.
QString textZeile(const QString& name, const QString& tisch, const QString& serie,
                  const QString& punkte, const QString& gew, const QString& verl,
                  const QString& kosten, const QString& platz)
{
    // Values longer than their field are written whole.
    return name.leftJustified(breiteName) + tisch.rightJustified(breiteTisch)
        + serie.rightJustified(breiteSerie) + punkte.rightJustified(breitePunkte)
        + gew.rightJustified(breiteGew) + verl.rightJustified(breiteVerl)
        + kosten.rightJustified(breiteKosten) + QLatin1Char(' ')
        + platz.rightJustified(breitePlatz);
}

// A field of the comma-separated file: in quotes, with inner quotes doubled, when it holds a
// comma, a quote or a line break.
QString csvFeld(const QString& feld)
{
    if (!feld.contains(QLatin1Char(',')) && !feld.contains(QLatin1Char('"'))
        && !feld.contains(QLatin1Char('\n')) && !feld.contains(QLatin1Char('\r')))
        return feld;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled too. Example: Meier, "Jo" becomes "Meier, ""Jo""".
    QString zitiert = feld;
    zitiert.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + zitiert + QLatin1Char('"');
}

// Writes the lines into the file; false when it cannot be opened or saved.
bool schreibeDatei(const QString& pfad, const QStringList& zeilen)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an early
    // return leaves an existing file as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&datei);
    for (const QString& zeile : zeilen)
        out << zeile << '\n';
    // The stream buffers its text; it must reach the file before the status is checked and
    // commit() closes it.
    out.flush();
    return out.status() == QTextStream::Ok && datei.commit();
}

} // namespace

RanglistenEintrag ranglistenEintrag(const QStringList& texte)
{
    RanglistenEintrag e;
    e.name = texte.value(Rangliste::Name);
    e.tischNr = texte.value(Rangliste::TischNr).toInt();
    e.serie = texte.value(Rangliste::Serie).toInt();
    e.punkte = texte.value(Rangliste::Punkte).toInt();
    e.gewonnen = texte.value(Rangliste::Gewonnen).toInt();
    e.verloren = texte.value(Rangliste::Verloren).toInt();
    e.kosten = texte.value(Rangliste::Kosten).toDouble();
    e.tischPlatz = texte.value(Rangliste::TischPlatz);
    return e;
}

QString ranglistenDateiName(const QDate& datum, int serie, bool textDatei)
{
    // Series 2 gives a text file name like "05-03-24Serie2_Text.txt". The same date and series
    // give the same name again, so a later export replaces the earlier one.
    return QStringLiteral("%1Serie%2%3")
        .arg(datum.toString(QStringLiteral("dd-MM-yy")), QString::number(serie),
             textDatei ? QStringLiteral("_Text.txt") : QStringLiteral("_Excel.txt"));
}

QStringList ranglisteAlsText(const QVector<RanglistenEintrag>& eintraege)
{
    QStringList zeilen;
    zeilen << textZeile(QStringLiteral("Name"), QStringLiteral("Tisch"), QStringLiteral("Serie"),
                        QStringLiteral("Punkte"), QStringLiteral("Gew"), QStringLiteral("Verl"),
                        QStringLiteral("Kosten"), QStringLiteral("Tisch-Platz"));
    // As long as the header: the widths and the space add up to 72, and "Tisch-Platz" is one
    // character longer than its field of 10.
    zeilen << QString(73, QLatin1Char('-'));
    for (const RanglistenEintrag& e : eintraege)
        zeilen << textZeile(e.name, QString::number(e.tischNr), QString::number(e.serie),
                            QString::number(e.punkte), QString::number(e.gewonnen),
                            QString::number(e.verloren), betragText(e.kosten), e.tischPlatz);
    return zeilen;
}

QStringList ranglisteAlsCsv(const QVector<RanglistenEintrag>& eintraege)
{
    QStringList zeilen;
    zeilen << QStringLiteral("Name,Tisch,Serie,Punkte,Gewonnen,Verloren,Kosten,Tisch-Platz");
    // Only the two free texts go through csvFeld(). The money text is joined as it comes, so the
    // columns hold only while betragText() returns no comma.
    for (const RanglistenEintrag& e : eintraege)
        zeilen << QStringList{csvFeld(e.name),
                              QString::number(e.tischNr),
                              QString::number(e.serie),
                              QString::number(e.punkte),
                              QString::number(e.gewonnen),
                              QString::number(e.verloren),
                              betragText(e.kosten),
                              csvFeld(e.tischPlatz)}
                      .join(QLatin1Char(','));
    return zeilen;
}

void MainWindow::onSaveRangliste()
{
    // The table holds every results line that has come.
    if (auto* modell = qobject_cast<RanglistenModell*>(ranglisteModel))
        modell->alleAnwenden();
    // The rows in the order the view shows them.
    QVector<RanglistenEintrag> eintraege;
    // The entries are collected before the first question opens. Message boxes run an event loop
    // in which the model can change, yet both files still show the same state.
    for (int row = 0; row < ranglisteProxy->rowCount(); ++row) {
        QStringList texte;
        for (int spalte = 0; spalte < Rangliste::Spalten; ++spalte) {
            // itemFromIndex() needs an index of the source model, so the proxy's index is mapped
            // back first. A missing cell adds an empty text, which keeps the later columns at
            // their positions.
            const QModelIndex quelle = ranglisteProxy->mapToSource(ranglisteProxy->index(row, spalte));
            const QStandardItem* item = ranglisteModel->itemFromIndex(quelle);
            texte << (item ? item->text() : QString());
        }
        eintraege << ranglistenEintrag(texte);
    }

    const QDate datum = ui->deDatum->date();
    const int serie = ui->spbSerie->value();
    // QT_TR_NOOP only marks the questions for the translation tools; tr() looks up the translation
    // when each one is asked.
    const struct {
        const char* frage;
        bool textDatei;
    } dateien[] = {{QT_TR_NOOP("Als Textdatei speichern?"), true},
                   {QT_TR_NOOP("Als Excel-Import-Datei speichern?"), false}};
    for (const auto& d : dateien) {
        // Any answer but Yes, including closing the box, skips this file only.
        if (QMessageBox::question(this, tr("FRAGE"), tr(d.frage), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            continue;
        const QString pfad = datenPfad + QLatin1Char('/') + ranglistenDateiName(datum, serie, d.textDatei);
        const QStringList zeilen = d.textDatei ? ranglisteAlsText(eintraege) : ranglisteAlsCsv(eintraege);
        if (!schreibeDatei(pfad, zeilen))
            continue;
        QMessageBox::information(this, tr("INFO"), tr("Datei %1 abgespeichert!").arg(pfad),
                                 QMessageBox::Ok);
    }
}
