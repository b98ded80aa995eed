#pragma once

#include <QObject>

class Dialogs;
class ListFileSession;
class QWidget;

// Lists of other players, and of ZEB, brought into the playlist and taken out of it through the
// desktop's file dialog, beside the chooser: a list imported becomes the current list file, as one loaded
// from the chooser does; a list exported leaves the current list file as it is.
class ListExchange : public QObject {
    Q_OBJECT
public:
    ListExchange(Dialogs& dialogs, ListFileSession& listFiles, QWidget* window);

    void importList();
    // The format is the one the name's extension says, or else the filter's, whose extension it is given.
    void exportList();

private:
    // Where the dialogs start: the current list file's folder, or else the music folder.
    QString startFolder() const;
    QString proposedExport() const;

    Dialogs& m_dialogs;
    ListFileSession& m_listFiles;
    QWidget* m_window;
};
