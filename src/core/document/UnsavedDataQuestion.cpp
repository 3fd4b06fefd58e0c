#include "core/document/UnsavedDataQuestion.h"

#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <QFileInfo>

namespace dialmap {

UnsavedDataAnswer AskAboutUnsavedData(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const std::string shown = name.isEmpty() ? Str(StrId::ST_UNTITLED) : FromUnicode(name);
    switch (ShowMessageWithText(MessageCode::ConfirmSaveFile, shown)) {
    case kResultYes:
        return UnsavedDataAnswer::Save;
    case kResultNo:
        return UnsavedDataAnswer::Discard;
    default:
        return UnsavedDataAnswer::Cancel;
    }
}

} // namespace dialmap
