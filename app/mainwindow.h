#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <functional>

#include <QDateTime>
#include <QFont>
#include <QMainWindow>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QRectF>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>

#include "spieldaten.h"
#include "zelle.h"
#include "bierlachsrunde.h"
#include "skatjornal.h"

class Ui_MainWindow;
class ListView;
class TreeView;
class HelpWidget;
class DockReizung;
class MySortFilterProxyModel;
class Client;
class Laufstand;
struct Datenstand;
struct Kopplung;
struct Nachricht;
struct Spielerzeile;
struct VerteilerLage;
namespace Spalten {
struct Zeilenbild;
}

class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QShowEvent;
class QComboBox;
class QDockWidget;
class QGraphicsScene;
class QGraphicsTextItem;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSettings;
class QSqlTableModel;
class QStandardItemModel;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

// The one main window. It holds the whole state of the running list; its
// operations are implemented in the folder of their feature:
//   app/       start, construction, settings, form, help
//   protocol/  database, players, game entry, list, standings, modes, series
//   sheet/     score sheet, totals, PDF
//   ranking/   ranking table, seating, exports
//   files/     XML protocol, backup, journal
//   net/       network link, second list, tournament manager
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The program sets this before its window is made: a stored list's sheet is then built
    // just after the window first appears, or before, as soon as anything needs it.
    static bool blattNachDemZeigen;
    // Builds a sheet whose build waits; does nothing otherwise.
    void blattFertigstellen();

    // app/mainwindow.cpp
    QString datenVerzeichnis() const;
    // The backup interval in ms from "sicherheitskopieintervall", at least one minute.
    int sicherheitskopieIntervallMs() const;

    // app/einstellungen.cpp
    void ladeEinstellungen();

    // app/oberflaeche.cpp
    void erzeugeOberflaeche();
    void erzeugeToolBar();
    void erzeugeStatusBar();
    void erzeugeMenues();
    void setzeStil();
    void setzeSchrift(const QFont& font);
    // The small-screen rule: true when the smaller side of the available area is at most 999 px.
    static bool istKleinerBildschirm(const QSize& verfuegbar);

    // protocol/datenbank.cpp
    void oeffneDatenbank();
    void ladeSpielListeAusDatenbank();
    // Both give in fehler the driver's text when the game was not stored, else an empty text.
    SpielDaten spielInDatenbankEinfuegen(int zeile, const QSqlRecord& rec, QString* fehler = nullptr);
    SpielDaten spielInDatenbankAendern(int zeile, const QSqlRecord& rec, QString* fehler = nullptr);
    // False, with the driver's text in fehler, when the row was not written.
    bool settingsSpeichern(QString* fehler = nullptr);
    void settingsLaden();
    void spielerInDatenbankEintragen(const QString& name);
    void sendeTischNummer();
    void schliesseDatenbank();

    // protocol/spieleintrag.cpp
    void erzeugeButtonGruppen();
    bool setzeOuvertAnsagen();
    QString berechneSpielwert(int spielId, bool offen);

    // protocol/spielstand.cpp
    SpielerBilanz spielerBilanz(int spalte);
    // The tallies of the first n seats from one read of the list.
    QVector<SpielerBilanz> spielerBilanzen(int n);
    void aktualisiereSpielstand(bool mitGeber);
    // The standings as a start on the stored list shows them, without the dealer.
    void spielstandWieBeimStart();
    // The standings text of one seat to its field (messageSumme1 to 4).
    void sendeSpielstand(int sitz, const QString& text);
    void spielEingabeZuruecksetzen();
    // The list holds its agreed number of games (never in Bierlachs mode).
    bool listenEndeErreicht() const;
    // "Rundenende erreicht!", with the offer to copy the list to Turnero while it is connected.
    void listenEndeMelden();
    static QString spielerSpalte(int buttonId);
    QString spielerName(int row) const;
    int spielerMgldNr(int row) const;
    QString kurzName(const QString& name) const;

    // protocol/uebersicht.cpp
    void initUebersicht();
    void initUebersichtKopf(bool mitNamen);
    void uebersichtZeileAnhaengen(int nr, const QSqlRecord& rec);
    void uebersichtZeileAktualisieren(int row, const QSqlRecord& rec);
    void spielZumBearbeitenLaden(int nr, const QSqlRecord& rec);
    void setMitOhneAnzahl(int n);
    // Empties the overview and fills it again from the stored games, in Zeile order.
    void uebersichtNeuLaden();
    // Ends a pending correction: nothing may store into the row any more.
    void korrekturBeenden();
    // The list is reset, cleared or replaced: the game waiting on the entry page belonged to
    // the old one, and neither "Übernehmen", its timer nor an open question may store it.
    void offenenEintragVerwerfen();
    // The game description line; during a correction it names the game being corrected.
    void zeigeSpielBeschreibung(const QString& text);
    QString korrekturTitel() const;
    QString spielBeschreibungOhneTitel() const;
    // A correction not confirmed: "Korrektur verwerfen?" ends it on Yes, else it stays.
    void korrekturVerwerfenFragen();

    // protocol/eintragen.cpp
    // The highest stored Zeile plus one; 1 (and erstesSpiel set) for an empty list. When the
    // list cannot be read, fehler gets the driver's text.
    int naechsteZeile(bool* erstesSpiel = nullptr, QString* fehler = nullptr);
    void spielPruefenSenden(int zeile, const SpielDaten& spiel);
    // Why the list cannot start a series or take a game yet (a seat without a player); empty
    // when it can. The ...Melden form shows it as a warning and says whether there was one.
    QString fehlendeSpieler() const;
    bool fehlendeSpielerMelden();

    // protocol/neuesprotokoll.cpp
    void erzeugeNeuesProtokollSeite();
    // The reason why "Neu" cannot start a list with the page's inputs; empty when it can.
    QString neuesProtokollFehler() const;
    // The row of table Teilnehmer for a seat (1 to 4) from its name field.
    QVariantList sitzBesetzen(int sitz, const QString& text);

    // protocol/spielerquellen.cpp
    // Fills the known-players list from the register, under the given heading.
    void spielerAuswahlFuellen(const QString& kopf);

    // protocol/teilnehmer.cpp
    void initTeilnehmerModell();
    void setTeilnehmerUeberschriften();
    void verschiebeSpieler(int von, int nach);
    // Stores the players table, and what dazu writes, in one transaction; the driver's text of
    // a failure, after which nothing is stored and the players table is left as it was.
    QString teilnehmerSpeichern(const std::function<QString()>& dazu = nullptr);

    // protocol/kosten.cpp
    void initKostenfelder();
    void zeigePlatzKosten();
    // An amount as typed, with a point or a comma; 0.0 for a text that is no number.
    static double betragAusText(const QString& text);
    void betragUebernehmen(QLineEdit* feld, double& wert, const char* key);
    void punkteUebernehmen(const QString& text, int& wert, const char* key);
    // Writes the label of a summary row and recomputes that sheet's totals; 0 chooses the
    // block by the number of players, 3 or 4 writes only at that number of players.
    void setzeAbrechnungsText(int zeile, int nurBeiSpielern = 0);

    // protocol/modus.cpp
    // One of the two input docks: label, whole-number field, "Ok" and "Abbruch".
    QDockWidget* erzeugeEingabeDock(const QString& name, const QString& beschriftung, int wert,
                                    int minimum, int maximum, const QString& feldName,
                                    QLineEdit*& feld, void (MainWindow::*ok)(),
                                    void (MainWindow::*abbruch)());
    void entferneDock(QDockWidget*& dock);
    void standNachModus(int vorher);

    // protocol/serie.cpp
    void setEinstellungsModus(bool einstellen);
    void starteZeitLimit(bool neu);
    // The countdown of a stored stop time that still lies ahead (the restore at start).
    void zeitLimitFortsetzen();
    // The nearest moment with the given time of day, seen from jetzt.
    static QDateTime naechsteStopZeit(const QTime& uhrzeit, const QDateTime& jetzt);
    void zeigeRestZeit(int minuten, const QColor& farbe);

    // protocol/bierlachs.cpp
    void berechneBierlachsStand();
    bool pruefeBierlachsRundenende();
    void frageNeueBierlachsRunde();
    void beginneNeueBierlachsRunde();
    int bierlachsSitze() const;
    void bierlachsSpielAnzahlSpeichern();

    // sheet/ (score sheet)
    void aktualisiereKopfzeile();
    void berechneAbrechnung3();
    void berechneAbrechnung4();
    void erstelleListe3();
    void erstelleListe4();
    void listeNeuAufbauen();
    void neueBierlachsRunde();
    void spielstaendeAktualisieren();
    void spielstandEintragen(int spielmacher, const QSqlRecord& rec, const SpielerBilanz& b1,
                             const SpielerBilanz& b2, const SpielerBilanz& b3,
                             const SpielerBilanz& b4, int eingepasstAnzahl, bool aktuelleZeile);
    void spielZeileEintragen(int zeile, const QSqlRecord& rec);
    // What spielZeileEintragen writes of a game into its row and the totals row, and the
    // cells it scrolls to; false when the row is not on the sheet.
    bool spielZeileBild(int zeile, const QSqlRecord& rec, Spalten::Zeilenbild& spiel,
                        Spalten::Zeilenbild& summen, QVector<int>& sichtbar);
    // What a sheet is built from: its shape and the texts that are drawn once.
    QStringList blattSchluessel(int spieler) const;
    // Whether the sheet in the scene was built from the same, so that a rebuild can write over
    // its items; then also writes its heading line and summary labels anew.
    bool blattBehalten(int spieler);
    // Writes the rows of all stored games into the grid, each row once (wieNeu: over items
    // that showed something before); returns the cell a row-by-row write would scroll to.
    Zelle spielZeilenSchreiben(bool wieNeu);
    // The games stored before a series start, drawn into its sheet as a restart draws them.
    void gespeicherteSpieleNachtragen();
    // After all rows were written: the view goes to the cell they scroll to, the totals run.
    void zeilenGeschrieben(const Zelle& ziel);
    QStringList abrechnungsTexte(int spieler) const;
    // sheet/ansicht.cpp
    void applyZoom();
    // sheet/kopf.cpp
    QRectF zeichneTabellenkopf3(const QRectF& bereich, QGraphicsScene* ziel = nullptr);
    QRectF zeichneTabellenkopf4(const QRectF& bereich, QGraphicsScene* ziel = nullptr);
    QRectF zeichneTabellenkopf(int spieler, const QRectF& bereich, QGraphicsScene* ziel);
    void zeichneKopfzeile(const QPointF& ecke);
    QStringList kopfzeilenTexte() const;
    // sheet/raster.cpp
    QRectF zeichneSpielRaster3(const QRectF& kopf, QGraphicsScene* ziel = nullptr);
    QRectF zeichneSpielRaster4(const QRectF& kopf, QGraphicsScene* ziel = nullptr);
    QRectF zeichneSpielRaster(int spieler, const QRectF& kopf, QGraphicsScene* ziel);
    void zeichneListe3();
    void zeichneListe4();
    void zeichneListe(int spieler);
    // The grid that the row writers fill: the list sheet's, or in Bierlachs mode the
    // current round's; null when there is none.
    QVector<QVector<Zelle>>* aktuellesRaster();
    // sheet/abrechnungsblock.cpp
    void zeichneAbrechnung3(const QRectF& raster);
    void zeichneAbrechnung4(const QRectF& raster);
    void zeichneAbrechnung(int spieler, const QRectF& raster);
    // sheet/zeilen.cpp
    QVector<Zelle> zeilenZellen(int zeile);
    void leereSpielZellen();
    // While it lives, the tallies of the stored games come from one read of table
    // SpielListe, brought up to date by the window's own inserts and updates, and read again
    // after any other change.
    struct EinmalGelesen {
        explicit EinmalGelesen(MainWindow* w);
        ~EinmalGelesen();
        MainWindow* fenster;
        Laufstand* eigener;
    };
    // The same while all rows of a sheet are drawn; the view scrolls once, at the end.
    struct LaufstandFuerAlleZeilen : EinmalGelesen {
        explicit LaufstandFuerAlleZeilen(MainWindow* w);
        ~LaufstandFuerAlleZeilen();
    };
    // The tallies of the running read, up to date; null outside of one.
    Laufstand* aktuellerLaufstand();
    // Tells the running read about a game just stored through the connection.
    void laufstandNachtragen(const Datenstand& vorher, int zeile, const SpielDaten& s, bool neu);
    void spielstandBisZeile(int spalte, int& summe, int& gewonnen, int& verloren, int zeile);
    // Passed-in games among the stored games up to row number zeile.
    int eingepassteBisZeile(int zeile);
    void sichtbarMachen(const Zelle& zelle);
    // sheet/spielstaende.cpp
    void spielerErgebnisZaehlen(int spieler, SpielerBilanz& bilanz, const QSqlRecord& rec,
                                int& spielmacher);
    // sheet/bierlachsrunden.cpp
    void zeichneBierlachsRunde(int y, QGraphicsScene* szene);
    void bierlachsZeileEintragen(int zeile, const QSqlRecord& rec);

    // sheet/abrechnung.cpp
    bool istMitglied(int zeile) const;
    bool istPreisskat(int zeile) const;
    // The totals of an n-player sheet into its summary block, and the results report.
    void berechneAbrechnung(int n, QVector<QVector<Zelle>>& block);

    // ranking/
    void initRanglisteTab();
    void setRanglisteHeader();
    void zeigeSpielstaende(const QStringList& zeilen);
    // Sends the results lines to all copies as one message.
    void sendeSpielstaende(const QStringList& zeilen);

    // files/
    void loadXmlProtokoll();
    void setzeJornalPfad();
    void spielInJornalEintragen(int zeile, const SpielDaten& spiel, int type);
    void createXmlProtokoll();
    void writeXmlSpiel(class QXmlStreamWriter& w, const QSqlRecord& rec);
    // False when the protocol file was not written.
    bool saveXmlProtokoll();

    // net/
    void eigeneTischNrAktualisieren();
    void starteNetzwerk();
    void nachrichtenEmpfangEin();
    bool nachrichtenEmpfangAus();
    void protokollAnTurneroSenden();
    // True when the list end offers the upload: the manager is connected and this list is no
    // second list.
    bool protokollFuerTurnero() const;
    void setEinstellungenEnabled(bool enabled);
    void zeigeSpielstaendeUndGruppe();
    void uebernehmeAuslosung(const QStringList& daten);
    void uebernehmeEinstellungenVonTurnero(QStringList daten);
    void spielAusNachrichtEintragen(QStringList daten);
    void starteZweitListe(QString ip2Address, QStringList sl);
    // True only for the connected tournament manager: the exact name "Turnero" and the
    // address it joined with. Messages that only the manager sends are taken from it alone.
    bool istTurneroAbsender(const QString& from) const;
    // Locks the name fields and the known-players list while the manager provides the players.
    void setzeNamensfelderGesperrt(bool gesperrt);
    // The code typed into the third name field that reveals the manager controls.
    QString zugangsCode() const;
    // An information box "INFO" for a text received from the network, shown as plain text.
    void zeigeNetzInfo(const QString& text);
    // A warning box "WARNUNG" about the link, shown as plain text.
    void zeigeNetzWarnung(const QString& text);

    // net/verteiler.cpp, net/zweitliste.cpp, net/turneroverbindung.cpp
    // Sends one message with the own group through the client.
    void sendeNachricht(unsigned typ, const QString& ip, const QStringList& daten = QStringList());
    Kopplung kopplung() const;
    void setzeKopplung(const Kopplung& k);
    VerteilerLage verteilerLage(const QString& from) const;
    void paarungBeantworten(const Nachricht& anfrage, const QString& absenderAdresse);
    // The first list's side of a pairing ends, as when its second list released itself.
    void zweitlisteGegangen();
    // The second list's first list is gone: it releases itself and keeps its list as a copy.
    void erstlisteGegangen();
    // A released second list keeps its games as a copy of its first list's table.
    void zweitlisteAlsKopieBehalten();
    // Adds the group id to the group box when it lacks it, and locks the box.
    void gruppenBoxRegel();
    void spielerdatenAnZweitlisteSenden(const QString& ip);
    void alleSpieleAnZweitlisteSenden();
    void einstellungenAnhaengen(QStringList& liste);
    void uebernehmeEinstellungenVonErstliste(const QStringList& daten);
    void spielerInsRegister(const Spielerzeile& s);
    void vergleicheMitErstliste(const QSqlRecord& rec, int zeile);
    void schliesseZweitlisteDock();
    // The draw of the manager in the given group; a list that holds games is replaced only
    // after the list keeper has agreed.
    void auslosungUebernehmen(const QStringList& daten, const QString& neueGruppe);

signals:
    void messageKartengeber(QString text);
    void messageSumme1(QString text);
    void messageSumme2(QString text);
    void messageSumme3(QString text);
    void messageSumme4(QString text);
    void spielStandsAnzeigeAufNullSetzen();

public slots:
    // app/
    void onEinstellungen();
    void infoKladdo();

    // protocol/datenbank.cpp
    void onDeleteDatabase();

    // protocol/spieleintrag.cpp
    void onFertig();
    void onSchneider(bool an);
    void onSchwarz(bool an);
    void onGrang(bool an);
    void onNull(bool an);
    void onEingepasst(bool an);

    // protocol/reizung.cpp
    void onDockReizung();
    void onSelectedReizWert(int wert);

    // protocol/eintragen.cpp
    void spielInListeEintragen();
    void onWartenAufEintrag();

    // protocol/spielstand.cpp
    void setPunkte1(QString text);
    void setPunkte2(QString text);
    void setPunkte3(QString text);
    void setPunkte4(QString text);
    void setPunkteHighlited(int index);
    void showKartengeber(QString name);

    // protocol/uebersicht.cpp
    void onUebersichtDoubleClicked(const QModelIndex& index);
    void onSpielEintragBearbeiten();
    void onSpielEintragLoeschen();

    // protocol/neuesprotokoll.cpp
    void onNewProtokoll();
    void onSpielerSelected();
    void onNeuesProtokollOk();
    void setTabWidgetNeuToHide();
    void onNeuesProtokollAbbruch();

    // protocol/teilnehmer.cpp
    void onTeilnehmerInserted(int row, QSqlRecord& rec);
    void on3erListe(bool an);
    void on4erListe(bool an);
    void onUp();
    void onDown();
    void onSpielerDoubleClicked(const QModelIndex& index);

    // protocol/spielerquellen.cpp
    void spielerAusTextDateiLaden();
    void ladeSpielerListe(const QStringList& liste);

    // protocol/kosten.cpp
    void onKostenPlatz1(QString text);
    void onKostenPlatz2(QString text);
    void onKostenPlatz3(QString text);
    void onKostenPlatz4(QString text);
    void onKartenGeld();
    void onVerlSpiel1Bis5();
    void onVerlSpielAb6();
    void onPreisSkat();
    void onPunkteGewSpiele(QString text);
    void onPunkteVerlSpieleGegenSpieler4(QString text);
    void onPunkteVerlSpieleGegenSpieler3(QString text);
    void onListenName(QString text);

    // protocol/modus.cpp
    void onSetModusTurnier();
    void onSetModusErgebnis();
    void onSetModusBierlachs();
    void onBierlachsModusMaxPunkteOk();
    void onBierlachsModusMaxPunkteAbbruch();

    // protocol/serie.cpp
    void onStartSpiel();
    void onTischNr(int nr);
    void onSerie(int nr);
    void onZeigeRestZeitLimit();
    void onZeitLimitOk();
    void onZeitLimitAbbruch();

    // protocol/leeren.cpp
    void clearProtokoll(bool auchSpieler = true);

    // sheet/
    void bierlachsIndexChanged(int index);
    void onZoomIn();
    void onZoomOut();
    void onTabChanged(int index);

    // ranking/
    void onSpielStandsAnzeigeAufNullSetzen();
    void onTischreihenfolgeAuswerten();
    void onSaveRangliste();

    // files/
    void onLoadXml();
    void onSaveListe(bool info = true);
    void onSicherheitsKopieSpeichern();
    void onLoadXmlOk();
    void onLoadXmlAbbruch();

    // net/
    void onWlanBenutzen(bool an);
    void onZweitListeFreigeben(bool frage = true);
    void onClearProtokoll();
    void startZweitProtokoll();
    void onChangeGruppenId(QString text);
    void spielerdatenAnfordern();
    void onCommunication(QString text);
    void newParticipant(QString nick);
    void rechnerAbmeldung(QString nick);
    void appendMessage(QString from, QString message);
    void CheckRecordGegenRecordVonErsterListe();
    void onZweitListenTischNrOk();
    void onZweitListenTischNrAbbruch();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    // The state of the running list, in the order of declaration.
    Ui_MainWindow* ui = nullptr;
    ListView* listView = nullptr;
    bool standardSchrift = true;
    QFont schrift;
    double kartengeld = 1.0;
    double verlSpiel1Bis5 = 1.0;
    double verlSpielAb6 = 2.0;
    double preisskat = 10.0;
    double platz1 = 0.0;
    double platz2 = 1.5;
    double platz3 = 2.5;
    double platz4 = 3.0;
    bool serieGestartet = false;
    int anzahlSpieler = 4;
    int gewSpieleMinusVerlSpiele = 50;
    int verlSpieleDerGegenSpieler4 = 30;
    int verlSpieleDerGegenSpieler3 = 40;
    QString vereinsname;
    QStandardItemModel* uebersichtModel = nullptr;
    QSqlTableModel* teilnehmerModel = nullptr;
    int geberIndex = 0;
    bool bearbeitungsModus = false;
    bool ohneGeberMeldung = true;
    bool spielerListeGeladen = false;
    QToolBar* toolBar = nullptr;
    QLabel* lblListe = nullptr;
    QLineEdit* leRestZeit = nullptr;
    TreeView* tvUebersicht = nullptr;
    QPushButton* pbEintragAendern = nullptr;
    QPushButton* pbEintragLoeschen = nullptr;
    QMenu* menuListe = nullptr;
    QMenu* menuZweitliste = nullptr;
    QMenu* menuModus = nullptr;
    QGraphicsScene* scene = nullptr;
    QComboBox* cmbBierlachsRunde = nullptr;
    QPushButton* pbVergroessern = nullptr;
    QPushButton* pbVerkleinern = nullptr;
    QString datenPfad;
    double zoomFaktor = 1.0;
    QVector<QVector<Zelle>> spielRaster;
    QMap<int, BierlachsRunde> bierlachsRunden;
    QVector<QVector<Zelle>> abrechnungZeilen4;
    QVector<QVector<Zelle>> abrechnungZeilen3;
    QVector<Zelle> kopfZellen;
    QStatusBar* statusLeiste = nullptr;
    QLineEdit* lePunkte1 = nullptr;
    QLineEdit* lePunkte2 = nullptr;
    QLineEdit* lePunkte3 = nullptr;
    QLineEdit* lePunkte4 = nullptr;
    QTimer* timerWartenAufEintrag = nullptr;
    QTimer* timerSicherheitskopie = nullptr;
    QDateTime stopZeit;
    QWidget* neuSeite = nullptr;
    QLineEdit* leNeuSerie = nullptr;
    QLineEdit* leNeuTischNr = nullptr;
    QLineEdit* leNeuSpieler1 = nullptr;
    QLineEdit* leNeuSpieler2 = nullptr;
    QLineEdit* leNeuSpieler3 = nullptr;
    QLineEdit* leNeuSpieler4 = nullptr;
    QCheckBox* chkSpielerBeibehalten = nullptr;
    QPushButton* pbNeu = nullptr;
    QPushButton* pbNeuAbbruch = nullptr;
    QPushButton* pbAnfordern = nullptr;
    QPushButton* pbSpielerAusTextdatei = nullptr;
    QToolButton* tbSpielerUebernehmen = nullptr;
    TreeView* tvSpielerAuswahl = nullptr;
    QStandardItemModel* spielerAuswahlModel = nullptr;
    QStandardItemModel* ranglisteModel = nullptr;
    MySortFilterProxyModel* ranglisteProxy = nullptr;
    TreeView* tvRangliste = nullptr;
    QString databasePath;
    QString databaseName = QStringLiteral("kladdo");
    QSqlDatabase db;
    QSqlRecord spielRecord;
    QString connectionName = QStringLiteral("kladdo_connection_name");
    QSettings* settings = nullptr;
    QButtonGroup* grpMitOhne = nullptr;
    QButtonGroup* grpMatadore = nullptr;
    QButtonGroup* grpGewVerl = nullptr;
    QButtonGroup* grpSpieler = nullptr;
    QButtonGroup* grpSpiel = nullptr;
    int modus = 0;
    QLabel* lblModus = nullptr;
    int blPunkte = 500;
    QMap<int, SpielerBilanz> bierlachsSummen;
    int rundenTitelY = 50;
    QDockWidget* dockBierlachs = nullptr;
    QDockWidget* dockZweitliste = nullptr;
    QDockWidget* dockZeitLimit = nullptr;
    DockReizung* dockReizung = nullptr;
    QString xmlLadeDatei;
    QLineEdit* leBierlachsMaxPunkte = nullptr;
    QLineEdit* leZweitlisteTischNr = nullptr;
    QLineEdit* leNetzStatus = nullptr;
    QLineEdit* leReizung = nullptr;
    QPushButton* pbReizung = nullptr;
    QLineEdit* leZeitLimit = nullptr;
    int zeitLimit = 120;
    int restMinuten = 0;
    QTimer* timerZeitLimit = nullptr;
    QTimer* timerCheckRecord = nullptr;
    HelpWidget* helpWidget = nullptr;
    bool turneroVerbunden = false;
    Client* client = nullptr;
    QMap<QString, int> ipTischNr;
    QString eigeneIp;
    QString turneroIp;
    QString gruppe = QStringLiteral("AA");
    QString zweitlisteIp;
    bool kopplungAktiv = false;
    QString erstlisteIp;
    bool listenGekoppelt = false;
    int zweitListeTischNr = 0;
    int kopieVonTischNr = 0;
    QStringList erstlisteEintrag;
    QString xmlText;
    QString xmlDatei;
    QString pdfDatei;
    QString jornalPfad;
    SkatJornal spielJornal;
    bool wlanBenutzen = true;

    // members of the score sheet
    Laufstand* laufstand = nullptr;
    // While all rows are drawn, the cell to scroll to at the end.
    int alleZeilenOffen = 0;
    Zelle laufstandZiel;
    // What the sheet in the scene was last built from, and an item of that build that goes
    // with it; a rebuild from the same keeps its items and writes only what changed.
    QStringList blattGebautAus;
    QPointer<QGraphicsTextItem> blattMarke;
    // The restored list's sheet waits to be built (blattNachDemZeigen).
    bool blattAusstehend = false;

    // members of the list (protocol/eintragen.cpp, protocol/uebersicht.cpp)
    // The Zeile of the game under correction; 0 while none is.
    int korrekturZeile = 0;
    // Counts the resets, clearings and replacements of the list; a question asked before one
    // stores nothing.
    int listenWechsel = 0;
    // The constructor has finished; until then the end of a restored list waits for the window.
    bool fensterAufgebaut = false;
    bool listenEndeWartet = false;

    // members of the network client
    QMetaObject::Connection empfangsVerbindung; // newMessage -> appendMessage while reception is on

    // members of modes, series and Bierlachs
    // The limit in minutes of the running countdown (a resumed one may run longer than zeitLimit).
    int laufendesZeitLimit = 0;
    // What the end of the current Bierlachs round credited per seat, until the next round begins.
    QMap<int, SpielerBilanz> bierlachsRundenGutschrift;
    // The question of a round end found during the restore waits for the window to show.
    bool bierlachsFrageWartet = false;
    // The seat announced as dealer while the list held no game: it deals a round's first game.
    int ersterGeber = 0;

    // members of files (XML protocol, journal, file chooser)
    class DockFileView* dockFileView = nullptr;

    // members of the second list and the manager link
    bool anfrageOffen = false; // a pairing request has gone out and waits for its answer
};

#endif
