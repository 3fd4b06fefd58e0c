#pragma once

#include "core/format/ImageFile.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/messages/MessageCatalogue.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <QString>

// info, dump, new and resave: dialmap-tool's commands on data files.
namespace dialmap::tool {

struct DumpOptions {
    int codePage = 0;           // code page of the texts in the image; 0: the interface's
    bool revealSecrets = false; // passwords and keys in clear instead of asterisks
};

// The decoded content of an image as JSON (the schema is in docs/dialmap-tool.md).
QJsonObject DumpImage(const DeviceImage& image, const DeviceLimits& limits,
                      const ProfileState& profile, const DumpOptions& options);

// A summary for people: model, class, limits, items and how many entries are registered.
QString ImageSummary(const QString& path, const DeviceImage& image, const DeviceLimits& limits,
                     const ProfileState& profile);

// What a secret is shown as without --reveal-secrets.
inline constexpr const char* kMaskedSecret = "********";

// --codepage 932|1250|1252: sets the interface code page when the option is given. False for
// any other value (nothing is set).
bool SetCodePage(const QCommandLineParser& parser, const QCommandLineOption& option);

// One line on stderr: "dialmap-tool: MESSAGE".
void PrintError(const QString& message);

// A message of the catalogue as its box would show it: TEXT (for the codes shown with a text)
// followed by the message. PrintMessage writes it on stdout.
QString MessageText(MessageCode code, const std::string& text = {});
void PrintMessage(MessageCode code, const std::string& text = {});

// Whether OUTPUT names the same file as one of INPUTS (same device and inode, so through links
// too). A writing command refuses it: writing would destroy the input. Prints one line naming
// both when it does.
bool WritesOverInput(const QString& output, const QStringList& inputs);

// Saves the received items of IMAGE as a data file, atomically; on failure prints one line
// naming the file and answers false.
bool SaveImage(const QString& path, DeviceImage& image);

} // namespace dialmap::tool
