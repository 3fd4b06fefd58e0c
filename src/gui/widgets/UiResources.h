#pragma once

#include "core/platform/CodePage.h"

#include <QFont>
#include <QIcon>
#include <QList>

// The fonts and icons that the screens share, built from the program's own resources.
namespace dialmap::ui {

// Title font: bold, 30-pixel character height; caption font: the same at 18 pixels.
// The faces are the closest installed relatives of the Windows faces the layouts were made
// for: an Arial-metric sans for English, a Japanese gothic for Japanese (LANGUAGE 1041).
QFont MakeTitleFont(Language language);
QFont MakeCaptionFont(Language language);
QStringList FontFamilies(Language language);

// Icon list A: page, marked page, closed folder, open folder (icons 154 to 157).
QList<QIcon> MakeIconListA();
// Icon list B: single destination, group (icons 143 and 139).
QList<QIcon> MakeIconListB();
// The program's icon (128) in every size it comes in.
QIcon ApplicationIcon();

// The shared instances: built on first use in the interface language of the process and kept
// as long as it runs.
const QFont& TitleFont();
const QFont& CaptionFont();
const QList<QIcon>& IconListA();
const QList<QIcon>& IconListB();

} // namespace dialmap::ui
