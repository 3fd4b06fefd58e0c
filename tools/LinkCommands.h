#pragma once

#include <QString>

namespace dialmap::tool {

// Receives everything the device at HOST[:PORT] holds into the data file PATH (created private).
// The password is read from PASSWORDFILE, or asked on the terminal when it is empty. Answers the
// exit status of the receive command, after one line on stderr when it failed.
int ReceiveDeviceData(const QString& host, const QString& passwordFile, const QString& path);
// The same into IMAGE, in memory only: nothing is written (the image holds the device's keys and
// box passwords; the caller wipes it when done). SUMMARY gets the line that says what was
// received, for the caller to print once it has done its part.
int ReceiveDeviceImage(const QString& host, const QString& passwordFile, QByteArray* image,
                       QString* summary);

// The administrator password of DEVICENAME from PASSWORDFILE (refused when others may read it),
// or asked on the terminal when PASSWORDFILE is empty. False with the reason in FAILURE.
bool ReadDevicePassword(const QString& passwordFile, const QString& deviceName,
                        QByteArray* password, QString* failure);

} // namespace dialmap::tool
