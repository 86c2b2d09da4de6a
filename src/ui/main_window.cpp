#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>

#include "forms/anchors.h"
#include "forms/lifecycle.h"
#include "forms/units.h"
#include "help_location.h"
#include "module_saver.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

using forms::TwipsRect;

struct ToolbarButton {
    int left;
    int top;
    QPixmap (*picture)();
    const char* tag;
    const char* tooltip;
};

// Two rows of three, in index order; places are relative to the toolbar container.
const ToolbarButton kToolbar[] = {
    {0, 0, pictures::CheckMark, "Open options form", nullptr},
    {600, 0, pictures::TwoTableWindows, "Copy generated SQL code to clipboard",
     "Copy data from Build text box."},
    {1210, 0, pictures::Dynamite, "Clear both text boxes", nullptr},
    {0, 575, pictures::SqlPlus, "Build formatted SQL code", "Build formatted SQL"},
    {605, 575, pictures::QuestionMark, "Help", "Help"},
    {1230, 575, pictures::ExitFace, "Close the Application", "Close the Application."},
};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

QLabel* MakePicture(QWidget* parent, const QString& name, const QRect& place,
                    const QPixmap& picture, const QString& tooltip) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background: white;"));
    box->setPixmap(picture);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setToolTip(tooltip);
    return box;
}

// The generated text with its line breaks as the box shows them: CR LF and a lone CR
// become LF. One pass over the bytes: QString::replace moves the whole rest of a long
// text again for every thousand line breaks.
QString ForDisplay(const std::string& text) {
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

// `text` with every LF written as CR LF, in one pass.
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

}  // namespace

MainWindow::MainWindow(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmSql"));
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowIcon(pictures::TargetIcon());
    setFont(forms::ArialFont(8.25, true));
    CreateControls();
    CreateToolbar();
    CreateMenu();
    WireHover();
    AnchorControls();
    forms::KeepPointerMovesOnTheirControls(this);

    // Load: the status line starts hidden and Copy is available.
    lblStatus_->hide();
    cmd_[kCopy]->setEnabled(true);
    txtSql_->setFocus();
    adjustSize();
}

void MainWindow::CreateControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->resize(forms::Px(9210), forms::Px(6330));
    setCentralWidget(client);

    txtSql_ = new forms::MultiLineTextBox(client, QStringLiteral("txtSql"));
    txtSql_->setGeometry(TwipsRect(90, 0, 7020, 1215));
    txtSql_->setFont(forms::SansSerifFont(8.25));
    txtSql_->setToolTip(QStringLiteral("Paste Access or SQL Server query here"));
    forms::SetBoxColour(txtSql_, forms::kEnabledBox);
    connect(txtSql_, &forms::MultiLineTextBox::gotFocus, this, [this] { SelectActiveText(this); });

    txtVBA_ = new forms::MultiLineTextBox(client, QStringLiteral("txtVBA"));
    txtVBA_->setGeometry(TwipsRect(90, 1260, 9000, 4575));
    txtVBA_->setFont(forms::MonospacedFont(8.25));
    txtVBA_->setToolTip(QStringLiteral("Generates module code here"));

    pcToolbar_ = new QWidget(client);
    pcToolbar_->setObjectName(QStringLiteral("pcToolbar"));
    pcToolbar_->setGeometry(TwipsRect(7155, 15, 1875, 1215));

    picture1_ = MakePicture(client, QStringLiteral("Picture1"), TwipsRect(6195, 135, 615, 495),
                            pictures::FormSheet(), QStringLiteral("Paste Access SQL Here"));
    picture2_ = MakePicture(client, QStringLiteral("Picture2"), TwipsRect(8475, 1455, 495, 615),
                            pictures::Window32(), QStringLiteral("Generated Code populates here."));

    lblTip_ = MakeLabel(client, QStringLiteral("lblTip"), TwipsRect(90, 5925, 6720, 345));
    lblTip_->setFont(forms::ArialFont(8.25));
    lblTip_->hide();

    lblStatus_ = MakeLabel(client, QStringLiteral("lblStatus"), TwipsRect(6825, 5925, 2295, 345));
    lblStatus_->setFont(forms::ArialFont(12.75, true));
    lblStatus_->setAlignment(Qt::AlignCenter);
    lblStatus_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));

    // Two buttons that the window has always carried, never shown and without action.
    for (const auto& [name, caption] :
         {std::pair{"Command1", "Command1"}, std::pair{"cmdViewSql", "&View SQL"}}) {
        auto* hidden = new QPushButton(QString::fromLatin1(caption), client);
        hidden->setObjectName(QString::fromLatin1(name));
        hidden->hide();
    }
}

void MainWindow::CreateToolbar() {
    for (int i = 0; i < 6; ++i) {
        const ToolbarButton& entry = kToolbar[i];
        auto* button = new forms::GraphicalButton(pcToolbar_, QStringLiteral("cmd"), i);
        button->setGeometry(TwipsRect(entry.left, entry.top, 615, 575));
        button->setIcon(QIcon(entry.picture()));
        button->setIconSize(QSize(32, 32));
        forms::SetTag(button, QString::fromLatin1(entry.tag));
        if (entry.tooltip) button->setToolTip(QString::fromLatin1(entry.tooltip));
        connect(button, &QPushButton::clicked, this, [this, i] { OnToolbarClick(i); });
        cmd_.push_back(button);
    }
    QWidget::setTabOrder(txtSql_, txtVBA_);
    QWidget::setTabOrder(txtVBA_, cmd_[kClose]);
    QWidget::setTabOrder(cmd_[kClose], cmd_[kBuild]);
    QWidget::setTabOrder(cmd_[kBuild], cmd_[kOptions]);
    QWidget::setTabOrder(cmd_[kOptions], cmd_[kClear]);
    QWidget::setTabOrder(cmd_[kClear], cmd_[kCopy]);
    QWidget::setTabOrder(cmd_[kCopy], cmd_[kHelp]);
}

void MainWindow::AnchorControls() {
    using forms::Anchor;
    // The boxes grow with the window; what sits at their right stays beside it.
    forms::AnchorToParent(txtSql_, Anchor::kStretchWidth);
    forms::AnchorToParent(txtVBA_, Anchor::kStretchWidth | Anchor::kStretchHeight);
    forms::AnchorToParent(pcToolbar_, Anchor::kFollowRight);
    forms::AnchorToParent(picture1_, Anchor::kFollowRight);
    forms::AnchorToParent(picture2_, Anchor::kFollowRight);
    forms::AnchorToParent(lblTip_, Anchor::kFollowBottom);
    forms::AnchorToParent(lblStatus_, Anchor::kFollowRight | Anchor::kFollowBottom);
}

void MainWindow::CreateMenu() {
    // The menu bar keeps the usual menu font, not the window's bold one: every property
    // is set, so none is taken from the window.
    QFont menuFont = QApplication::font("QMenuBar");
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    menuBar()->setFont(menuFont);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* saveModule = file->addAction(QStringLiteral("Save as &Module..."));
    saveModule->setObjectName(QStringLiteral("mnuSaveModule"));
    connect(saveModule, &QAction::triggered, this, &MainWindow::SaveModule);
    QAction* codeToSql = file->addAction(QStringLiteral("&Code to SQL..."));
    codeToSql->setObjectName(QStringLiteral("mnuCodeToSql"));
    connect(codeToSql, &QAction::triggered, this, [this] { program_.ShowCodeToSql(); });

    // The options dialog's entry keeps its object name; the More Options window has the
    // second entry.
    QMenu* optionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
    optionsMenu->setObjectName(QStringLiteral("mnuOptions"));
    QAction* options = optionsMenu->addAction(QStringLiteral("&Options..."));
    options->setObjectName(QStringLiteral("Options"));
    connect(options, &QAction::triggered, this, [this] { program_.ShowOptionsDialog(); });
    QAction* moreOptions = optionsMenu->addAction(QStringLiteral("&More Options..."));
    moreOptions->setObjectName(QStringLiteral("mnuMoreOptions"));
    connect(moreOptions, &QAction::triggered, this, [this] { program_.ShowMoreOptions(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    QAction* index = help->addAction(QStringLiteral("Index"));
    index->setObjectName(QStringLiteral("mnuIndex"));
    connect(index, &QAction::triggered, this, &MainWindow::ShowHelp);
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, [this] { program_.ShowAbout(); });
}

void MainWindow::WireHover() {
    for (forms::GraphicalButton* button : cmd_) {
        const int i = button->index();
        forms::OnMouseMove(button, [this, i] {
            if (!hoverSuppressed_) HighlightButton(*this, i);
        });
    }
    const auto reset = [this] { ResetButtons(*this); };
    forms::OnMouseMove(centralWidget(), reset);
    forms::OnMouseMove(txtSql_->viewport(), reset);
    forms::OnMouseMove(txtVBA_->viewport(), reset);
}

void MainWindow::SaveModule() { SaveAsModule(this, OutputForClipboard(), program_.ReadOptions()); }

QString MainWindow::sqlText() const { return WithCrLf(txtSql_->typedText()); }

void MainWindow::SetGeneratedText(const std::string& text) {
    generatedText_ = text;
    txtVBA_->showTextInSteps(ForDisplay(text));
    txtVBA_->document()->setModified(false);
}

QString MainWindow::OutputForClipboard() const {
    if (!txtVBA_->document()->isModified()) return QString::fromStdString(generatedText_);
    return WithCrLf(txtVBA_->typedText());
}

void MainWindow::PressButton(Button button) { cmd_[static_cast<std::size_t>(button)]->click(); }

void MainWindow::OnToolbarClick(int index) {
    hoverSuppressed_ = false;
    // The pointer that clicked rests on the button: its tip replaces any earlier one.
    if (cmd_[static_cast<std::size_t>(index)]->underMouse()) HighlightButton(*this, index);
    switch (index) {
        case kOptions:
            lblStatus_->hide();
            program_.ShowOptionsDialog();
            break;
        case kCopy:
            Copy();
            break;
        case kClear:
            Clear();
            break;
        case kBuild:
            Build();
            break;
        case kHelp:
            ShowHelp();
            break;
        case kClose:
            close();
            break;
        default:
            break;
    }
}

void MainWindow::Copy() {
    txtVBA_->setFocus(Qt::OtherFocusReason);
    SelectActiveText(this);
    // Only a copy that was made is reported: an empty box leaves the clipboard alone.
    const bool copied = !txtVBA_->document()->isEmpty();
    if (copied) QApplication::clipboard()->setText(OutputForClipboard());
    lblStatus_->setText(QStringLiteral("IN CLIPBOARD"));
    lblStatus_->setVisible(copied);
    hoverSuppressed_ = true;
}

void MainWindow::Clear() {
    lblStatus_->hide();
    // One undoable edit: Ctrl+Z in the input box brings the query back.
    txtSql_->clearUndoably();
    SetGeneratedText(std::string());
    txtSql_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::Build() {
    lblStatus_->hide();
    program_.UnloadVariableDialog();
    if (program_.BuildCode()) txtVBA_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ShowHelp() { program_.ShowHelp(HelpFileFor(forms::ExecutableFolder())); }

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A highlight and tip left from the last time the window was used go.
    ResetButtons(*this);
    txtSql_->keepClearOf(picture1_);
    txtVBA_->keepClearOf(picture2_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Form_UnLoad: closing the main window ends the program.
    event->accept();
    program_.End();
}

}  // namespace corvane::ui
