/*
 * Turns the program's arguments into a CommandLine. Help or version ends parsing at once. An
 * unknown option marks an error but parsing goes on, so a later --help still answers. Every other
 * non-empty argument becomes an absolute, cleaned file name. It also gives the help and version
 * texts printed for those actions.
 */
#include "desktop/CommandLine.h"

#include <QDir>

// Hand-written rather than QCommandLineParser: its help and error texts are
// English, and these few options need none of its machinery.
CommandLine CommandLine::parse(const QStringList &arguments, const QString &workingFolder) {
    // Starts as Action::Run with no files, which is the result when only the program name is
    // given.
    CommandLine line;
    const QDir here(workingFolder);
    // Once "--" is seen, arguments that begin with a dash are taken as file names.
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // A lone "-" is no option here and falls through to become a file name.
        if (!optionsEnded && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            if (arg == QLatin1String("--")) {
                optionsEnded = true;
            } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
                // Files and any earlier error are dropped; only the help is asked for.
                return CommandLine{Action::Help, {}, {}};
            } else if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
                return CommandLine{Action::Version, {}, {}};
            } else if (line.action != Action::Error) {
                // The first unknown option is reported; a later --help still answers.
                line.action = Action::Error;
                line.error = QStringLiteral("Neznáma voľba „%1“.").arg(arg);
            }
            continue;
        }
        // An empty argument names no file and is passed over.
        if (arg.isEmpty()) continue;
        // Relative names are resolved against workingFolder, e.g. "../b/x.txt" from "/home/a"
        // gives "/home/b/x.txt".
        line.files << QDir::cleanPath(here.absoluteFilePath(arg));
    }
    return line;
}

QString CommandLine::helpText() {
    return QStringLiteral(
        "Použitie: Zakrutnik [VOĽBA] [SÚBOR…]\n"
        "Textový editor, ktorý text zakóduje ASCII kódom alebo Xor kódom a dekóduje ho.\n"
        "\n"
        "Prvý SÚBOR sa otvorí, ďalšie sa pridajú na koniec textu. Ak program už beží,\n"
        "súbory prevezme bežiaci program a jeho okno sa presunie dopredu.\n"
        "\n"
        "Voľby:\n"
        "  -h, --help     vypíše túto pomoc a skončí\n"
        "  -v, --version  vypíše verziu programu a skončí\n"
        "  --             ďalšie argumenty sú názvy súborov, aj keď začínajú pomlčkou\n"
        "\n"
        "Kódovanie z príkazového riadka bez okna: zakrutnik-kod --help\n");
}

// The revision follows the minor number directly, with no separator.
QString CommandLine::versionText() {
    // The same version as the window's caption.
    return QStringLiteral("Zakrutnik %1.%2%3\n").arg(ZK_VERSION_MAJOR).arg(ZK_VERSION_MINOR).arg(ZK_VERSION_REVISION);
}
