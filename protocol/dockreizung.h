#ifndef DOCKREIZUNG_H
#define DOCKREIZUNG_H

#include <QDockWidget>
#include <QVector>

class QButtonGroup;

// The dock of bid values: one button per value that can be bid, and "Abbruch".
class DockReizung : public QDockWidget
{
    Q_OBJECT
public:
    DockReizung();
    ~DockReizung() override;

    // Every value that can be bid, ascending: suit games 2 to 18 levels, Grand 2 to 11
    // levels, and the four Null games.
    static QVector<int> reizWerte();

signals:
    // The value of the button clicked; 0 for "Abbruch".
    void reizWertSelected(int wert);

public slots:
    void onButtonClicked(int id);

private:
    QButtonGroup* gruppe;
};

#endif
