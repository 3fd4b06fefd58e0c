#include "core/rules/CompositionReading.h"

#include <QChar>
#include <QList>
#include <utility>

namespace dialmap {

bool HoldsKanji(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    }
    return false;
}

void CompositionReading::Update(const QString& preedit, const QString& commit) {
    if (!commit.isEmpty()) {
        // Text committed without a composition before it has no reading.
        m_committed = m_composing ? m_reading : QString();
        m_composing = false;
        m_reading.clear();
    }
    if (preedit.isEmpty()) {
        m_composing = false;
        m_reading.clear();
        return;
    }
    m_composing = true;
    // The candidates of a conversion replace the kana in the composition; the reading is the
    // last composition that showed none.
    if (!HoldsKanji(preedit))
        m_reading = preedit;
}

QString CompositionReading::Take() {
    return std::exchange(m_committed, QString());
}

} // namespace dialmap
