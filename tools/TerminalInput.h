#pragma once

#include <QByteArray>
#include <QString>

namespace dialmap::tool {

// Whether standard input is a terminal that a password can be asked on.
bool CanAskOnTerminal();

// Writes PROMPT on stderr and reads one line from the terminal with echo off, restored after.
// LINE gets it without its end of line; the read buffer is wiped. False when no line came.
bool AskWithoutEcho(const QString& prompt, QByteArray* line);

} // namespace dialmap::tool
