#pragma once

#include <QFont>
#include <QIcon>
#include <QList>

// The fonts and icons that the screens share, built from the program's own resources.
namespace dialmap::ui {

// Title font: bold, 30-pixel character height; caption font: the same at 18 pixels.
// The faces are the closest installed relatives of the Windows faces the layouts were made
// for: an Arial-metric sans for English, a Japanese gothic for Japanese (LANGUAGE 1041).
QFont MakeTitleFont(int language);
QFont MakeCaptionFont(int language);
QStringList FontFamilies(int language);

// Icon list A: closed folder, open folder, page, marked page (icons 154 to 157).
QList<QIcon> MakeIconListA();
// Icon list B: single destination, group (icons 143 and 139).
QList<QIcon> MakeIconListB();
// The program's icon (128) in every size it comes in.
QIcon ApplicationIcon();

} // namespace dialmap::ui
