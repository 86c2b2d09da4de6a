#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>

#include "box_text.h"
#include "control_rows.h"
#include "forms/anchors.h"
#include "forms/dialogs.h"
#include "forms/lifecycle.h"
#include "forms/units.h"
#include "module_saver.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

// The toolbar's pictures in index order; places and texts are the model's.
QPixmap (*const kToolbarPictures[])() = {
    pictures::CheckMark, pictures::TwoTableWindows, pictures::Dynamite,
    pictures::SqlPlus,   pictures::QuestionMark,    pictures::ExitFace,
};

const model::ControlRow& Row(const char* name) { return model::Control("frmSql", name); }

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

}  // namespace

MainWindow::MainWindow(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmSql"));
    setWindowTitle(FromTable(Row("frmSql").caption));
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
    client->resize(forms::Px(Row("frmSql").place.width), forms::Px(Row("frmSql").place.height));
    setCentralWidget(client);

    txtSql_ = new forms::MultiLineTextBox(client, QStringLiteral("txtSql"));
    txtSql_->setGeometry(Place(Row("txtSql")));
    txtSql_->setFont(forms::SansSerifFont(8.25));
    txtSql_->setToolTip(FromTable(Row("txtSql").tooltip));
    forms::SetBoxColour(txtSql_, forms::kEnabledBox);
    connect(txtSql_, &forms::MultiLineTextBox::gotFocus, this, [this] { SelectActiveText(this); });

    txtVBA_ = new forms::MultiLineTextBox(client, QStringLiteral("txtVBA"));
    txtVBA_->setGeometry(Place(Row("txtVBA")));
    txtVBA_->setFont(forms::MonospacedFont(8.25));
    // Code lines are never broken: a break inside a literal would read as a new line.
    txtVBA_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtVBA_->setToolTip(FromTable(Row("txtVBA").tooltip));
    // Typing into the output box makes Copy take the box's text.
    connect(txtVBA_->document(), &QTextDocument::modificationChanged, this, [this](bool edited) {
        if (edited) program_.session().mainForm() = model::EditOutput(State());
    });

    pcToolbar_ = new QWidget(client);
    pcToolbar_->setObjectName(QStringLiteral("pcToolbar"));
    pcToolbar_->setGeometry(Place(Row("pcToolbar")));

    picture1_ = MakePicture(client, QStringLiteral("Picture1"), Place(Row("Picture1")),
                            pictures::FormSheet(), FromTable(Row("Picture1").tooltip));
    picture2_ = MakePicture(client, QStringLiteral("Picture2"), Place(Row("Picture2")),
                            pictures::Window32(), FromTable(Row("Picture2").tooltip));

    lblTip_ = MakeLabel(client, QStringLiteral("lblTip"), Place(Row("lblTip")));
    lblTip_->setFont(forms::ArialFont(8.25));
    lblTip_->hide();

    lblStatus_ = MakeLabel(client, QStringLiteral("lblStatus"), Place(Row("lblStatus")));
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
    for (int i = 0; i < model::kMainButtonCount; ++i) {
        auto* button = new forms::GraphicalButton(pcToolbar_, QStringLiteral("cmd"), i);
        const model::ControlRow& row = model::Control("frmSql", button->objectName().toStdString());
        button->setGeometry(Place(row));
        button->setIcon(QIcon(kToolbarPictures[i]()));
        button->setIconSize(QSize(32, 32));
        forms::SetTag(button, FromTable(row.tag));
        if (!row.tooltip.empty()) button->setToolTip(FromTable(row.tooltip));
        connect(button, &QPushButton::clicked, this, [this, i] { OnToolbarClick(i); });
        cmd_.push_back(button);
    }
    OrderTabs(this);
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
    QMenu* file = menuBar()->addMenu(FromTable(Row("mnuFile").caption));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* saveModule = file->addAction(FromTable(Row("mnuSaveModule").caption));
    saveModule->setObjectName(QStringLiteral("mnuSaveModule"));
    connect(saveModule, &QAction::triggered, this, &MainWindow::SaveModule);
    QAction* codeToSql = file->addAction(FromTable(Row("mnuCodeToSql").caption));
    codeToSql->setObjectName(QStringLiteral("mnuCodeToSql"));
    connect(codeToSql, &QAction::triggered, this, [this] { program_.ShowCodeToSql(); });

    // The options dialog's entry keeps its object name; the More Options window has the
    // second entry.
    QMenu* optionsMenu = menuBar()->addMenu(FromTable(Row("mnuOptions").caption));
    optionsMenu->setObjectName(QStringLiteral("mnuOptions"));
    QAction* options = optionsMenu->addAction(FromTable(Row("Options").caption));
    options->setObjectName(QStringLiteral("Options"));
    connect(options, &QAction::triggered, this, [this] { program_.ShowOptionsDialog(); });
    QAction* moreOptions = optionsMenu->addAction(FromTable(Row("mnuMoreOptions").caption));
    moreOptions->setObjectName(QStringLiteral("mnuMoreOptions"));
    connect(moreOptions, &QAction::triggered, this, [this] { program_.ShowMoreOptions(); });

    QMenu* help = menuBar()->addMenu(FromTable(Row("Help").caption));
    help->setObjectName(QStringLiteral("Help"));
    QAction* index = help->addAction(FromTable(Row("mnuIndex").caption));
    index->setObjectName(QStringLiteral("mnuIndex"));
    connect(index, &QAction::triggered, this, &MainWindow::ShowHelp);
    QAction* about = help->addAction(FromTable(Row("mnuAbout").caption));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, [this] { program_.ShowAbout(); });
}

void MainWindow::WireHover() {
    for (forms::GraphicalButton* button : cmd_) {
        const int i = button->index();
        forms::OnMouseMove(button, [this, i] {
            Show(model::PointerOverButton(State(), static_cast<model::MainButton>(i)));
        });
    }
    const auto reset = [this] { Show(model::PointerOverBackground(State())); };
    forms::OnMouseMove(centralWidget(), reset);
    forms::OnMouseMove(txtSql_->viewport(), reset);
    forms::OnMouseMove(txtVBA_->viewport(), reset);
}

void MainWindow::SaveModule() {
    SaveAsModule(this, OutputForClipboard(), program_.ReadOptions(), moduleFolder_);
}

QString MainWindow::sqlText() const { return WithCrLf(txtSql_->typedText()); }

void MainWindow::SetGeneratedText(const std::string& text) {
    generatedText_ = text;
    txtVBA_->showTextInSteps(WithBoxLineBreaks(text));
    txtVBA_->document()->setModified(false);
    State() = model::ReplaceOutput(State());
}

QString MainWindow::OutputForClipboard() const {
    if (!program_.session().mainForm().outputEdited) return QString::fromStdString(generatedText_);
    return WithCrLf(txtVBA_->typedText());
}

void MainWindow::PressButton(Button button) { cmd_[static_cast<std::size_t>(button)]->click(); }

model::MainFormState& MainWindow::State() { return program_.session().mainForm(); }

bool MainWindow::hoverSuppressed() const { return program_.session().mainForm().hoverSuppressed; }

void MainWindow::Show(const model::MainFormState& state) {
    State() = state;
    ResetWhiteButtons(*this);
    if (state.litButton != model::kNoButton) {
        cmd_[static_cast<std::size_t>(state.litButton)]->setBackColor(forms::kButtonHighlight);
    }
    lblTip_->setText(QString::fromStdString(state.lblTip));
    lblTip_->setVisible(state.lblTipShown);
    lblStatus_->setText(FromTable(model::kInClipboard));
    lblStatus_->setVisible(state.lblStatusShown);
}

void MainWindow::FocusOn(model::FocusTarget target) {
    if (target == model::FocusTarget::SqlBox) txtSql_->setFocus(Qt::OtherFocusReason);
    if (target == model::FocusTarget::OutputBox) txtVBA_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::OnToolbarClick(int index) {
    const model::MainStep step = program_.session().PressMainButton(
        static_cast<model::MainButton>(index), txtVBA_->document()->isEmpty(),
        cmd_[static_cast<std::size_t>(index)]->underMouse());
    Show(step.state);
    switch (step.action) {
        case model::MainAction::ShowOptions:
            program_.ShowOptionsDialog();
            break;
        case model::MainAction::CopyAll:
            FocusOn(step.focus);
            Copy();
            break;
        case model::MainAction::ClearUndoably:
            Clear();
            FocusOn(step.focus);
            break;
        case model::MainAction::Build:
            // A press that reaches Build while its build asks (the second click of a
            // double click) would unload the dialog being shown.
            if (program_.building()) break;
            program_.UnloadVariableDialog();
            if (program_.BuildCode()) FocusOn(step.focus);
            break;
        case model::MainAction::ShowHelp:
            ShowHelp();
            break;
        case model::MainAction::End:
            close();
            break;
    }
}

void MainWindow::Copy() {
    SelectActiveText(this);
    if (!txtVBA_->document()->isEmpty()) QApplication::clipboard()->setText(OutputForClipboard());
}

void MainWindow::Clear() {
    // One undoable edit in each box: Ctrl+Z in a box brings its text back (in the output
    // box as an edit of the user's, which Copy then takes).
    txtSql_->clearUndoably();
    txtVBA_->clearUndoably();
    generatedText_.clear();
    txtVBA_->document()->setModified(false);
    State() = model::ReplaceOutput(State());
}

void MainWindow::ShowHelp() { program_.ShowCorvaneHelp(); }

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A highlight and tip left from the last time the window was used go.
    Show(model::ShowMainForm(State()));
    txtSql_->keepClearOf(picture1_);
    txtVBA_->keepClearOf(picture2_);
}

bool MainWindow::MayQuit() {
    if (!program_.session().AsksBeforeQuitting(txtSql_->document()->isEmpty(),
                                               txtVBA_->document()->isEmpty())) {
        return true;
    }
    const model::QuitQuestion question = model::QuitQuestionBox();
    return forms::AskYesNo(this, FromTable(question.title), FromTable(question.text));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Form_UnLoad: closing the main window ends the program, once typed work may go.
    if (!MayQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    program_.End();
}

}  // namespace corvane::ui
