#pragma once

#include <QString>

// The reading of a text composed with an input method: the kana the user typed, kept when a
// kana-to-kanji conversion replaces them in the composition with a candidate. The input method
// shows the composition step by step (the preedit) and ends it with the text committed, or with
// nothing when the user cancels it.
namespace dialmap {

class CompositionReading {
public:
    // One step of the input method: the composition shown now (PREEDIT; empty when the
    // composition ended) and the text committed with this step (COMMIT, often empty).
    void Update(const QString& preedit, const QString& commit);
    // The reading of the text committed last, or empty when it had none; forgets it.
    QString Take();

private:
    QString m_reading;   // of the composition shown now
    QString m_committed; // of the text committed last
    bool m_composing = false;
};

// Whether a composition shows a conversion candidate rather than a reading: it holds a kanji.
bool HoldsKanji(const QString& text);

} // namespace dialmap
