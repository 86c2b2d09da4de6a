#include "more_options_window.h"

#include <QCloseEvent>

#include "control_rows.h"
#include "forms/anchors.h"
#include "forms/dialogs.h"
#include "forms/units.h"
#include "forms/window_keys.h"
#include "main_window.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

const model::ControlRow& Row(const QString& name) {
    return model::Control("frmMoreOptions", name.toStdString());
}

template <class Value>
QComboBox* MakeList(QWidget* parent, const QString& name,
                    const std::vector<model::Choice<Value>>& choices) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(Place(Row(name)));
    list->setToolTip(FromTable(Row(name).tooltip));
    for (const model::Choice<Value>& choice : choices) {
        list->addItem(QString::fromStdString(choice.caption), static_cast<int>(choice.value));
    }
    return list;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, QWidget* buddy) {
    auto* label = new QLabel(FromTable(Row(name).caption), parent);
    label->setObjectName(name);
    label->setGeometry(Place(Row(name)));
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
    const model::ControlRow& window = Row(objectName());
    setWindowTitle(FromTable(window.caption));
    setWindowIcon(pictures::RingsIcon());
    setFont(forms::SansSerifFont(8.25));
    resize(forms::Px(window.place.width), forms::Px(window.place.height));

    CreateButtons();
    CreateControls();
    OrderTabs(this);
    lblTip_ = new QLabel(this);
    lblTip_->setObjectName(QStringLiteral("lblTip"));
    lblTip_->setGeometry(Place(Row(lblTip_->objectName())));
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
    forms::PressOnEscape(this, cmd_[kCancel]);
    AnchorControls();
}

void MoreOptionsWindow::AnchorControls() {
    using forms::Anchor;
    // The lists and the name box widen with the window; the buttons follow its right edge
    // and the tip line its bottom.
    for (QWidget* field : std::initializer_list<QWidget*>{
             cboParameters_, cboProvider_, cboCodePage_, txtModuleName_, cboWildcards_}) {
        forms::AnchorToParent(field, Anchor::kStretchWidth);
    }
    for (forms::GraphicalButton* button : cmd_) forms::AnchorToParent(button, Anchor::kFollowRight);
    forms::AnchorToParent(lblTip_, Anchor::kStretchWidth | Anchor::kFollowBottom);
}

void MoreOptionsWindow::CreateButtons() {
    const QPixmap pictures[] = {pictures::DocumentExclamation(), pictures::OpenDoorArrow()};
    for (int i = 0; i < 2; ++i) {
        auto* button = new forms::GraphicalButton(this, QStringLiteral("cmd"), i);
        button->setGeometry(Place(Row(button->objectName())));
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(32, 32));
        button->setFont(forms::SansSerifFont(8.25, true));
        forms::SetTag(button, FromTable(Row(button->objectName()).tag));
        connect(button, &QPushButton::clicked, this, [this, i] { PressButton(i); });
        cmd_.push_back(button);
    }
}

void MoreOptionsWindow::CreateControls() {
    cboParameters_ = MakeList(this, QStringLiteral("cboParameters"), model::ParameterChoices());
    MakeCaption(this, QStringLiteral("lblParameters"), cboParameters_);

    const model::ControlRow& localeSafe = Row(QStringLiteral("chkLocaleSafe"));
    chkLocaleSafe_ =
        new forms::CheckBox(this, QStringLiteral("chkLocaleSafe"), FromTable(localeSafe.caption));
    chkLocaleSafe_->setGeometry(Place(localeSafe));
    forms::MakeRoomForCaption(chkLocaleSafe_);
    chkLocaleSafe_->setToolTip(FromTable(localeSafe.tooltip));

    cboProvider_ = MakeList(this, QStringLiteral("cboProvider"), model::ProviderChoices());
    MakeCaption(this, QStringLiteral("lblProvider"), cboProvider_);

    cboCodePage_ = MakeList(this, QStringLiteral("cboCodePage"), model::CodePageChoiceList());
    MakeCaption(this, QStringLiteral("lblCodePage"), cboCodePage_);

    txtModuleName_ = new forms::TextBox(this, QStringLiteral("txtModuleName"));
    txtModuleName_->setGeometry(Place(Row(txtModuleName_->objectName())));
    txtModuleName_->setPlaceholderText(
        QString::fromLatin1(model::kDefaultModuleName.data(), model::kDefaultModuleName.size()));
    txtModuleName_->setToolTip(FromTable(Row(txtModuleName_->objectName()).tooltip));
    MakeCaption(this, QStringLiteral("lblModuleName"), txtModuleName_);
    connect(txtModuleName_, &forms::TextBox::gotFocus, this, [this] { SelectActiveText(this); });

    // The caption is longer than the others: the list is narrower instead.
    cboWildcards_ = MakeList(this, QStringLiteral("cboWildcards"), model::WildcardsChoiceList());
    MakeCaption(this, QStringLiteral("lblWildcards"), cboWildcards_);

    const model::ControlRow& references = Row(QStringLiteral("chkReferences"));
    chkReferences_ =
        new forms::CheckBox(this, QStringLiteral("chkReferences"), FromTable(references.caption));
    chkReferences_->setGeometry(Place(references));
    forms::MakeRoomForCaption(chkReferences_);
    chkReferences_->setToolTip(FromTable(references.tooltip));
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
    connect(chkReferences_, &QCheckBox::toggled, this,
            [this](bool checked) { State().chkReferences = checked; });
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
    {
        const QSignalBlocker quiet(chkReferences_);
        chkReferences_->setChecked(state.chkReferences);
    }
    const QSignalBlocker quiet(txtModuleName_);
    txtModuleName_->setText(QString::fromStdString(state.txtModuleName));
}

void MoreOptionsWindow::PressButton(int index) {
    const auto button =
        index == kApply ? model::MoreOptionsButton::Apply : model::MoreOptionsButton::Cancel;
    program_.ReadOptions();  // the options dialog exists before the session reads it
    const model::MoreOptionsOutcome outcome = program_.session().PressMoreOptionsButton(button);
    if (outcome.refusal) {
        ShowErrorMessage(this, QString::fromStdString(outcome.refusal->message));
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
