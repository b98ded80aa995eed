/*
 * Builds the fixed-size main window, with every control placed in twips. MediaBrowser joins a
 * drive box, a folder list and a file list. There are ten picture buttons, a playlist view over
 * the editor's model and selection, a hint strip with an about button, and the list-file chooser.
 * User actions become either edits through PlaylistEditor or signals that Program answers. A
 * single MountWatch feeds mount changes to both the browser and the chooser. Every close becomes
 * closeRequested until end() sets m_ended; after that the window really closes.
 */
#include "seleziona.h"

#include "busypointer.h"
#include "controls.h"
#include "folderlist.h"
#include "hintline.h"
#include "hintstrip.h"
#include "keyaction.h"
#include "listexchange.h"
#include "listfilesession.h"
#include "looks.h"
#include "mediabrowser.h"
#include "mountwatch.h"
#include "picturebutton.h"
#include "playintent.h"
#include "playlisteditor.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "settingsmodel.h"
#include "twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QMenu>

// The flags give a title bar with a system menu, a minimise button and a close button, but no
// maximise button, which fits the fixed size set below.
Seleziona::Seleziona(Dialogs& dialogs, const SettingsModel& settings, PlaylistEditor& editor,
                     ListFileSession& listFiles)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_settings(settings),
      m_editor(editor),
      m_listFiles(listFiles),
      m_exchange(new ListExchange(dialogs, listFiles, this)) {
    setObjectName(QStringLiteral("Seleziona"));
    setWindowTitle(QStringLiteral("ZEB"));
    // The size is fixed because every control is placed at absolute twip coordinates inside it.
    setFixedSize(twipsRect(0, 0, 7575, 6720).size());
    looks::paint(this, looks::kYellow, looks::kBlue);

    // The mounted file systems, watched before the first look so that no change goes unseen; the browser and
    // the chooser each keep their own folders on them.
    auto* mounts = new MountWatch(this);
    // A single snapshot of the drives serves both the browser and the chooser, so both start from
    // the same list.
    const Drives drives = Drives::ofThisComputer();
    buildBrowser(drives);
    buildButtons();
    buildPlaylist();
    buildHintStrip();
    Frame1 = new ChooserPanel(dialogs, drives, m_listFiles, this);
    // The chooser's closed signal unlocks the controls that openChooser locked.
    connect(Frame1, &ChooserPanel::closed, this, [this] { lockForChooser(false); });
    // followMounts reaches both m_browser and Frame1, so it is connected only once both exist.
    connect(mounts, &MountWatch::changed, this, &Seleziona::followMounts);
    // buildHints asks Frame1 for its hint targets, so it must come after the chooser is built.
    buildHints();
    watchPlayIntent();
}

void Seleziona::buildBrowser(const Drives& drives) {
    Drive1 = placeListBox(new QComboBox(this), QStringLiteral("Drive1"), QStringLiteral("Unità"),
                          twipsRect(120, 130, 2895, 315), looks::kYellow);
    Dir1 = placeListBox(new FolderList(this), QStringLiteral("Dir1"), QStringLiteral("Cartelle"),
                        twipsRect(120, 470, 2895, 3240), looks::kYellow);
    File1 = placeListBox(new QListView(this), QStringLiteral("File1"), QStringLiteral("File multimediali"),
                         twipsRect(3000, 120, 4470, 3600), looks::kYellow);
    m_browser = new MediaBrowser(drives, Drive1, Dir1, File1);
    connect(File1, &QListView::doubleClicked, this, &Seleziona::mediaFileDoubleClicked);
    // Enter on the file list does the same as a double-click.
    onEnterKey(File1, [this] { mediaFileDoubleClicked(); });
}

void Seleziona::followMounts(const std::vector<Mount>& mounts) {
    // On a mount change the drive list is rebuilt once, with the home folder, and handed to both
    // the browser and the chooser.
    const std::vector<Drives::Drive> drives = Drives::listOf(mounts, QDir::homePath());
    m_browser->followDrives(drives);
    Frame1->followDrives(drives);
}

void Seleziona::buildButtons() {
    // Each entry names the member to fill, the object name, the picture's base name, the place in
    // twips and the tooltip. The loop stores each button through the pointer to member; for
    // example, "add" becomes :/pictures/add.svg, stored in Command1.
    struct Button {
        PictureButton* Seleziona::*member;
        const char* name;
        const char* picture;
        QRect geometry;
        const char* hint;
    };
    const Button buttons[] = {
        {&Seleziona::Command1, "Command1", "add", twipsRect(120, 3720, 975, 420),
         "Aggiungi alla lista i files selezionati"},
        {&Seleziona::Command5, "Command5", "up", twipsRect(1080, 3720, 495, 420),
         "Sposta su il brano selezionato"},
        {&Seleziona::Command2, "Command2", "remove", twipsRect(120, 4120, 975, 420),
         "Elimina dalla lista il brano selezionato"},
        {&Seleziona::Command6, "Command6", "down", twipsRect(1080, 4125, 495, 420),
         "Sposta giù il brano selezionato"},
        {&Seleziona::Command10, "Command10", "newlist", twipsRect(120, 4530, 1455, 375),
         "Comincia una nuova lista"},
        {&Seleziona::Command4, "Command4", "playall", twipsRect(120, 4940, 1455, 375),
         "Esegui tutti i brani nella lista"},
        {&Seleziona::Command3, "Command3", "save", twipsRect(120, 5300, 740, 375), "Salva la lista corrente"},
        {&Seleziona::Command7, "Command7", "load", twipsRect(840, 5300, 740, 375), "Leggi un'altra lista"},
        {&Seleziona::Command9, "Command9", "settings", twipsRect(120, 5730, 740, 375),
         "Modifica le impostazioni di ZEB"},
        {&Seleziona::Command8, "Command8", "close", twipsRect(840, 5730, 740, 375), "Chiudi ZEB"},
    };
    for (const Button& button : buttons) {
        const QString picture = QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(button.picture));
        // The hints hold accented Italian text, hence fromUtf8; the object names and picture names
        // are plain Latin-1.
        this->*button.member = place(new PictureButton(picture, QString::fromUtf8(button.hint), this),
                                     QLatin1String(button.name), button.geometry);
    }
    // connectButtons reads every member the loop filled, so it must run after the loop.
    connectButtons();
}

void Seleziona::connectButtons() {
    connect(Command1, &QPushButton::clicked, this, &Seleziona::addSelectedFiles);
    connect(Command2, &QPushButton::clicked, &m_editor, &PlaylistEditor::removeSelected);
    connect(Command5, &QPushButton::clicked, &m_editor, &PlaylistEditor::moveSelectedUp);
    connect(Command6, &QPushButton::clicked, &m_editor, &PlaylistEditor::moveSelectedDown);
    connect(Command10, &QPushButton::clicked, this, &Seleziona::newListClicked);
    connect(Command4, &QPushButton::clicked, this, &Seleziona::playAllClicked);
    // Save and load open the same chooser, in its two modes.
    connect(Command3, &QPushButton::clicked, this, [this] { openChooser(ChooserPanel::Azione::Salva); });
    connect(Command7, &QPushButton::clicked, this, [this] { openChooser(ChooserPanel::Azione::Leggi); });
    // The close button goes through closeEvent like any other close, so the user is asked as well.
    connect(Command8, &QPushButton::clicked, this, &QWidget::close);
    connect(Command9, &QPushButton::clicked, this, &Seleziona::settingsClicked);
}

void Seleziona::buildPlaylist() {
    List2 = placeListBox(new PlaylistView(this), QStringLiteral("List2"), QStringLiteral("Lista dei brani"),
                         twipsRect(1560, 3720, 5910, 2400), looks::kGreen);
    // The view shares the editor's model and selection, so m_editor.selected() always matches what
    // the view shows.
    List2->setModel(&m_editor.playlist());
    List2->setSelectionModel(&m_editor.selection());
    List2->setUniformItemSizes(true);
    List2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    onDeleteKey(List2, [this] { m_editor.removeSelected(); });
    onEnterKey(List2, [this] { Q_EMIT entryToPlay(); });
    connect(List2, &QListView::clicked, this, &Seleziona::showSelectedPath);
    connect(List2, &QListView::doubleClicked, this, &Seleziona::entryToPlay);
    connect(&m_editor, &PlaylistEditor::entrySelected, this, &Seleziona::showSelectedPath);
    // An entry dragged within the list is moved by the editor. Files dropped from outside go to
    // Program as pathsDropped, which opens them with enqueue set.
    connect(List2, &PlaylistView::entryDropped, &m_editor, &PlaylistEditor::move);
    connect(List2, &PlaylistView::filesDropped, this, &Seleziona::pathsDropped);
    List2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List2, &QWidget::customContextMenuRequested, this, &Seleziona::showPlaylistMenu);
    // The playlist waits while a list file is read into it.
    auto* busy = new BusyPointer({List2}, this);
    connect(&m_listFiles, &ListFileSession::busyChanged, busy, &BusyPointer::setWaiting);
}

void Seleziona::buildHintStrip() {
    frame = new HintStrip(this);
    // m_hints points into the strip, which owns it; buildHints and showSelectedPath use it later.
    m_hints = &frame->hints();
    Command13 = place(new QPushButton(QStringLiteral("?"), this), QStringLiteral("Command13"),
                      twipsRect(7080, 6240, 375, 375));
    Command13->setFont(looks::boldFont(8.25));
    Command13->setToolTip(QStringLiteral("Informazioni su ZEB"));
    // The button shows only "?", so its accessible name repeats the tooltip.
    Command13->setAccessibleName(Command13->toolTip());
    connect(Command13, &QPushButton::clicked, this, &Seleziona::aboutClicked);
}

void Seleziona::buildHints() {
    // The widgets are handed over in three groups as listed, then the chooser's own targets are
    // added.
    m_hints->follow({{Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8,
                      Command9, Command10, Command13},
                     {this, Dir1, File1, List2},
                     {Drive1, frame}});
    m_hints->follow(Frame1->hintTargets());
    m_hints->watch(this);
}

// The program loads the player module ahead when a play looks near.
void Seleziona::watchPlayIntent() {
    auto* intent = new PlayIntent(this);
    // Only play-all and the playlist are watched; each intent shown is passed on as playLooksNear.
    intent->watch(Command4);
    intent->watch(List2);
    connect(intent, &PlayIntent::shown, this, &Seleziona::playLooksNear);
    connect(File1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A selection in the file list hints at a play only when clicco is not 0, that is, when a
        // double-click plays the file instead of adding it.
        if (m_settings.clicco() != 0) Q_EMIT playLooksNear();
    });
}

// The pattern is set before the folder so that the folder is read once.
void Seleziona::start(const QString& pattern, const QString& folder) {
    m_browser->setPattern(pattern);
    m_browser->pointAt(folder);
    // The window is shown only once the browser has both its pattern and its folder.
    show();
}

void Seleziona::setPattern(const QString& pattern) {
    m_browser->setPattern(pattern);
}

bool Seleziona::isPlayAllAvailable() const {
    // Read from the button itself, which lockForChooser disables while the chooser is open.
    return Command4->isEnabled();
}

bool Seleziona::isWaitingOnFiles() const {
    return m_browser->isReading() || Frame1->isWaitingOnFiles();
}

void Seleziona::end() {
    // m_ended is set before close() so that closeEvent lets this close through.
    m_ended = true;
    close();
}

// A double-click on a media file adds the selection to the playlist, or plays the file at once.
void Seleziona::mediaFileDoubleClicked() {
    // With clicco at 0, a double-click adds the whole selection; any other value plays only the
    // focused file.
    if (m_settings.clicco() == 0) {
        addSelectedFiles();
        return;
    }
    const QString name = m_browser->focusedFile();
    // An empty name, when no file has the focus, plays nothing.
    if (!name.isEmpty()) Q_EMIT mediaFileToPlay(trackOfFile(m_browser->folder(), name));
}

void Seleziona::addSelectedFiles() {
    const QString folder = m_browser->folder();
    std::vector<Track> tracks;
    // Each selected name becomes a track in the browser's current folder; the editor decides how
    // many of them fit.
    for (const QString& name : m_browser->takeSelectedFiles()) tracks.push_back(trackOfFile(folder, name));
    m_editor.add(tracks);
}

// Saving needs a playlist with something in it.
void Seleziona::openChooser(ChooserPanel::Azione azione) {
    // With an empty playlist the save button does nothing: the chooser never opens and nothing is
    // locked.
    if (azione == ChooserPanel::Azione::Salva && m_editor.playlist().rowCount() == 0) return;
    lockForChooser(true);
    Frame1->open(azione);
}

// While the chooser is open, nothing it covers takes input, the playlist included.
void Seleziona::lockForChooser(bool locked) {
    // Fourteen controls are locked; the about button and the hint strip stay usable.
    for (QWidget* control : std::initializer_list<QWidget*>{Drive1, Dir1, File1, Command1, Command2, Command3,
                                                            Command4, Command5, Command6, Command7, Command8,
                                                            Command9, Command10, List2}) {
        control->setEnabled(!locked);
    }
    // Play-all's button changed state with the rest, so the media controls read their choices
    // again.
    Q_EMIT playChoicesChanged();
}

void Seleziona::showSelectedPath() {
    const int row = m_editor.selected();
    // A row of -1 means nothing is selected and the hint is left as it was; otherwise the entry's
    // full path is shown.
    if (row >= 0) m_hints->show(m_editor.playlist().pathAt(row));
}

// Made anew at each opening, so that what screen readers are told of it is never a closed menu's.
void Seleziona::showPlaylistMenu(QPoint at) {
    auto* menu = new QMenu(List2);
    menu->setObjectName(QStringLiteral("menuLista"));
    // Each menu is deleted once closed, so menus made on every opening do not pile up under List2.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Importa lista…"), m_exchange, &ListExchange::importList);
    QAction* exportAction =
        menu->addAction(QStringLiteral("Esporta lista…"), m_exchange, &ListExchange::exportList);
    // Export is greyed out on an empty list, just as saving is refused.
    exportAction->setEnabled(m_editor.playlist().rowCount() > 0);
    // The request's position is relative to the list's viewport, so it is mapped from the viewport
    // and not from List2 itself.
    menu->popup(List2->viewport()->mapToGlobal(at));
}

// Any change of size or state, minimising and the first display included, ends what the viewer shows.
void Seleziona::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // viewerToStop reaches Program::stopViewer, which stops the viewer only if it has already been
    // made.
    Q_EMIT viewerToStop();
}

// While the settings window is open, or the exit under way, the window takes no input.
void Seleziona::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A minimise or restore stops the viewer. An enabled change, made by the settings window or by
    // the exit, changes whether play-all can be used.
    if (event->type() == QEvent::WindowStateChange) Q_EMIT viewerToStop();
    if (event->type() == QEvent::EnabledChange) Q_EMIT playChoicesChanged();
}

// Asked on every close, whatever asked for it, until the program ends.
void Seleziona::closeEvent(QCloseEvent* event) {
    // After end(), the close proceeds and the window goes.
    if (m_ended) return;
    // The window stays open; Program::exit asks the user, and a confirmed end later calls end()
    // here.
    event->ignore();
    Q_EMIT closeRequested();
}
