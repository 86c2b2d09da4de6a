#include "box_text.h"

#include <string>

namespace corvane::ui {

QString WithBoxLineBreaks(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            shown += text[i];
            continue;
        }
        shown += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return QString::fromStdString(shown);
}

QString WithCrLf(const QString& text) {
    QString result;
    result.reserve(text.size() + text.count(QLatin1Char('\n')));
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('\n')); at >= 0;
         at = text.indexOf(QLatin1Char('\n'), from)) {
        result.append(QStringView(text).sliced(from, at - from)).append(u"\r\n");
        from = at + 1;
    }
    return result.append(QStringView(text).sliced(from));
}

}  // namespace corvane::ui
