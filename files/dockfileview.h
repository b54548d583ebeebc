#ifndef DOCKFILEVIEW_H
#define DOCKFILEVIEW_H

#include <QDockWidget>
#include <QModelIndex>
#include <QString>

class QStandardItemModel;
class Ui_DockFileView;

// A dock that lists the protocol files of a folder and lets the user pick one.
class DockFileView : public QDockWidget
{
    Q_OBJECT

public:
    DockFileView(const QString& verzeichnis, QWidget* parent);
    ~DockFileView() override;

    // The file name of the chosen row, or an empty text.
    QString selectedFile() const;

    Ui_DockFileView* ui = nullptr;
    QStandardItemModel* model = nullptr;

signals:
    void accept();
    void reject();

public slots:
    void onOk();
    void onAbbruch();
    void onDoubleClicked(QModelIndex index);
};

#endif
