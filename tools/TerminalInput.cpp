// Passwords asked on the terminal, for every command that takes one.
#include "TerminalInput.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <termios.h>
#include <unistd.h>

bool dialmap::tool::CanAskOnTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

bool dialmap::tool::AskWithoutEcho(const QString& prompt, QByteArray* line) {
    // Echo goes off before the prompt shows: what is typed after it is never echoed, nor
    // flushed away.
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::fprintf(stderr, "%s: ", qPrintable(prompt));
    std::fflush(stderr);
    char buffer[4096] = {};
    const bool ok = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
    *line = QByteArray(buffer);
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    while (line->endsWith('\n') || line->endsWith('\r'))
        line->chop(1);
    return ok;
}
