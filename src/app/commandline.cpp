/*
 * Turns the arguments ZEB was started with into a CommandLine. The parser accepts exactly the
 * three options in Options. A failed parse yields status 2 and a message quoting the offending
 * options as they were typed. Help, and after it version, yield status 0 and text to print; help
 * is checked first, so it wins when both are given. Otherwise the command carries the enqueue flag
 * and the positional arguments turned into absolute local paths.
 */
#include "commandline.h"

#include "fileuri.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>

namespace {

const QString kUsage = QStringLiteral("Uso: zeb [--enqueue] [FILE|CARTELLA|LISTA]...\n");
const QString kDescription = QStringLiteral(
    "Organizzatore e lettore di file audio e video.\n"
    "\n"
    "I file multimediali dati sono riprodotti subito, nell'ordine dato; una cartella sta per i suoi file\n"
    "multimediali; una lista (.zbl, .m3u, .m3u8, .pls, .xspf) diventa la lista corrente. Se ZEB è già\n"
    "aperto, li riceve lui.\n");

// Both the parser and helpText are built from all(), so the help lists exactly the options the
// parser accepts.
struct Options {
    QCommandLineOption enqueue{QStringLiteral("enqueue"),
                               QStringLiteral("Aggiunge i file alla lista dei brani, senza riprodurli.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Mostra questo aiuto ed esce.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Mostra la versione di ZEB ed esce.")};

    QList<QCommandLineOption> all() const { return {enqueue, help, version}; }
};

// One dash before a single letter, two before a word.
QStringList dashed(const QStringList& names) {
    QStringList written;
    // For example, {"h", "help"} becomes {"-h", "--help"}.
    for (const QString& name : names) written.append(QLatin1String(name.size() == 1 ? "-" : "--") + name);
    return written;
}

// The options as they were typed ("-x.wav", "--enqueue=1"), for the ones whose names the parser read.
QStringList typedAs(const QStringList& names, const QStringList& arguments) {
    QStringList typed;
    for (const QString& name : names) {
        // The search skips arguments[0], the program's name. It strips one or two leading dashes
        // and compares the text before any '='. So "--enqueue=1" gives "enqueue", and the first
        // such word is quoted. If no word matches, the bare name is kept.
        const auto argument =
            std::find_if(arguments.cbegin() + 1, arguments.cend(), [&](const QString& word) {
                const QString bare = word.mid(word.startsWith(QStringLiteral("--")) ? 2 : 1);
                return word.startsWith(u'-') && bare.section(u'=', 0, 0) == name;
            });
        typed.append(argument == arguments.cend() ? name : *argument);
    }
    return typed;
}

QString helpText(const Options& options) {
    QString text = kUsage + kDescription + QStringLiteral("\nOpzioni:\n");
    for (const QCommandLineOption& option : options.all()) {
        const QString names = dashed(option.names()).join(QStringLiteral(", "));
        // A width of -16 left-aligns the names and pads them to 16 characters: "-h, --help" (10
        // characters) gets 6 spaces before its description.
        text += QStringLiteral("  %1  %2\n").arg(names, -16).arg(option.description());
    }
    return text;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& workingFolder) {
    const Options options;
    QCommandLineParser parser;
    // Makes "-help" read as the option "help" rather than as the letters -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options.all());
    CommandLine command;
    if (!parser.parse(arguments)) {
        command.exitStatus = 2;
        // An option none of ZEB's, or one given a value ("--enqueue=1").
        const QStringList unknown = parser.unknownOptionNames();
        // The parser can fail without naming an unknown option, for example when a value is given
        // to one of ZEB's own options. In that case the general message is used.
        command.error = (unknown.isEmpty() ? QStringLiteral("zeb: opzione non valida\n")
                                           : QStringLiteral("zeb: opzione sconosciuta: %1\n")
                                                 .arg(typedAs(unknown, arguments).join(QLatin1Char(' ')))) +
                        kUsage + QStringLiteral("Altre informazioni con: zeb --help\n");
        return command;
    }
    if (parser.isSet(options.help)) {
        command.exitStatus = 0;
        command.output = helpText(options);
        return command;
    }
    if (parser.isSet(options.version)) {
        command.exitStatus = 0;
        command.output = QStringLiteral("zeb %1\n").arg(kZebVersion);
        return command;
    }
    command.enqueue = parser.isSet(options.enqueue);
    command.paths = pathsOfArguments(parser.positionalArguments(), workingFolder);
    return command;
}

QStringList pathsOfArguments(const QStringList& arguments, const QString& workingFolder) {
    QStringList paths;
    for (const QString& argument : arguments) {
        // A URI with no local path is passed on unchanged. Anything else is resolved against the
        // working folder and cleaned: from "/home/x", "../a/./b.mp3" becomes "/home/a/b.mp3".
        paths.append(isUri(argument) ? localPathOfUri(argument).value_or(argument)
                                     : QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument)));
    }
    return paths;
}
