/*
 * Routes an entry to the dialog that edits its kind and passes that dialog's result back
 * unchanged.
 */
#include "gui/views/composite/CompositeDialogs.h"

#include "core/book/DialList.h"
#include "gui/views/composite/CDlgChainDial.h"
#include "gui/views/composite/CDlgGroupDial.h"
#include "gui/views/composite/CDlgProgDial.h"

using namespace dialmap;

std::optional<int> EditCompositeDial(QWidget* parent, DialBook& book, const DeviceImage& image,
                                     int kind, int index, int tagMode, MessagePresenter* messages) {
    // Only the program dialog needs the kind itself, since it serves several. Kinds with another
    // dialog, such as one-touch, reach the default and leave the book alone.
    switch (DialogForKind(kind)) {
    case DialDialog::Chain:
        return CDlgChainDial::EditChain(parent, book, index, tagMode, messages);
    case DialDialog::Group:
        return CDlgGroupDial::EditGroup(parent, book, image, index, tagMode, messages);
    case DialDialog::Program:
        return CDlgProgDial::EditProgram(parent, book, image, kind, index, tagMode, messages);
    default:
        return std::nullopt;
    }
}
