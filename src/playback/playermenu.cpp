/*
 * Builds the player's right-click menu anew on each request, from the player's current state. The
 * constructor creates keyed actions on the player so that their keys work across the window. These
 * actions are kept off the top level of the menu and appear only as copies inside the submenus.
 * build copies the player's other actions in turn and puts the submenus before the first action
 * that the player does not own. Each item triggers the action it copies, and the menu deletes
 * itself, with its copies, once it closes.
 */
#include "playermenu.h"

#include "mediaplayer.h"
#include "playerstate.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Each press of + or − changes the speed by a tenth, so 1.0 becomes 1.1 or 0.9.
constexpr double kSpeedStep = 0.1;

// A new item for the menu that does what the action does, shows its state and its key.
QAction* mirror(QAction* action, QMenu* menu) {
    auto* item = new QAction(action->icon(), action->text(), menu);
    item->setSeparator(action->isSeparator());
    item->setCheckable(action->isCheckable());
    item->setChecked(action->isChecked());
    item->setEnabled(action->isEnabled());
    item->setVisible(action->isVisible());
    item->setShortcuts(action->shortcuts());
    // The copy shows the key, but the key fires it only while the menu has focus, so it does not
    // compete with the original's window shortcut.
    item->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

// A choice among several: checked when it is the one in force.
QAction* choice(QMenu* menu, QActionGroup* group, const QString& text, bool chosen) {
    QAction* item = menu->addAction(text);
    item->setCheckable(true);
    item->setChecked(chosen);
    // A QActionGroup is exclusive by default, so checking one item unchecks the others.
    group->addAction(item);
    return item;
}

}  // namespace

// Parented to the player, this object is deleted together with it.
PlayerMenu::PlayerMenu(MediaPlayer& player) : QObject(&player), m_player(player) {
    m_nextAudio = keyed(QStringLiteral("Audio successivo"), Qt::Key_B);
    m_nextSubtitles = keyed(QStringLiteral("Sottotitoli successivi"), Qt::Key_J);
    m_showSubtitles = keyed(QStringLiteral("Mostra i sottotitoli"), Qt::Key_V);
    m_showSubtitles->setCheckable(true);
    m_nextChapter = keyed(QStringLiteral("Capitolo successivo"), Qt::Key_N);
    m_chapterBefore = keyed(QStringLiteral("Capitolo precedente"), Qt::Key_P);
    m_faster = keyed(QStringLiteral("Più veloce"), Qt::Key_Plus);
    m_slower = keyed(QStringLiteral("Più lenta"), Qt::Key_Minus);
    m_normalSpeed = keyed(QStringLiteral("Velocità normale"), Qt::Key_Backspace);
    connect(m_nextAudio, &QAction::triggered, this,
            [this] { m_player.selectNextTrack(MediaTrack::Kind::Audio); });
    connect(m_nextSubtitles, &QAction::triggered, this,
            [this] { m_player.selectNextTrack(MediaTrack::Kind::Subtitles); });
    connect(m_showSubtitles, &QAction::triggered, this,
            [this] { m_player.setSubtitlesShown(!m_player.state().subtitlesShown()); });
    connect(m_nextChapter, &QAction::triggered, this, [this] { m_player.stepChapter(1); });
    connect(m_chapterBefore, &QAction::triggered, this, [this] { m_player.stepChapter(-1); });
    connect(m_faster, &QAction::triggered, this,
            [this] { m_player.setSpeed(m_player.state().speed() + kSpeedStep); });
    connect(m_slower, &QAction::triggered, this,
            [this] { m_player.setSpeed(m_player.state().speed() - kSpeedStep); });
    connect(m_normalSpeed, &QAction::triggered, this, [this] { m_player.setSpeed(1); });
    // With CustomContextMenu, Qt emits customContextMenuRequested with a point in the player's
    // coordinates; open maps that point to the screen.
    m_player.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_player, &QWidget::customContextMenuRequested, this, &PlayerMenu::open);
}

QAction* PlayerMenu::keyed(const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    // With WindowShortcut, the key works anywhere in the player's window, not only when the player
    // has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    m_player.addAction(action);
    // Recorded here so build leaves these actions off the top level; they appear only as copies in
    // their submenus.
    m_inSubmenus.append(action);
    return action;
}

void PlayerMenu::open(const QPoint& where) {
    QMenu* menu = build();
    // Closing frees the menu together with the groups and copied items parented to it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_player.mapToGlobal(where));
}

// The player's own actions, the submenus, then the window's actions (full screen).
QMenu* PlayerMenu::build() {
    auto* menu = new QMenu(&m_player);
    bool submenus = false;
    for (QAction* action : m_player.actions()) {
        if (m_inSubmenus.contains(action)) continue;
        // std::exchange sets the flag and returns its old value, so the submenus go in once, just
        // before the first action the player does not own. If the player owns every action, the
        // submenus are added at the end instead.
        if (action->parent() != &m_player && !std::exchange(submenus, true)) addSubmenus(menu);
        menu->addAction(mirror(action, menu));
    }
    if (!submenus) addSubmenus(menu);
    return menu;
}

void PlayerMenu::addSubmenus(QMenu* menu) {
    addTracks(menu->addMenu(QStringLiteral("Audio")), MediaTrack::Kind::Audio);
    addTracks(menu->addMenu(QStringLiteral("Sottotitoli")), MediaTrack::Kind::Subtitles);
    addChapters(menu->addMenu(QStringLiteral("Capitoli")));
    addSpeeds(menu->addMenu(QStringLiteral("Velocità")));
    addLoudness(menu->addMenu(QStringLiteral("Volume uniforme")));
    menu->addSeparator();
}

void PlayerMenu::addTracks(QMenu* menu, MediaTrack::Kind kind) {
    const PlayerState& state = m_player.state();
    const bool subtitles = kind == MediaTrack::Kind::Subtitles;
    // Hidden subtitles count as none in use, so "Nessuno" is checked even while a subtitle track
    // stays selected.
    const int inUse = subtitles && !state.subtitlesShown() ? 0 : state.trackInUse(kind);
    auto* group = new QActionGroup(menu);
    for (const MediaTrack& track : state.tracks()) {
        if (track.kind != kind) continue;
        connect(choice(menu, group, trackLabel(track), track.id == inUse), &QAction::triggered, this,
                [this, kind, id = track.id] { m_player.selectTrack(kind, id); });
    }
    // This is decided before "Nessuno" is added, so a file without subtitle tracks greys out the
    // whole submenu.
    menu->setEnabled(!group->actions().isEmpty());
    if (subtitles) {
        connect(choice(menu, group, QStringLiteral("Nessuno"), inUse == 0), &QAction::triggered, this,
                [this] { m_player.selectTrack(MediaTrack::Kind::Subtitles, 0); });
    }
    menu->addSeparator();
    if (subtitles) {
        // The checked mark is refreshed first because mirror copies the current checked state.
        m_showSubtitles->setChecked(state.subtitlesShown());
        menu->addActions({mirror(m_nextSubtitles, menu), mirror(m_showSubtitles, menu)});
    } else {
        menu->addAction(mirror(m_nextAudio, menu));
    }
}

void PlayerMenu::addChapters(QMenu* menu) {
    const PlayerState& state = m_player.state();
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < state.chapters().size(); ++i) {
        const QString text = QStringLiteral("%1\t%2").arg(chapterName(state.chapters(), i),
                                                          clockText(state.chapters().at(i).start));
        // state.chapter() is -1 before the first chapter, so in that case no item is checked.
        connect(choice(menu, group, text, i == state.chapter()), &QAction::triggered, this,
                [this, i] { m_player.goToChapter(i); });
    }
    menu->setEnabled(!state.chapters().isEmpty());
    menu->addSeparator();
    menu->addActions({mirror(m_nextChapter, menu), mirror(m_chapterBefore, menu)});
}

void PlayerMenu::addSpeeds(QMenu* menu) {
    auto* group = new QActionGroup(menu);
    // Speeds run over 5 to 20 tenths (0.5, 0.6 up to 2.0), 16 items, built from integers.
    // qFuzzyCompare tolerates the rounding in 1.0 + 0.1, so a speed reached that way still checks
    // 1.1; a speed off this grid checks no item.
    for (int tenths = 5; tenths <= 20; ++tenths) {
        const double speed = tenths / 10.0;
        connect(choice(menu, group, speedText(speed), qFuzzyCompare(speed, m_player.state().speed())),
                &QAction::triggered, this, [this, speed] { m_player.setSpeed(speed); });
    }
    menu->addSeparator();
    menu->addActions({mirror(m_faster, menu), mirror(m_slower, menu), mirror(m_normalSpeed, menu)});
}

void PlayerMenu::addLoudness(QMenu* menu) {
    const Loudness now = m_player.choices().loudness();
    auto* group = new QActionGroup(menu);
    const std::pair<Loudness, QString> choices[] = {{Loudness::Off, QStringLiteral("No")},
                                                    {Loudness::Track, QStringLiteral("Brano")},
                                                    {Loudness::Album, QStringLiteral("Album")},
                                                    {Loudness::Automatic, QStringLiteral("Automatico")}};
    for (const auto& [loudness, text] : choices) {
        connect(choice(menu, group, text, loudness == now), &QAction::triggered, this,
                [this, loudness = loudness] { m_player.setLoudness(loudness); });
    }
}
