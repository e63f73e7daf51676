// Units and fonts of the stored window layouts.
#pragma once

#include <QApplication>
#include <QFont>
#include <QRect>
#include <QString>
#include <cmath>

namespace platform {

// Layouts are given in twips; 15 twips make one logical pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int twips(int t)
{
    return t >= 0 ? (t + kTwipsPerPixel / 2) / kTwipsPerPixel
                  : -((-t + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// The font the forms were laid out with. main() maps the name onto an
// installed font with the same metrics.
inline const QString kFormFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// Point sizes are turned into logical pixels at 96 dots per inch, so text
// keeps its size relative to the layout on every screen.
inline QFont formFont(double points)
{
    QFont f(kFormFontFamily);
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setWeight(QFont::Normal);
    // The face has every glyph the forms show; no per-script search for
    // fallback faces (a tenth of the start-up work).
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

// The forms' font is not installed here. "Ume P Gothic" (Debian
// fonts-horai-umefont, ume-pgo4.ttf) sets the forms' texts to the widths
// they were laid out with: half-width digits and Latin letters, proportional
// kana. IPAPGothic stands in where it is missing. Text that stores no font
// gets a fixed default, whatever the desktop says.
inline const QString kFormFace = QStringLiteral("Ume P Gothic");

inline void installFonts()
{
    QFont::insertSubstitutions(kFormFontFamily, {kFormFace, QStringLiteral("IPAPGothic")});
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12); // 9 points at 96 dots per inch
    QApplication::setFont(font);
}

} // namespace platform
