// The help viewer: a window that shows Corvane's help file, an HTML document, opened
// at its contents page. A missing or unreadable file is reported in the viewer itself.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace corvane::ui {

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    HelpViewer();

    // Loads `helpFile` and shows its contents page; returns false when it cannot be read.
    bool OpenContents(const QString& helpFile);
    QString shownText() const;

  private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace corvane::ui
