// Entering a game in Turnier mode must cost the same near the end of a long list as in a
// short one: the whole road from "Fertig" to the stored game, its overview row, sheet row,
// totals and standings, with every box answered at once. Also counted: how often the game
// table is read and how often the disk is flushed for one entered game.
//
// Run: build/bench/bench_eintragen (offscreen, off the network, in a temporary HOME).
// Exit code 1 when a target is missed.
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>
#include <unistd.h>

#include <sqlite3.h>

#include "messung.h"
#include "ui_mainwindow.h"

using namespace Messung;

namespace {

constexpr int kurzGespeichert = 48;
constexpr int kurzAnzahl = 60;
constexpr int langGespeichert = 990;
constexpr int langAnzahl = 1000;
constexpr int spieleJeRunde = 9;

// Counts the statements that read table SpielListe on the window's connection.
struct Lesezaehler {
    int lesen = 0;
    static int beiAnweisung(unsigned, void* ctx, void*, void* sql)
    {
        static const QRegularExpression liest(QStringLiteral("^\\s*select\\b.*\\bspielliste\\b"),
                                              QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::DotMatchesEverythingOption);
        if (liest.match(QString::fromUtf8(static_cast<const char*>(sql))).hasMatch())
            ++static_cast<Lesezaehler*>(ctx)->lesen;
        return 0;
    }
    void anmelden(const QSqlDatabase& db)
    {
        const QVariant h = db.driver()->handle();
        if (qstrcmp(h.typeName(), "sqlite3*") == 0)
            sqlite3_trace_v2(*static_cast<sqlite3* const*>(h.constData()), SQLITE_TRACE_STMT,
                             &Lesezaehler::beiAnweisung, this);
    }
};

std::unique_ptr<MainWindow> liste(int gespeichert, int anzahl)
{
    TestHilfe::allesLoeschen();
    gemischteListe(4, gespeichert, anzahl).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->show();
    QCoreApplication::processEvents();
    w->ui->tabWidget->setCurrentWidget(w->ui->tabSpieleintrag);
    QCoreApplication::processEvents();
    return w;
}

// A won Kreuz game with one matador and bid 18 by the player after the dealer, as the list
// keeper clicks it; then "Fertig" and "Übernehmen".
void eintragen(MainWindow& w)
{
    Ui_MainWindow* ui = w.ui;
    ui->tbKreuz->setChecked(true);
    ui->tbMit->setChecked(true);
    ui->tb1->setChecked(true);
    ui->tbGewonnen->setChecked(true);
    QToolButton* spieler[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
    spieler[(w.geberIndex + 1) % 4]->setChecked(true);
    w.leReizung->setText(QStringLiteral("18"));
    w.onFertig();
    w.spielInListeEintragen();
    QCoreApplication::processEvents();
}

struct Messwerte {
    std::vector<double> ms;
    double lesenJeSpiel = 0;
};

Messwerte messen(int gespeichert, int anzahl)
{
    auto w = liste(gespeichert, anzahl);
    Lesezaehler zaehler;
    zaehler.anmelden(w->db);
    Messwerte m;
    for (int i = 0; i < spieleJeRunde; ++i)
        m.ms.push_back(Messung::ms([&] { eintragen(*w); }));
    m.lesenJeSpiel = double(zaehler.lesen) / spieleJeRunde;
    if (w->uebersichtModel->rowCount() != gespeichert + spieleJeRunde)
        std::printf("nicht jedes Spiel wurde eingetragen\n");
    return m;
}

// The flushes of the entries alone, seen by strace in a run of this program of its own:
// the run marks begin and end with a look-up of a file that does not exist.
const char* const anfang = "/kladdo-messung-anfang";
const char* const ende = "/kladdo-messung-ende";

int flushLauf()
{
    auto w = liste(langGespeichert, langAnzahl);
    (void)access(anfang, F_OK);
    for (int i = 0; i < spieleJeRunde; ++i)
        eintragen(*w);
    (void)access(ende, F_OK);
    return w->uebersichtModel->rowCount() == langGespeichert + spieleJeRunde ? 0 : 1;
}

// Flushes per entered game, or -1 when strace cannot watch the run.
double flushesJeSpiel(const QString& programm)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    QTemporaryDir ordner;
    if (strace.isEmpty() || !ordner.isValid())
        return -1;
    const QString protokoll = ordner.filePath(QStringLiteral("strace.txt"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), protokoll,
                     QStringLiteral("-e"),
                     QStringLiteral("trace=fsync,fdatasync,sync_file_range,syncfs,msync,access"),
                     programm, QStringLiteral("--flushes")});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return -1;
    QFile f(protokoll);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool drin = false;
    int flushes = 0;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        if (zeile.contains(anfang))
            drin = true;
        else if (zeile.contains(ende))
            drin = false;
        else if (drin && !zeile.contains("access(") && !zeile.contains("resumed>"))
            ++flushes;
    }
    return double(flushes) / spieleJeRunde;
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    Antworter antworter;
    app.installEventFilter(&antworter);
    if (app.arguments().contains(QStringLiteral("--flushes")))
        return flushLauf();
    // "--profil kurz" or "--profil lang": one round of one list, for a profiler.
    const int profil = app.arguments().indexOf(QStringLiteral("--profil"));
    if (profil > 0) {
        const bool lang = app.arguments().value(profil + 1) == QLatin1String("lang");
        const Messwerte m = lang ? messen(langGespeichert, langAnzahl)
                                 : messen(kurzGespeichert, kurzAnzahl);
        std::printf("%.1f ms je Spiel\n", median(m.ms));
        return 0;
    }

    // Short and long lists in turn, so that a change of the machine's load meets both.
    std::vector<double> kurz, lang;
    double lesen = 0;
    for (int runde = 0; runde < 3; ++runde) {
        const Messwerte k = messen(kurzGespeichert, kurzAnzahl);
        const Messwerte l = messen(langGespeichert, langAnzahl);
        kurz.insert(kurz.end(), k.ms.begin(), k.ms.end());
        lang.insert(lang.end(), l.ms.begin(), l.ms.end());
        lesen = qMax(lesen, qMax(k.lesenJeSpiel, l.lesenJeSpiel));
    }
    const double flushes = flushesJeSpiel(app.applicationFilePath());

    bool ok = true;
    ok &= zeile("Eintragen bei 990 gegen 48 Spiele", median(lang), median(kurz), "ms", 1.2);
    ok &= grenze("Lesen der Spieltabelle je Spiel", lesen, 1, "mal");
    if (flushes < 0) {
        std::printf("%-46s nicht messbar (strace fehlt oder darf nicht beobachten)\n",
                    "Flushes je eingetragenem Spiel");
        ok = false;
    } else {
        ok &= grenze("Flushes je eingetragenem Spiel", flushes, 3, "mal");
    }
    return ok ? 0 : 1;
}
