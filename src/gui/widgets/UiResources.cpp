/*
 * Builds fonts for a language and icons from numbered resources, and keeps shared instances of the
 * two fonts and the two icon lists. The Make functions build a new object per call; the matching
 * accessors call them once and hold the result in a function-local static.
 */
#include "gui/widgets/UiResources.h"

#include "core/platform/CodePage.h"

namespace dialmap::ui {

namespace {

QFont MakeFont(Language language, int pixelHeight) {
    QFont font;
    // Qt tries the families in order, so the first one installed wins.
    font.setFamilies(FontFamilies(language));
    font.setStyleHint(QFont::SansSerif, QFont::PreferOutline);
    font.setPixelSize(pixelHeight); // the character height, not the line height
    font.setWeight(QFont::Bold);
    return font;
}

QIcon Icon(int id) {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(id), QSize(16, 16));
    return icon;
}

} // namespace

QStringList FontFamilies(Language language) {
    if (language == kLanguageJapanese)
        return {"Noto Sans CJK JP", "Source Han Sans JP", "IPAexGothic",         "IPAGothic",
                "TakaoGothic",      "VL Gothic",          "Droid Sans Fallback", "DejaVu Sans"};
    return {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "Noto Sans"};
}

QFont MakeTitleFont(Language language) {
    return MakeFont(language, 30);
}

QFont MakeCaptionFont(Language language) {
    return MakeFont(language, 18);
}

QList<QIcon> MakeIconListA() {
    return {Icon(154), Icon(155), Icon(156), Icon(157)};
}

QList<QIcon> MakeIconListB() {
    return {Icon(143), Icon(139)};
}

QIcon ApplicationIcon() {
    QIcon icon;
    // One file per size, such as :/icons/128-32.png for 32 by 32, lets Qt choose a fitting picture
    // instead of scaling a single one.
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/128-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace dialmap::ui

namespace dialmap::ui {

const QFont& TitleFont() {
    // The language is read at the first call only; a later change of the interface language does
    // not reach this font.
    static const QFont font = MakeTitleFont(InterfaceLanguage());
    return font;
}

const QFont& CaptionFont() {
    static const QFont font = MakeCaptionFont(InterfaceLanguage());
    return font;
}

const QList<QIcon>& IconListA() {
    static const QList<QIcon> icons = MakeIconListA();
    return icons;
}

const QList<QIcon>& IconListB() {
    static const QList<QIcon> icons = MakeIconListB();
    return icons;
}

} // namespace dialmap::ui
