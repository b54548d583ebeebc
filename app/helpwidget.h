#ifndef HELPWIDGET_H
#define HELPWIDGET_H

#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

class QAction;
class QHelpEngine;
class QHelpIndexModel;
class QToolBar;

// Text browser on the compiled help collection.
class HelpBrowser : public QTextBrowser
{
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;

    QVariant loadResource(int type, const QUrl& name) override;
    QHelpEngine* helpEngine() const { return engine; }
    QHelpIndexModel* indexModel() const;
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
};

#endif
