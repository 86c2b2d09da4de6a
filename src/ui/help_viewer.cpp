#include "help_viewer.h"

#include <corvane/forms_model/controls.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "forms/window_keys.h"
#include "pictures.h"

namespace corvane::ui {

HelpViewer::HelpViewer() {
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QStringLiteral("Corvane Help"));
    setWindowIcon(pictures::QuestionMark());
    resize(640, 560);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    forms::OnWindowKey(this, QKeySequence(Qt::Key_Escape), [this] { close(); });
}

bool HelpViewer::OpenContents(const QString& helpFile) {
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly)) {
        browser_->setPlainText(QStringLiteral("The help file %1 could not be opened: %2.")
                                   .arg(QDir::toNativeSeparators(helpFile), file.errorString()));
        return false;
    }
    browser_->setSearchPaths({QFileInfo(helpFile).absolutePath()});
    // The help quotes the windows' texts as their control tables hold them.
    browser_->setHtml(QString::fromStdString(
        model::WithControlTexts(file.readAll().toStdString(), model::TextsAs::Html)));
    browser_->scrollToAnchor(QStringLiteral("contents"));
    return true;
}

QString HelpViewer::shownText() const { return browser_->toPlainText(); }

}  // namespace corvane::ui
