#include "core/exchange/ComLibrary.h"

#include <QByteArray>
#include <QFile>

namespace dialmap {

// A library without answers as they come: the whole search, then its lines one by one.
int ComLibrary::SearchAsAnswered(int language, const QString& resultFile,
                                 const std::function<bool(const QByteArray& line)>& onAnswer) {
    const int result = Search(language, resultFile);
    if (result != 1 || !onAnswer)
        return result;
    QFile file(resultFile);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : file.read(1 << 20).split('\n'))
        if (!line.trimmed().isEmpty() && onAnswer(line.trimmed()))
            break;
    return result;
}

} // namespace dialmap
