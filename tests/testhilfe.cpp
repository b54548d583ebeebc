/*
 * Gives tests a home folder of their own, a stored list to start from and helpers that answer the
 * dialogs a window opens. HOME and the XDG variables have to be set first, because the data,
 * database and settings paths are worked out from the home folder at each call. Fixtures and
 * queries use short-lived database connections, while SchreibSperre keeps one open with its lock.
 * The three watchers poll from timers: MeldungsHelfer presses buttons, DialogHelfer runs callbacks
 * on one dialog, and Waechter steps in later for a modal window that nobody has closed.
 */
#include "testhilfe.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include "datenbank.h"

namespace TestHilfe {

// Removed when the test process ends.
static std::unique_ptr<QTemporaryDir> heim;

// Changes the environment of this process, so child processes can inherit it. Folders that exist
// are kept, since mkpath() succeeds on them; a second process can therefore take over the same
// home.
void heimSetzen(const QString& h)
{
    QDir().mkpath(h + QStringLiteral("/.config"));
    QDir().mkpath(h + QStringLiteral("/.local/share"));
    QDir().mkpath(h + QStringLiteral("/.cache"));
    QDir().mkpath(h + QStringLiteral("/run"));
    // The XDG rules want the runtime folder open to its owner alone (mode 0700), and Qt checks
    // this.
    QFile::setPermissions(h + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", h.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (h + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (h + QStringLiteral("/run")).toLocal8Bit());
    // An inherited value could still point outside h.
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("XDG_DOWNLOAD_DIR");
}

QString frischeUmgebung()
{
    // A child process of a test may be given a home that outlives it (KLADDO_KIND_HEIM).
    QString h = qEnvironmentVariable("KLADDO_KIND_HEIM");
    if (h.isEmpty()) {
        // A second call deletes the earlier temporary folder with its content. A home given from
        // outside is not held in heim and so is not removed at the end.
        heim.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/kladdo-test-XXXXXX")));
        h = heim->path();
    }
    heimSetzen(h);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program stays off the network unless a test gives it a loopback address.
    if (qEnvironmentVariableIsEmpty("KLADDO_NET_ADDR"))
        qputenv("KLADDO_NET_OFF", "1");
    return h;
}

QString datenOrdner()
{
    // Created again if allesLoeschen() has removed it, because SQLite creates a missing file but
    // not a missing folder.
    const QString d = QDir::homePath() + QStringLiteral("/Documents/Kladdo");
    QDir().mkpath(d);
    return d;
}

QString datenbankDatei()
{
    return datenOrdner() + QStringLiteral("/kladdo.db");
}

QString einstellungsDatei()
{
    // Has to match the file that speicher() opens: QSettings puts organisation and application
    // name under XDG_CONFIG_HOME, which heimSetzen() points at .config in the home.
    return QDir::homePath() + QStringLiteral("/.config/Kladdo/Kladdo.conf");
}

void allesLoeschen()
{
    QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively();
    QFile::remove(einstellungsDatei());
}

static QSettings* speicher()
{
    // The caller owns the object. Its destructor writes pending changes to disk, so a window built
    // after setzeEinstellung() reads the new value.
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kladdo"),
                         QStringLiteral("Kladdo"));
}

QVariant einstellung(const QString& key)
{
    QScopedPointer<QSettings> s(speicher());
    return s->value(key);
}

void setzeEinstellung(const QString& key, const QVariant& value)
{
    QScopedPointer<QSettings> s(speicher());
    s->setValue(key, value);
}

namespace {

struct Verbindung {
    QString name;
    QSqlDatabase db;
    Verbindung()
    {
        static int zaehler = 0;
        // addDatabase() drops an existing connection of the same name, so each object counts up:
        // testhilfe_1, testhilfe_2.
        name = QStringLiteral("testhilfe_%1").arg(++zaehler);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(datenbankDatei());
        if (!db.open())
            qFatal("Testdatenbank: %s", qPrintable(db.lastError().text()));
    }
    ~Verbindung()
    {
        db.close();
        // The handle has to let go first, as removeDatabase() warns while a handle or query still
        // uses the connection. schreiben() and abfrage() end their queries in an inner block
        // before that.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    void run(QSqlQuery& q)
    {
        if (!q.exec())
            qFatal("Testdatenbank: %s in %s", qPrintable(q.lastError().text()), qPrintable(q.lastQuery()));
    }
};

} // namespace

void DatenbankFixture::schreiben() const
{
    QFile::remove(datenbankDatei());
    Verbindung v;
    {
        QSqlQuery q(v.db);
        for (const char* text : {Datenbank::createSpielListe, Datenbank::createTeilnehmer,
                                 Datenbank::createSettings, Datenbank::createSpieler}) {
            q.prepare(QString::fromLatin1(text));
            v.run(q);
        }
        for (const Spieler& s : register_) {
            q.prepare(QStringLiteral("INSERT INTO Spieler VALUES (?, ?, ?, ?)"));
            q.addBindValue(s.nr);
            q.addBindValue(s.name);
            q.addBindValue(s.mitglied);
            q.addBindValue(s.preisskat);
            v.run(q);
        }
        for (const Spieler& s : teilnehmer) {
            q.prepare(QStringLiteral("INSERT INTO Teilnehmer VALUES (?, ?, ?, ?)"));
            q.addBindValue(s.nr);
            q.addBindValue(s.name);
            // This table keeps the flags as the words Ja and Nein, while Spieler above takes them
            // as bound booleans.
            q.addBindValue(s.mitglied ? QStringLiteral("Ja") : QStringLiteral("Nein"));
            q.addBindValue(s.preisskat ? QStringLiteral("Ja") : QStringLiteral("Nein"));
            v.run(q);
        }
        if (mitSettings) {
            q.prepare(QStringLiteral("INSERT INTO Settings VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
            q.addBindValue(tischNr);
            q.addBindValue(serie);
            q.addBindValue(anzahlSpiele);
            q.addBindValue(modus);
            q.addBindValue(blPunkte);
            q.addBindValue(datum);
            q.addBindValue(gruppe);
            v.run(q);
        }
        for (const SpielZeile& z : spiele) {
            // 18 places: the row number and the 17 entries of werte. A row with another number of
            // values does not fit the statement.
            q.prepare(QString::fromLatin1(Datenbank::insertSpielKopf)
                      + QStringLiteral("values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            q.addBindValue(z.zeile);
            for (const QVariant& w : z.werte)
                q.addBindValue(w);
            v.run(q);
        }
    }
}

QList<QVariantList> abfrage(const QString& sql)
{
    QList<QVariantList> zeilen;
    Verbindung v;
    {
        QSqlQuery q(v.db);
        q.prepare(sql);
        v.run(q);
        // The values are copied out before the connection closes. A statement without a result,
        // such as an UPDATE, runs as well and gives an empty list.
        while (q.next()) {
            QVariantList z;
            for (int i = 0; i < q.record().count(); ++i)
                z << q.value(i);
            zeilen << z;
        }
    }
    return zeilen;
}

SchreibSperre::SchreibSperre()
{
    static int zaehler = 0;
    name = QStringLiteral("schreibsperre_%1").arg(++zaehler);
    // The connection stays registered under its name when the local handle is gone. So the
    // transaction of BEGIN IMMEDIATE, which takes the write lock at once, lasts until the
    // destructor rolls it back.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(datenbankDatei());
    QSqlQuery q(db);
    if (!db.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        qFatal("Schreibsperre: %s", qPrintable(db.lastError().text()));
}

SchreibSperre::~SchreibSperre()
{
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

MeldungsHelfer::MeldungsHelfer()
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &MeldungsHelfer::pruefe);
    timer.start();
}

MeldungsHelfer::~MeldungsHelfer() = default;

void MeldungsHelfer::antworte(QMessageBox::StandardButton knopf, int mal)
{
    for (int i = 0; i < mal; ++i)
        antworten << knopf;
}

QStringList MeldungsHelfer::texte() const
{
    QStringList t;
    for (const Meldung& m : meldungen)
        t << m.text;
    return t;
}

void MeldungsHelfer::druecke(Offen& o)
{
    QAbstractButton* b = o.box->button(o.knopf);
    // An answer the box does not offer falls back to its first button.
    if (!b)
        b = o.box->buttons().value(0);
    // Queued, so the click is handled after pruefe() has returned; a further box opened by it does
    // not start inside the loops over offen.
    if (b)
        QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    o.seitKlick.start();
}

void MeldungsHelfer::pruefe()
{
    // A box that has closed is answered; shown again, it asks anew.
    for (int i = offen.size() - 1; i >= 0; --i)
        if (!offen.at(i).box || !offen.at(i).box->isVisible())
            offen.removeAt(i);

    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible())
            continue;
        const bool bekannt = std::any_of(offen.cbegin(), offen.cend(),
                                         [box](const Offen& o) { return o.box == box; });
        if (bekannt)
            continue;
        meldungen << Meldung{box->windowTitle(), box->text(), box->icon(),
                             box->defaultButton() ? box->standardButton(box->defaultButton())
                                                  : QMessageBox::NoButton};
        Offen o;
        o.box = box;
        if (!antworten.isEmpty())
            o.knopf = antworten.takeFirst();
        else if (box->button(QMessageBox::Ok))
            o.knopf = QMessageBox::Ok;
        else
            o.knopf = QMessageBox::No;
        o.seitOffen.start();
        offen << o;
        druecke(offen.last());
    }

    for (Offen& o : offen) {
        if (!o.box || !o.box->isVisible())
            continue;
        // After 30 seconds the box is closed with the chosen code, without a click; the next tick
        // takes it off the list.
        if (o.seitOffen.elapsed() > dialogFristMs) {
            QTest::qFail(qPrintable(QStringLiteral("Die Meldung \"%1\" schliesst nicht").arg(o.box->text())),
                         __FILE__, __LINE__);
            static_cast<QDialog*>(o.box.data())->done(o.knopf);
            continue;
        }
        // Pressed, and still there: press again, unless another box lies above it.
        const bool oben = !o.box->isModal() || QApplication::activeModalWidget() == o.box;
        if (oben && o.seitKlick.elapsed() > 200)
            druecke(o);
    }
}

DialogHelfer::DialogHelfer(std::function<QDialog*()> f, std::function<void(QDialog*)> a,
                           std::function<void(QDialog*)> s, int fristMs)
    : finde(std::move(f)), ansehen(std::move(a)), schliessen(std::move(s)), frist(fristMs)
{
    seitStart.start();
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &DialogHelfer::pruefe);
    timer.start();
}

DialogHelfer::~DialogHelfer() = default;

bool DialogHelfer::fertig() const
{
    return gesehen && (!dialog || !dialog->isVisible()) && !abgebrochen;
}

void DialogHelfer::pruefe()
{
    if (!gesehen) {
        QDialog* d = finde();
        if (!d || !d->isVisible()) {
            // Nothing opened in time: the helper stops, and fertig() stays false.
            if (seitStart.elapsed() > frist)
                timer.stop();
            return;
        }
        dialog = d;
        gesehen = true;
        // The clock starts anew, so the limit counts separately for opening and closing: a dialog
        // that appears after 29 s still has the full 30 s.
        seitStart.restart();
        ansehen(d);
    }
    // ansehen() may have closed the dialog already; the helper is then done in the same tick.
    if (!dialog || !dialog->isVisible()) {
        timer.stop();
        return;
    }
    if (seitStart.elapsed() > frist) {
        abgebrochen = true;
        timer.stop();
        QTest::qFail(qPrintable(QStringLiteral("Der Dialog \"%1\" schliesst nicht").arg(dialog->windowTitle())),
                     __FILE__, __LINE__);
        dialog->reject();
        return;
    }
    // A message box opened by the dialog lies above it; schliessen() waits until that one has been
    // answered.
    if (QApplication::activeModalWidget() != dialog)
        return;
    if (seitVersuch.isValid() && seitVersuch.elapsed() < 100)
        return;
    seitVersuch.start();
    schliessen(dialog);
}

Waechter::Waechter()
{
    timer.setInterval(500);
    connect(&timer, &QTimer::timeout, this, &Waechter::pruefe);
    timer.start();
}

void Waechter::pruefe()
{
    QWidget* w = QApplication::activeModalWidget();
    if (w != offen) {
        offen = w;
        seit.start();
        return;
    }
    // 30000 + 10000 ms: a helper with the default limit acts first, and the watcher steps in only
    // when the same window has been the active one for 40 s.
    if (!w || seit.elapsed() < dialogFristMs + 10000)
        return;
    const auto* box = qobject_cast<QMessageBox*>(w);
    QTest::qFail(qPrintable(QStringLiteral("Niemand beantwortet \"%1\" %2")
                                .arg(w->windowTitle(), box ? box->text() : QString())),
                 __FILE__, __LINE__);
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
    offen = nullptr;
}

} // namespace TestHilfe
