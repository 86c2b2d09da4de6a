#include "more_options_window.h"

#include <QCloseEvent>

#include "forms/dialogs.h"
#include "forms/units.h"
#include "main_window.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

using forms::TwipsRect;

template <class Value>
QComboBox* MakeList(QWidget* parent, const QString& name, const QRect& place,
                    const std::vector<model::Choice<Value>>& choices, const QString& tooltip) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setToolTip(tooltip);
    for (const model::Choice<Value>& choice : choices) {
        list->addItem(QString::fromStdString(choice.caption), static_cast<int>(choice.value));
    }
    return list;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& place, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

template <class Value>
Value Chosen(const QComboBox* list) {
    return static_cast<Value>(list->currentData().toInt());
}

void Choose(QComboBox* list, int value) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findData(value));
}

}  // namespace

MoreOptionsWindow::MoreOptionsWindow(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmMoreOptions"));
    setWindowTitle(QStringLiteral("More Options"));
    setWindowIcon(pictures::RingsIcon());
    setFont(forms::SansSerifFont(8.25));
    resize(forms::Px(6525), forms::Px(3675));

    CreateButtons();
    CreateControls();
    lblTip_ = new QLabel(this);
    lblTip_->setObjectName(QStringLiteral("lblTip"));
    lblTip_->setGeometry(TwipsRect(75, 3255, 6375, 330));
    lblTip_->setFont(forms::ArialFont(8.25));
    lblTip_->setTextFormat(Qt::PlainText);
    lblTip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTip_->hide();

    Show(State());
    WireChanges();
    WireHover();
    forms::KeepPointerMovesOnTheirControls(this);
    // Enter moves on to the next control, as in the options dialog; on a button it
    // presses the button.
    forms::InstallKeyPreview(this, [this](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (qobject_cast<forms::GraphicalButton*>(focusWidget())) return false;
        focusNextChild();
        return true;
    });
}

void MoreOptionsWindow::CreateButtons() {
    const QRect places[] = {TwipsRect(5250, 165, 575, 615), TwipsRect(5820, 165, 575, 615)};
    const QPixmap pictures[] = {pictures::DocumentExclamation(), pictures::OpenDoorArrow()};
    const char* tags[] = {"Apply these settings and Build SQL code",
                          "Return without building SQL code"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new forms::GraphicalButton(this, QStringLiteral("cmd"), i);
        button->setGeometry(places[i]);
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(32, 32));
        button->setFont(forms::SansSerifFont(8.25, true));
        forms::SetTag(button, QString::fromLatin1(tags[i]));
        connect(button, &QPushButton::clicked, this, [this, i] { PressButton(i); });
        cmd_.push_back(button);
    }
}

void MoreOptionsWindow::CreateControls() {
    cboParameters_ =
        MakeList(this, QStringLiteral("cboParameters"), TwipsRect(1650, 180, 3420, 315),
                 model::ParameterChoices(),
                 QStringLiteral("Pass criteria as parameters, never joined into the SQL"));
    MakeCaption(this, QStringLiteral("lblParameters"), QStringLiteral("&Parameters:"),
                TwipsRect(75, 180, 1500, 315), cboParameters_);

    chkLocaleSafe_ = new forms::CheckBox(this, QStringLiteral("chkLocaleSafe"),
                                         QStringLiteral("&Locale-safe dates and numbers"));
    chkLocaleSafe_->setGeometry(TwipsRect(1650, 630, 3420, 375));
    chkLocaleSafe_->setToolTip(
        QStringLiteral("Dates as #yyyy-mm-dd#, numbers with a decimal point, on every PC"));

    cboProvider_ =
        MakeList(this, QStringLiteral("cboProvider"), TwipsRect(1650, 1140, 3420, 315),
                 model::ProviderChoices(),
                 QStringLiteral("The OLE DB provider of the ADO connection (ACE opens .accdb)"));
    MakeCaption(this, QStringLiteral("lblProvider"), QStringLiteral("P&rovider:"),
                TwipsRect(75, 1140, 1500, 315), cboProvider_);

    cboCodePage_ =
        MakeList(this, QStringLiteral("cboCodePage"), TwipsRect(1650, 1620, 3420, 315),
                 model::CodePageChoiceList(),
                 QStringLiteral("Characters the editor's code page lacks become ChrW()"));
    MakeCaption(this, QStringLiteral("lblCodePage"), QStringLiteral("&Code page:"),
                TwipsRect(75, 1620, 1500, 315), cboCodePage_);

    txtModuleName_ = new forms::TextBox(this, QStringLiteral("txtModuleName"));
    txtModuleName_->setGeometry(TwipsRect(1650, 2100, 3420, 315));
    txtModuleName_->setPlaceholderText(
        QString::fromLatin1(model::kDefaultModuleName.data(), model::kDefaultModuleName.size()));
    txtModuleName_->setToolTip(QStringLiteral("The name Save as Module gives the module"));
    MakeCaption(this, QStringLiteral("lblModuleName"), QStringLiteral("Module &name:"),
                TwipsRect(75, 2100, 1500, 315), txtModuleName_);
    connect(txtModuleName_, &forms::TextBox::gotFocus, this, [this] { SelectActiveText(this); });

    // The caption is longer than the others: the list is narrower instead.
    cboWildcards_ =
        MakeList(this, QStringLiteral("cboWildcards"), TwipsRect(3150, 2580, 1920, 315),
                 model::WildcardsChoiceList(),
                 QStringLiteral("How the pasted SQL writes LIKE patterns (ADO runs % _, DAO * ?)"));
    MakeCaption(this, QStringLiteral("lblWildcards"),
                QStringLiteral("&Wildcards of the pasted SQL:"), TwipsRect(75, 2580, 3000, 315),
                cboWildcards_);
}

void MoreOptionsWindow::WireChanges() {
    connect(cboParameters_, &QComboBox::currentIndexChanged, this,
            [this] { State().cboParameters = Chosen<ParameterStyle>(cboParameters_); });
    connect(chkLocaleSafe_, &QCheckBox::toggled, this,
            [this](bool checked) { State().chkLocaleSafe = checked; });
    connect(cboProvider_, &QComboBox::currentIndexChanged, this,
            [this] { State().cboProvider = Chosen<Provider>(cboProvider_); });
    connect(cboCodePage_, &QComboBox::currentIndexChanged, this,
            [this] { State().cboCodePage = Chosen<CodePage>(cboCodePage_); });
    connect(txtModuleName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { State().txtModuleName = text.toStdString(); });
    connect(cboWildcards_, &QComboBox::currentIndexChanged, this,
            [this] { State().cboWildcards = Chosen<Wildcards>(cboWildcards_); });
}

void MoreOptionsWindow::WireHover() {
    for (forms::GraphicalButton* button : cmd_) {
        const int i = button->index();
        forms::OnMouseMove(button, [this, i] { HighlightButton(*this, i); });
    }
    forms::OnMouseMove(this, [this] { ResetButtons(*this); });
}

model::MoreOptionsFormState& MoreOptionsWindow::State() {
    return program_.session().moreOptionsForm();
}

void MoreOptionsWindow::Show(const model::MoreOptionsFormState& state) {
    Choose(cboParameters_, static_cast<int>(state.cboParameters));
    {
        const QSignalBlocker quiet(chkLocaleSafe_);
        chkLocaleSafe_->setChecked(state.chkLocaleSafe);
    }
    Choose(cboProvider_, static_cast<int>(state.cboProvider));
    Choose(cboCodePage_, static_cast<int>(state.cboCodePage));
    Choose(cboWildcards_, static_cast<int>(state.cboWildcards));
    const QSignalBlocker quiet(txtModuleName_);
    txtModuleName_->setText(QString::fromStdString(state.txtModuleName));
}

void MoreOptionsWindow::PressButton(int index) {
    const auto button =
        index == kApply ? model::MoreOptionsButton::Apply : model::MoreOptionsButton::Cancel;
    program_.ReadOptions();  // the options dialog exists before the session reads it
    const model::MoreOptionsOutcome outcome = program_.session().PressMoreOptionsButton(button);
    if (outcome.refusal) {
        forms::ShowErrorMessage(this, QString::fromStdString(outcome.refusal->message));
        const QString focus = QString::fromLatin1(model::ObjectName(outcome.refusal->focus));
        if (auto* control = findChild<QWidget*>(focus)) control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (outcome.next == model::NextStep::BuildThenHide) {
        program_.mainWindow()->PressButton(MainWindow::kBuild);
    }
    hide();
}

void MoreOptionsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ResetButtons(*this);
    Show(State());
}

void MoreOptionsWindow::closeEvent(QCloseEvent* event) {
    // The close box discards the window and its settings, as the options dialog's does.
    event->accept();
    program_.session().CloseMoreOptionsForm();
    program_.UnloadForm(this);
}

}  // namespace corvane::ui
