// Passwords asked on the terminal, for every command that takes one.
#include "TerminalInput.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's settings from before the echo went off. A signal handler can reach nothing
// but static storage, so they are kept here while a password is asked.
termios g_echoOn{};

// The signals that end the program while it waits for the password (Ctrl+C, Ctrl+\, a closed
// terminal, kill): each gives the terminal its echo back first.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};

extern "C" void GiveEchoBackAndEnd(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_echoOn);
    const char newline = '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, &newline, 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

bool dialmap::tool::CanAskOnTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

bool dialmap::tool::AskWithoutEcho(const QString& prompt, QByteArray* line) {
    // Echo goes off before the prompt shows: what is typed after it is never echoed, nor
    // flushed away.
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    g_echoOn = saved;
    struct sigaction ending {};
    ending.sa_handler = GiveEchoBackAndEnd;
    sigemptyset(&ending.sa_mask);
    struct sigaction before[std::size(kEndingSignals)]{};
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &ending, &before[i]);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::fprintf(stderr, "%s: ", qPrintable(prompt));
    std::fflush(stderr);
    char buffer[4096] = {};
    const bool ok = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &before[i], nullptr);
    std::fprintf(stderr, "\n");
    *line = QByteArray(buffer);
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    while (line->endsWith('\n') || line->endsWith('\r'))
        line->chop(1);
    return ok;
}
