#pragma once

#include <QString>
#include <optional>

namespace dialmap {

// What a file dialog is for; each kind starts in the folder its last file was chosen in.
enum class FileKind { Unspecified, DataFile, Import, Export, Pdf };

// The open and save dialogs of data files. The program answers them with the platform's file
// dialogs; tests answer them from a script. An empty optional means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    struct Request {
        QString filter; // "description|pattern|" as the string library gives it
        QString folder; // the folder the dialog starts in (unless KIND remembers one)
        FileKind kind = FileKind::Unspecified;
        QString proposedName;  // save only: the name offered (may be a bare name)
        QString defaultSuffix; // save only: added to a name typed without one ("kvb")
    };
    // An existing file.
    virtual std::optional<QString> ChooseOpenFile(const Request& request) = 0;
    // A file to write; the chooser asks before an existing file is replaced.
    virtual std::optional<QString> ChooseSaveFile(const Request& request) = 0;
};

} // namespace dialmap
