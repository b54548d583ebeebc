#ifndef HELPWIDGET_H
#define HELPWIDGET_H

#include <QHelpLink>
#include <QModelIndex>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

class QAction;
class QHelpEngine;
class QHelpIndexModel;
class QToolBar;

// Text browser on the compiled help collection: every page, image and style sheet
// comes from the collection, nothing from the file system.
class HelpBrowser : public QTextBrowser
{
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    // On another collection file (the tests open small collections of their own).
    HelpBrowser(const QString& sammlung, QWidget* parent);
    ~HelpBrowser() override;

    // "docs/kladdo.qhc" in the folder of the executable.
    static QString sammlungsPfad();
    // The copy of the collection and its books in the cache folder that the engine works on,
    // made anew whenever the installed files change; the collection itself when no copy can
    // be made.
    static QString arbeitsKopie(const QString& sammlung);

    QVariant loadResource(int type, const QUrl& name) override;
    QHelpEngine* helpEngine() const { return engine; }
    QHelpIndexModel* indexModel() const;
    // Shows the first document registered for the identifier id.
    void showHelpForKeyword(const QString& id);

private:
    QHelpEngine* engine = nullptr;
};

// The help page: chapters and keywords on the left, the page with its tool bar on the right.
class HelpWidget : public QSplitter
{
    Q_OBJECT
public:
    explicit HelpWidget(QWidget* parent = nullptr);
    HelpWidget(const QString& sammlung, QWidget* parent);
    ~HelpWidget() override;

    void findStartPage();

    QToolBar* toolBar = nullptr;
    HelpBrowser* helpBrowser = nullptr;
    QAction* homeAction = nullptr;
    QAction* forwardAction = nullptr;
    QAction* backwardAction = nullptr;
    QUrl startUrl;

public slots:
    void toHome();
    void onForward();
    void onBackward();
    void setSource(const QModelIndex& index);
    void setSource(const QHelpLink& link, const QString& str);
};

#endif
