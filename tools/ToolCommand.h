#pragma once

#include <QStringList>
#include <vector>

// One subcommand of dialmap-tool. run gets the arguments after the command name and answers the
// process exit status.
struct ToolCommand {
    const char* name;
    const char* usage;   // argument synopsis
    const char* summary; // one line for the help text
    int (*run)(const QStringList& arguments);
};

// Exit status for a command line that cannot be used.
constexpr int kUsageError = 64;

// Prints MESSAGE (when there is one) and "usage: dialmap-tool COMMAND SYNOPSIS" on stderr and
// answers kUsageError.
int PrintUsage(const QString& message, const char* command, const char* synopsis);

// The commands of each group, gathered by main.
std::vector<ToolCommand> LinkCommands();
std::vector<ToolCommand> FileCommands();
std::vector<ToolCommand> ImportCommands();
std::vector<ToolCommand> BookCommands();
std::vector<ToolCommand> DiffCommands();
std::vector<ToolCommand> EditCommands();
std::vector<ToolCommand> FleetCommands();
