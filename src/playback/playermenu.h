#pragma once

#include "mediatracks.h"

#include <QList>
#include <QObject>

class MediaPlayer;
class QAction;
class QMenu;

// The player's context menu: the player's actions, then "Audio", "Sottotitoli", "Capitoli", "Velocità"
// and "Volume uniforme" filled from the file playing, then the viewer window's actions. It is made anew,
// items and all, at each opening: the accessibility bridge keeps what it learned of an item, and an item
// shown again in a new menu would lead a screen reader into the menu closed before. The keys of the choices
// work wherever the keyboard is in the viewer window, and the menu shows them beside their items:
//   B  the next audio track            J  the next subtitles (then none)    V  subtitles shown or hidden
//   N  the next chapter                P  the chapter before
//   +  faster by a tenth               -  slower by a tenth                 Backspace  normal pace
// All of them are keys of their own on an Italian keyboard.
class PlayerMenu : public QObject {
    Q_OBJECT
public:
    explicit PlayerMenu(MediaPlayer& player);

private:
    QAction* keyed(const QString& text, const QKeySequence& key);
    void open(const QPoint& where);
    QMenu* build();
    void addSubmenus(QMenu* menu);
    void addTracks(QMenu* menu, MediaTrack::Kind kind);
    void addChapters(QMenu* menu);
    void addSpeeds(QMenu* menu);
    void addLoudness(QMenu* menu);

    MediaPlayer& m_player;
    QAction* m_nextAudio;
    QAction* m_nextSubtitles;
    QAction* m_showSubtitles;
    QAction* m_nextChapter;
    QAction* m_chapterBefore;
    QAction* m_faster;
    QAction* m_slower;
    QAction* m_normalSpeed;
    // The actions that the submenus show rather than the menu itself.
    QList<QAction*> m_inSubmenus;
};
