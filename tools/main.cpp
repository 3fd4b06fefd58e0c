// dialmap-tool: command line for administrators and scripts. Dispatches to the commands of
// each group (ToolCommand.h).
#include "ToolCommand.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

std::vector<ToolCommand> AllCommands() {
    std::vector<ToolCommand> commands;
    for (auto group : {FileCommands, ImportCommands, BookCommands, EditCommands, DiffCommands,
                       LinkCommands, FleetCommands})
        for (const ToolCommand& command : group())
            commands.push_back(command);
    return commands;
}

// An overload of the PrintUsage in ToolCommand.h, chosen by its argument types; this one lists
// every command.
void PrintUsage(const std::vector<ToolCommand>& commands, FILE* out) {
    std::fprintf(out, "usage: dialmap-tool COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const ToolCommand& command : commands)
        std::fprintf(out, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dialmap-tool"));
    const std::vector<ToolCommand> commands = AllCommands();
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h") ||
        (arguments.first() == QLatin1String("help") && arguments.size() == 1)) {
        PrintUsage(commands, arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? kUsageError : 0;
    }
    // "help COMMAND" and "COMMAND --help" print that command's usage.
    const bool helpFirst = arguments.first() == QLatin1String("help");
    if (helpFirst)
        arguments.removeFirst();
    const QString name = arguments.takeFirst();
    const bool askedHelp = helpFirst || arguments.contains(QLatin1String("--help")) ||
                           arguments.contains(QLatin1String("-h"));
    for (const ToolCommand& command : commands)
        if (name == QLatin1String(command.name)) {
            if (askedHelp) {
                std::fprintf(stdout, "usage: dialmap-tool %s %s\n\n%s\n", command.name,
                             command.usage, command.summary);
                return 0;
            }
            return command.run(arguments);
        }
    std::fprintf(stderr, "dialmap-tool: unknown command '%s'\n\n", qPrintable(name));
    PrintUsage(commands, stderr);
    return kUsageError;
}
