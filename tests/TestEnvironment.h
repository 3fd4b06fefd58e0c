#pragma once

#include <QString>

// Points XDG_CONFIG_HOME (and TMPDIR for child processes) at a private temporary folder, so
// that no test touches the user's settings. Call once from main before anything reads them.
void InstallTestEnvironment();

// The temporary configuration folder installed above.
QString TestConfigHome();
