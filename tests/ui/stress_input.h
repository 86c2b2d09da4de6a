// Random text that a user types or pastes into the windows: real queries and slices of
// them, runs of SQL pieces with placeholders, every kind of line break, stray quotes and
// brackets, letters outside ASCII; and the names and file paths the dialogs receive.
#pragma once

#include <QString>
#include <QStringList>
#include <random>

namespace corvane::ui::testing {

class StressInput {
  public:
    // Reads the queries of `corpusFolder`; an empty or missing folder leaves only the
    // made-up pieces.
    StressInput(std::mt19937_64& random, const QString& corpusFolder);

    int Uniform(int low, int high);
    bool Chance(int percent);

    // Text pasted into the SQL box, from a few characters to a few whole queries.
    QString PastedSql();
    // A short run of printable ASCII that the keyboard types one key at a time.
    QString TypedText();
    // What the user types as a variable or procedure name; sometimes empty or spaced.
    QString Name();
    // What the file-open dialog hands back; empty when the user cancelled.
    QString FileName();

    int corpusSize() const { return static_cast<int>(corpus_.size()); }

  private:
    QString CorpusQuery();
    QString Slice(const QString& text);
    QString Pieces(int count);
    static QString WithLineBreaks(QString text, const QString& lineBreak);

    std::mt19937_64& random_;
    QStringList corpus_;
};

}  // namespace corvane::ui::testing
