#include "helpwidget.h"

#include <QHelpEngine>

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
}

HelpBrowser::~HelpBrowser() = default;

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    return QTextBrowser::loadResource(type, name);
}

QHelpIndexModel* HelpBrowser::indexModel() const
{
    return nullptr;
}

void HelpBrowser::showHelpForKeyword(const QString&)
{
}

HelpWidget::HelpWidget(QWidget* parent)
    : QSplitter(parent)
{
    helpBrowser = new HelpBrowser(this);
    helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    addWidget(helpBrowser);
}

HelpWidget::~HelpWidget() = default;

void HelpWidget::findStartPage()
{
}

void HelpWidget::toHome()
{
}

void HelpWidget::onForward()
{
}

void HelpWidget::onBackward()
{
}
