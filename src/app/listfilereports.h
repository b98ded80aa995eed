#pragma once

#include <QObject>

class Dialogs;
class ListFileSession;
class QWidget;
class Relinker;

// What becomes of list files, told to the user over the main window: a file that is no list, entries of
// another player's list left out, a list that could not be saved; and the question whether to use the
// files of a list found elsewhere, whose answer goes to the relinker (which ignores it once the search
// was dropped, by a new load or the end of ZEB).
class ListFileReports : public QObject {
    Q_OBJECT
public:
    ListFileReports(Dialogs& dialogs, QWidget* window, ListFileSession& listFiles, Relinker& relinker);
};
