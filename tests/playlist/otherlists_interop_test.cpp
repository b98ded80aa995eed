// The lists ZEB writes, read by the readers most players on this desktop use (Totem's playlist parser,
// which GNOME's players share, and mpv), and the lists Totem writes, read by ZEB. Neither needs a
// display or the network; both keep their caches in the test's own folder.
#include "otherlists.h"
#include "qtprinting.h"
#include "trackprinting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kMpv = QStringLiteral("/usr/bin/mpv");
const QString kPython = QStringLiteral("/usr/bin/python3");

// Below the list's folder and outside it, with the characters addresses escape.
const QStringList kInteropFiles = {
    QStringLiteral("Liste/Vasco Rossi - Albachiara.mp3"),
    QStringLiteral("Liste/sub/Caffè #1 100%.ogg"),
    QStringLiteral("Musica/Perché 50% #2.flac"),
    QStringLiteral("Musica/a&b [live] è.mp3"),
};

// A folder with the lists and their files' folders, and the home of the programs the test starts.
class InteropFolder {
public:
    InteropFolder() {
        for (const QString& folder : {QStringLiteral("Liste/sub"), QStringLiteral("Musica"),
                                      QStringLiteral("home/.cache"), QStringLiteral("home/.config")}) {
            QDir().mkpath(path(folder));
        }
    }

    QString path(const QString& below) const { return m_root.filePath(below); }
    QString listFolder() const { return path(QStringLiteral("Liste")); }

    QStringList filePaths() const {
        QStringList paths;
        for (const QString& file : kInteropFiles) paths.append(path(file));
        return paths;
    }

    std::vector<Track> tracks() const {
        std::vector<Track> result;
        for (const QString& file : filePaths()) {
            const QString name = file.sliced(file.lastIndexOf(QLatin1Char('/')) + 1);
            result.push_back({displayNameOf(name), file});
        }
        return result;
    }

    struct Run {
        QStringList lines;
        int exitCode = -1;
        QString errors;
    };

    // What the program wrote, a line at a time; a program that does not end fails the test.
    Run run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit)
            << program.toStdString() << " did not end: " << process.errorString().toStdString();
        return {
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/.cache")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/.local/share")));
        environment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
        return environment;
    }

    QTemporaryDir m_root;
};

// A path as a reader prints it: a path, or a file's address.
QString pathOfPrinted(const QString& printed) {
    return QDir::cleanPath(printed.startsWith(QLatin1Char('/')) ? printed : QUrl(printed).toLocalFile());
}

QStringList pathsOfPrinted(const QStringList& printed) {
    QStringList paths;
    for (const QString& line : printed) paths.append(pathOfPrinted(line));
    return paths;
}

// The helper that drives Totem's parser; a parser that cannot be loaded fails the test, saying why.
InteropFolder::Run runTotem(const InteropFolder& folder, const QStringList& arguments) {
    const InteropFolder::Run run =
        folder.run(kPython, QStringList{QStringLiteral("-I"), QStringLiteral(ZEB_TOTEMLISTS)} + arguments);
    EXPECT_EQ(run.exitCode, 0)
        << "Totem's parser (python3-gi, gir1.2-totemplparser-1.0; scripts/install-deps.sh "
           "test installs them) failed: "
        << run.errors.toStdString();
    return run;
}

QStringList totemReads(const InteropFolder& folder, const QString& list) {
    return pathsOfPrinted(runTotem(folder, {QStringLiteral("read"), list}).lines);
}

// mpv says each file it plays as it tries it; the files need not exist.
QStringList mpvReads(const InteropFolder& folder, const QString& list) {
    const QStringList printed = folder
                                    .run(kMpv, {QStringLiteral("--no-config"), QStringLiteral("--idle=no"),
                                                QStringLiteral("--ao=null"), QStringLiteral("--vo=null"),
                                                QStringLiteral("--msg-level=all=no,cplayer=info"),
                                                QStringLiteral("--playlist=") + list})
                                    .lines;
    const QString playing = QStringLiteral("Playing: ");
    QStringList played;
    for (const QString& line : printed) {
        if (line.startsWith(playing)) played.append(line.sliced(playing.size()));
    }
    return pathsOfPrinted(played);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

QByteArray listBytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void assertReadersInstalled() {
    ASSERT_TRUE(QFile::exists(kMpv)) << "mpv is not installed; scripts/install-deps.sh test installs it";
    ASSERT_TRUE(QFile::exists(kPython))
        << "python3 is not installed; scripts/install-deps.sh test installs it";
}

}  // namespace

TEST(OtherListsInterop, TotemAndMpvReadTheListsZebWritesAsZebWroteThem) {
    ASSERT_NO_FATAL_FAILURE(assertReadersInstalled());
    const InteropFolder folder;
    for (const ListFormat format : {ListFormat::M3u, ListFormat::M3u8, ListFormat::Pls, ListFormat::Xspf}) {
        const QString list = folder.path(QStringLiteral("Liste/zeb.") + extensionOf(format));
        writeFile(list, encodeOtherList(format, folder.tracks(), folder.listFolder()));
        EXPECT_EQ(totemReads(folder, list), folder.filePaths()) << listBytesOf(list).toStdString();
        // mpv reads no XSPF.
        if (format != ListFormat::Xspf) {
            EXPECT_EQ(mpvReads(folder, list), folder.filePaths()) << listBytesOf(list).toStdString();
        }
    }
}

TEST(OtherListsInterop, ZebReadsTheListsTotemWritesIntoTheTracksTheAddButtonMakes) {
    ASSERT_NO_FATAL_FAILURE(assertReadersInstalled());
    const InteropFolder folder;
    for (const QString& format : {QStringLiteral("m3u"), QStringLiteral("pls"), QStringLiteral("xspf")}) {
        const QString list = folder.path(QStringLiteral("Liste/totem.") + format);
        runTotem(folder, QStringList{QStringLiteral("write"), format, list} + folder.filePaths());
        const OtherListReading reading =
            decodeOtherList(*listFormatOfName(list), listBytesOf(list), folder.listFolder());
        ASSERT_TRUE(reading.list) << reading.problem.toStdString();
        EXPECT_EQ(reading.list->tracks, folder.tracks()) << listBytesOf(list).toStdString();
        EXPECT_EQ(reading.list->remote, 0);
    }
}
