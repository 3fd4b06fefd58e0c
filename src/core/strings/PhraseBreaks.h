#pragma once

#include <QString>

namespace dialmap {

// Japanese text may break between almost any two characters, so a wrapped label splits words
// ("デー" | "タ"). This puts a word joiner (U+2060, invisible) between two characters when either
// is Japanese and no phrase ends between them, so that lines break only after "、", "。", "・"
// and closing brackets, before opening brackets, at spaces and at line breaks. Text without
// Japanese characters comes back unchanged.
QString KeepPhrasesTogether(const QString& text);

// TEXT without the joiners KeepPhrasesTogether put in (for copying or comparing the text).
QString WithoutPhraseJoiners(const QString& text);

} // namespace dialmap
