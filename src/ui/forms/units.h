// Measures, colours and fonts of the forms runtime: layouts are written in twips and
// fonts by their classic names, and this header turns both into Qt's terms.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>

namespace corvane::forms {

// 1440 twips to the inch at 96 dots per inch: 15 twips to a device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// A rectangle given as left, top, width and height in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// The face of every graphical push button, and its colour while the pointer rests on it.
inline const QColor kButtonFace{0, 192, 192};
inline const QColor kButtonHighlight{255, 255, 255};
// Name boxes are light grey while disabled and white while enabled.
inline const QColor kDisabledBox{192, 192, 192};
inline const QColor kEnabledBox{255, 255, 255};

// Fonts by their classic names; the metric twins from fonts-liberation2 stand in where
// the originals are not installed.
QFont ArialFont(double points, bool bold = false);
QFont SansSerifFont(double points, bool bold = false);
QFont TimesFont(double points, bool bold = false);
// Code is shown in DejaVu Sans Mono (Debian's fonts-dejavu-core), where ' and " never
// look alike; any monospaced font stands in where it is missing.
QFont MonospacedFont(double points);

// The folder beside the executable whose fonts the program loads at start: Windows has
// no DejaVu Sans Mono, so the Windows zip carries it there.
inline constexpr char kBundledFontsFolder[] = "fonts";

// Loads every TrueType font in `folder` for this program alone; returns the families
// loaded (none when the folder is missing, as in an installation on Linux).
QStringList LoadBundledFonts(const QString& folder);

}  // namespace corvane::forms
