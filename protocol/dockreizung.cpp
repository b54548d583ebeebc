/*
 * Builds the sorted values and lays them out as a grid of buttons, twelve to a row, with 0
 * appended for the cancel button. A button's group id is its value, so a click reaches
 * reizWertSelected through onButtonClicked without a lookup.
 */
#include "dockreizung.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int spalten = 12;
}

QVector<int> DockReizung::reizWerte()
{
    QVector<int> werte = {23, 35, 46, 59};
    for (int b : {9, 10, 11, 12})
        for (int k = 2; k <= 18; ++k)
            werte << b * k;
    for (int k = 2; k <= 11; ++k)
        werte << 24 * k;
    std::sort(werte.begin(), werte.end());
    // unique drops only neighbouring equals, so the sort must come first: 36 arises as 9 * 4 and
    // as 12 * 3 and is kept once.
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
    return werte;
}

DockReizung::DockReizung()
    : gruppe(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("dockReizung"));
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(5);
    raster->setVerticalSpacing(5);

    QVector<int> eintraege = reizWerte();
    eintraege << 0;
    for (int i = 0; i < eintraege.size(); ++i) {
        const int wert = eintraege[i];
        auto* knopf = new QToolButton;
        knopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
        knopf->setText(wert != 0 ? QString::number(wert) : tr("Abbruch"));
        knopf->setObjectName(wert != 0 ? QStringLiteral("tbReizung%1").arg(wert)
                                       : QStringLiteral("tbReizungAbbruch"));
        knopf->setIconSize(QSize(48, 48));
        gruppe->addButton(knopf, wert);
        // With 12 columns, entry 14 lands in row 1, column 2, both counted from 0.
        raster->addWidget(knopf, i / spalten, i % spalten);
    }
    raster->setSizeConstraint(QLayout::SetMinimumSize);
    auto* inhalt = new QWidget;
    inhalt->setLayout(raster);
    setWidget(inhalt);

    connect(gruppe, &QButtonGroup::idClicked, this, &DockReizung::onButtonClicked);
}

DockReizung::~DockReizung() = default;

void DockReizung::onButtonClicked(int id)
{
    emit reizWertSelected(id);
}
