#pragma once

#include <QString>

namespace dialmap::tool {

// Receives everything the device at HOST[:PORT] holds into the data file PATH (created private).
// The password is read from PASSWORDFILE, or asked on the terminal when it is empty. Answers the
// exit status of the receive command, after one line on stderr when it failed.
int ReceiveDeviceData(const QString& host, const QString& passwordFile, const QString& path);

} // namespace dialmap::tool
