#include "forms/units.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

namespace corvane::forms {

namespace {

QFont MakeFont(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont ArialFont(double points, bool bold) {
    return MakeFont({"Arial", "Liberation Sans"}, points, bold);
}

QFont SansSerifFont(double points, bool bold) {
    // Windows without the old bitmap face has its TrueType twin, or at least Tahoma or
    // Segoe UI; elsewhere the metric twin from fonts-liberation2 stands in.
    return MakeFont(
        {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Segoe UI", "Liberation Sans"}, points,
        bold);
}

QFont TimesFont(double points, bool bold) {
    return MakeFont({"Times New Roman", "Liberation Serif"}, points, bold);
}

QFont MonospacedFont(double points) {
    QFont font = MakeFont({"DejaVu Sans Mono", "Liberation Mono", "Monospace"}, points, false);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QStringList LoadBundledFonts(const QString& folder) {
    QStringList families;
    const QDir fonts(folder);
    for (const QString& file :
         fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

}  // namespace corvane::forms
