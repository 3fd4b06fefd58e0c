/*
 * Opens the key selection dialog on the current image, either as a command of its own or to pick a
 * number for an entry dialog. Both ways do nothing when the image has no items or no keys, and
 * both pass a callback that marks the document modified.
 */
#include "gui/views/common/EncryptionKeys.h"

#include "core/document/UndoHistory.h"
#include "core/image/DeviceImage.h"
#include "gui/views/common/CDlgEncKeySel.h"

#include <QCoreApplication>

#include <functional>

using namespace dialmap;

namespace {

// Captures the flags pointer and not the services, so only the flags must outlive the callback;
// without flags it does nothing.
std::function<void()> MarkModifiedOf(const ViewServices& services) {
    ViewDocumentFlags* flags = services.flags;
    return [flags] {
        if (flags)
            flags->MarkModified();
    };
}

} // namespace

void OpenEncryptionKeys(const ViewServices& services, QWidget* parent) {
    DeviceImage& image = services.image.image;
    if (!image.hasItems() || image.encKeyCount() == 0)
        return;
    CDlgEncKeySel chooser(image, std::string(), MarkModifiedOf(services), services.messages,
                          parent);
    // The dialog writes the keys into the image itself when it is closed with OK.
    UndoScope step(services.undo,
                   QCoreApplication::translate("CDlgEncKeySel", "Change encryption keys"));
    chooser.exec();
}

// An image without keys and a cancelled dialog give the same empty answer.
std::optional<std::string> ChooseEncryptionKey(const ViewServices& services, QWidget* parent,
                                               const std::string& current) {
    DeviceImage& image = services.image.image;
    if (!image.hasItems() || image.encKeyCount() == 0)
        return std::nullopt;
    CDlgEncKeySel chooser(image, current, MarkModifiedOf(services), services.messages, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosenNumber();
}
