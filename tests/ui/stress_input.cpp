#include "stress_input.h"

#include <QDir>
#include <QFile>

namespace corvane::ui::testing {

namespace {

// Pieces a made-up query is strung together from: clause keywords in every case and
// inside words, the five placeholders, delimiters that may stay unmatched, and letters
// that take more than one byte.
const char* const kPieces[] = {
    "SELECT ",
    "select ",
    "Select",
    "FROM ",
    " from ",
    "WHERE ",
    "where",
    " AND ",
    " OR ",
    "ORDER BY ",
    "GROUP BY ",
    "HAVING ",
    "INNER JOIN ",
    " ON ",
    "UNION ",
    "VALUES ",
    "SET ",
    "INSERT INTO ",
    "UPDATE ",
    "DELETE ",
    "Selection",
    "Fromage",
    "Andover",
    "\"aaaa\"",
    "\"qqqq\"",
    "1111",
    "#11/11/11#",
    "\"yyyy\"",
    "aaaa",
    "[Orders].[OrderID]",
    "Customers.City",
    "(",
    ")",
    "((",
    "))",
    "\"",
    "'",
    "[",
    "]",
    "#",
    ", ",
    ",",
    "=",
    "<>",
    ">=",
    ";",
    " ",
    "  ",
    "\t",
    "\r\n",
    "\n",
    "\r",
    "\"Berlin\"",
    "'O''Brien'",
    "\"He said \"\"hi\"\"\"",
    "42",
    "3.5",
    "M\u00fcller",
    "\u00c5ngstr\u00f6m",
    "\u65e5\u672c",
    "\U0001F600",
    "\u00e9t\u00e9",
    "*",
    "%",
    "LIKE ",
    "\"Name\u00a0Two\"",
    "\u2028",
    "\"*aaaa*\"",
    "Between 1111 And 1111",
    "Is Null",
    "Not ",
    "&",
    "_",
};

}  // namespace

StressInput::StressInput(std::mt19937_64& random, const QString& corpusFolder) : random_(random) {
    if (corpusFolder.isEmpty()) return;
    const QDir folder(corpusFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) corpus_ << QString::fromUtf8(file.readAll());
    }
}

int StressInput::Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool StressInput::Chance(int percent) { return Uniform(0, 99) < percent; }

QString StressInput::PastedSql() {
    const int kind = Uniform(0, 9);
    if (kind < 3 && !corpus_.isEmpty()) {
        return WithLineBreaks(CorpusQuery(),
                              Chance(50) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }
    if (kind < 5 && !corpus_.isEmpty()) return Slice(CorpusQuery());
    if (kind < 7 && !corpus_.isEmpty()) {
        // A real query with criteria on placeholders, so that builds ask for variables.
        QString text = CorpusQuery();
        static const char* const kPlaceholders[] = {"\"aaaa\"", "\"qqqq\"", "1111", "#11/11/11#",
                                                    "\"yyyy\""};
        text += QStringLiteral("\r\nWHERE ");
        for (int i = Uniform(1, 4); i > 0; --i) {
            text += QStringLiteral("([T].[F%1] = %2) AND ")
                        .arg(i)
                        .arg(QString::fromLatin1(kPlaceholders[Uniform(0, 4)]));
        }
        return text + QStringLiteral("(1 = 1);");
    }
    if (kind < 8 && !corpus_.isEmpty()) {
        QString text;
        for (int i = Uniform(2, 6); i > 0; --i) text += CorpusQuery() + QStringLiteral("\r\n");
        return text;
    }
    return Pieces(Uniform(1, 60));
}

QString StressInput::TypedText() {
    static const char kKeys[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.;:=<>()[]\"'#*&_-";
    QString text;
    for (int i = Uniform(1, 24); i > 0; --i) {
        text += QLatin1Char(kKeys[Uniform(0, static_cast<int>(sizeof kKeys) - 2)]);
    }
    return text;
}

QString StressInput::Name() {
    switch (Uniform(0, 5)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("my var");
        case 2:
            return QStringLiteral(" lead");
        case 3:
            return QStringLiteral("n\u00e4me%1").arg(Uniform(0, 99));
        default:
            return QStringLiteral("v%1").arg(Uniform(0, 9999));
    }
}

QString StressInput::FileName() {
    static const char* const kNames[] = {
        "",
        "C:\\Data\\Nwind.mdb",
        "/tmp/my base.mdb",
        "C:\\Ordner \u00dcber\\Daten.mdb",
        "D:\\odd\"name.mdb",
        "\\\\server\\share\\a b.mdb",
    };
    return QString::fromUtf8(kNames[Uniform(0, static_cast<int>(std::size(kNames)) - 1)]);
}

QString StressInput::CorpusQuery() {
    return corpus_[Uniform(0, static_cast<int>(corpus_.size()) - 1)];
}

QString StressInput::Slice(const QString& text) {
    const int size = static_cast<int>(text.size());
    int from = Uniform(0, size);
    int to = Uniform(from, size);
    // Never cut a character that takes two UTF-16 units in half.
    if (from > 0 && from < size && text[from].isLowSurrogate()) --from;
    if (to > 0 && to < size && text[to].isLowSurrogate()) ++to;
    return text.mid(from, to - from);
}

QString StressInput::Pieces(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString::fromUtf8(kPieces[Uniform(0, static_cast<int>(std::size(kPieces)) - 1)]);
    }
    return text;
}

QString StressInput::WithLineBreaks(QString text, const QString& lineBreak) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), lineBreak);
    return text;
}

}  // namespace corvane::ui::testing
