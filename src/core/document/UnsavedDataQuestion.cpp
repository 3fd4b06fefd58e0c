/*
 * Builds the question from the last path component alone; an empty path or one ending in a slash
 * gives the untitled text.
 */
#include "core/document/UnsavedDataQuestion.h"

#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <QFileInfo>

namespace dialmap {

Notice UnsavedDataQuestion(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return {MessageCode::ConfirmSaveFile,
            name.isEmpty() ? Str(StrId::ST_UNTITLED) : FromUnicode(name)};
}

} // namespace dialmap
