#pragma once

#include <QString>

class QLineEdit;

// The short, non-modal hint at a filtered field when its typing filter took characters out of a
// pasted text (letters in a fax number, double-byte text in a single-byte name) or refused a
// typed one, so that a number never changes silently. A field asks for it once; the filters
// attached to it later keep showing it.

// Switches the hint on or off for EDIT.
void EnableRemovedCharsHint(QLineEdit* edit, bool on = true);
bool RemovedCharsHintEnabled(const QLineEdit* edit);

// Shows the hint at EDIT when the field asked for it (the filter calls this). Every hint shown
// is counted in the edit's property "removedCharsHints".
void NoteRemovedChars(QLineEdit* edit);

QString RemovedCharsHintText();

// Shows at EDIT that the text was cut to MAX bytes (or characters) the device keeps, when the
// field asked for hints; counted in the property "cutHints".
void NoteCutText(QLineEdit* edit, int max, bool bytes);
