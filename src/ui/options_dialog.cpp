#include "options_dialog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "control_rows.h"
#include "forms/lifecycle.h"
#include "forms/units.h"
#include "forms/window_keys.h"
#include "pictures.h"
#include "program.h"

namespace corvane::ui {

namespace {

const model::ControlRow& Row(const QString& name) {
    return model::Control("frmOptions", name.toStdString());
}

QGroupBox* MakeFrame(QWidget* parent, int number) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("Frame%1").arg(number));
    frame->setGeometry(Place(Row(frame->objectName())));
    return frame;
}

QRadioButton* MakeOption(QWidget* parent, const QString& arrayName, int index) {
    const model::ControlRow& row = Row(forms::ArrayName(arrayName, index));
    auto* option = new forms::OptionButton(parent, arrayName, index, FromTable(row.caption));
    option->setGeometry(Place(row));
    forms::MakeRoomForCaption(option);
    option->setToolTip(FromTable(row.tooltip));
    return option;
}

forms::CheckBox* MakeCheck(QWidget* parent, const QString& name) {
    const model::ControlRow& row = Row(name);
    auto* box = new forms::CheckBox(parent, name, FromTable(row.caption));
    box->setGeometry(Place(row));
    forms::MakeRoomForCaption(box);
    box->setToolTip(FromTable(row.tooltip));
    if (!row.tag.empty()) forms::SetTag(box, FromTable(row.tag));
    return box;
}

forms::TextBox* MakeTextBox(QWidget* parent, const QString& name) {
    const model::ControlRow& row = Row(name);
    auto* box = new forms::TextBox(parent, name);
    box->setGeometry(Place(row));
    box->setToolTip(FromTable(row.tooltip));
    return box;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, Qt::Alignment alignment, QWidget* buddy) {
    const model::ControlRow& row = Row(name);
    auto* label = new QLabel(FromTable(row.caption), parent);
    label->setObjectName(name);
    label->setGeometry(Place(row));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

OptionsDialog::OptionsDialog(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmOptions"));
    const model::ControlRow& window = Row(objectName());
    setWindowTitle(FromTable(window.caption));
    setWindowIcon(pictures::RingsIcon());
    setFont(forms::SansSerifFont(8.25));
    resize(forms::Px(window.place.width), forms::Px(window.place.height));

    CreateButtons();
    CreateWrapperGroup();
    CreatePrefixGroup();
    CreateVariablesGroup();
    CreateDataAccessGroup();

    chkConcat_ = MakeCheck(this, QStringLiteral("chkConcat"));
    chkConcat_->hide();
    OrderTabs(this);

    lblTip_ = new QLabel(this);
    lblTip_->setObjectName(QStringLiteral("lblTip"));
    lblTip_->setGeometry(Place(Row(lblTip_->objectName())));
    lblTip_->setFont(forms::ArialFont(8.25));
    lblTip_->setTextFormat(Qt::PlainText);
    lblTip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTip_->hide();

    WireRules();
    WireHover();
    forms::KeepPointerMovesOnTheirControls(this);

    // Enter moves on to the next control instead of reaching the focused one.
    forms::InstallKeyPreview(this, [this](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        focusNextChild();
        return true;
    });

    forms::PressOnEscape(this, cmd_[kCancel]);
    Show(State());
}

OptionsDialog::~OptionsDialog() {
    // The controls go after this part of the dialog: what they signal while they go
    // (a focus lost, say) must not reach the state any more.
    for (QObject* control : findChildren<QObject*>()) control->disconnect(this);
}

void OptionsDialog::CreateButtons() {
    const QPixmap pictures[] = {pictures::DocumentExclamation(), pictures::OpenDoorArrow()};
    for (int i = 0; i < 2; ++i) {
        auto* button = new forms::GraphicalButton(this, QStringLiteral("cmd"), i);
        button->setGeometry(Place(Row(button->objectName())));
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(32, 32));
        cmd_.push_back(button);
    }
}

void OptionsDialog::CreateWrapperGroup() {
    QGroupBox* frame2 = frame_[2] = MakeFrame(this, 2);
    wrapperOptions_[0] = MakeOption(frame2, QStringLiteral("Option1"), 0);
    wrapperOptions_[1] = MakeOption(frame2, QStringLiteral("Option1"), 1);
    wrapperOptions_[2] = MakeOption(frame2, QStringLiteral("Option1"), 2);
    chkErr_ = MakeCheck(frame2, QStringLiteral("chkErr"));
    chkVBCRLF_ = MakeCheck(frame2, QStringLiteral("chkVBCRLF"));
    txtProcFunction_ = MakeTextBox(frame2, QStringLiteral("txtProcFunction"));
    txtProcFunction_->setAlignment(Qt::AlignRight);
    lblProcFunction_ =
        MakeCaption(frame2, QStringLiteral("lblProcFunction"), Qt::AlignRight, txtProcFunction_);
}

void OptionsDialog::CreatePrefixGroup() {
    QGroupBox* frame9 = frame_[9] = MakeFrame(this, 9);
    txtString_ = MakeTextBox(frame9, QStringLiteral("txtString"));
    txtString_->setAlignment(Qt::AlignRight);
    MakeCaption(frame9, QStringLiteral("lblString"), Qt::AlignHCenter, txtString_);
}

void OptionsDialog::CreateVariablesGroup() {
    QGroupBox* frame8 = frame_[8] = MakeFrame(this, 8);
    chkVarInsert_ = MakeCheck(frame8, QStringLiteral("chkVarInsert"));
    QGroupBox* frame10 = frame_[10] = MakeFrame(frame8, 10);
    chkVarDim_ = MakeCheck(frame10, QStringLiteral("chkVarDim"));
    chkVarName_ = MakeCheck(frame10, QStringLiteral("chkVarName"));
}

void OptionsDialog::CreateDataAccessGroup() {
    QGroupBox* frame1 = frame_[1] = MakeFrame(this, 1);
    QGroupBox* frame5 = frame_[5] = MakeFrame(frame1, 5);
    QGroupBox* frame6 = frame_[6] = MakeFrame(frame5, 6);
    optDatabase_[0] = MakeOption(frame6, QStringLiteral("OptDatabase"), 0);
    optDatabase_[1] = MakeOption(frame6, QStringLiteral("OptDatabase"), 1);
    QGroupBox* frame7 = frame_[7] = MakeFrame(frame5, 7);
    optVBAccess_[0] = MakeOption(frame7, QStringLiteral("OptVBAccess"), 0);
    optVBAccess_[1] = MakeOption(frame7, QStringLiteral("OptVBAccess"), 1);

    auto* browse = new forms::GraphicalButton(frame5, QStringLiteral("cmd"), kBrowse);
    browse->setGeometry(Place(Row(browse->objectName())));
    browse->setIcon(QIcon(pictures::OpenFolder()));
    browse->setIconSize(QSize(24, 24));
    cmd_.push_back(browse);
    for (forms::GraphicalButton* button : cmd_) {
        button->setFont(forms::SansSerifFont(8.25, true));
        forms::SetTag(button, FromTable(Row(button->objectName()).tag));
    }

    chkConnect_ = MakeCheck(frame5, QStringLiteral("chkConnect"));
    CreateRecordsetGroup(frame1);
    chkExecute_ = MakeCheck(frame1, QStringLiteral("chkExecute"));
}

void OptionsDialog::CreateRecordsetGroup(QWidget* dataAccess) {
    QGroupBox* frame3 = frame_[3] = MakeFrame(dataAccess, 3);
    chkOpenRecordset_ = MakeCheck(frame3, QStringLiteral("chkOpenRecordset"));
    listRecSetType_ = new QListWidget(frame3);
    listRecSetType_->setObjectName(QStringLiteral("listRecSetType"));
    listRecSetType_->setGeometry(Place(Row(listRecSetType_->objectName())));
    listRecSetType_->setAccessibleName(
        FromTable(Row(listRecSetType_->objectName()).accessibleName));
    listRecSetType_->setSelectionMode(QAbstractItemView::SingleSelection);
    txtRecSetName_ = MakeTextBox(frame3, QStringLiteral("txtRecSetName"));
    MakeCaption(frame3, QStringLiteral("lblRecSetName"), Qt::AlignLeft, txtRecSetName_);
    chkLoop_ = MakeCheck(frame3, QStringLiteral("chkLoop"));
    QGroupBox* frame4 = frame_[4] = MakeFrame(frame3, 4);
    chkAddNew_ = MakeCheck(frame4, QStringLiteral("chkAddNew"));
    chkEdit_ = MakeCheck(frame4, QStringLiteral("chkEdit"));
}

void OptionsDialog::WireRules() {
    using namespace model;
    for (int i = 0; i < 3; ++i) {
        const auto option =
            static_cast<WrapperOption>(static_cast<int>(WrapperOption::Exclude) + i);
        connect(wrapperOptions_[i], &QRadioButton::toggled, this, [this, option](bool on) {
            if (on) Run(ClickWrapperOption(State(), option));
        });
    }
    const DataLibrary libraries[] = {DataLibrary::ADO, DataLibrary::DAO};
    for (int i = 0; i < 2; ++i) {
        connect(optDatabase_[i], &QRadioButton::toggled, this,
                [this, library = libraries[i]](bool on) {
                    if (on) Run(ClickLibraryOption(State(), library));
                });
    }
    // A plain change (keyboard, or a box without a rule) only stores the new value.
    for (QRadioButton* host : optVBAccess_) {
        connect(host, &QRadioButton::toggled, this, &OptionsDialog::StoreControls);
    }
    for (forms::CheckBox* box :
         {chkErr_, chkVBCRLF_, chkConcat_, chkVarDim_, chkVarName_, chkConnect_, chkOpenRecordset_,
          chkLoop_, chkAddNew_, chkEdit_, chkExecute_}) {
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::StoreControls);
    }
    for (forms::TextBox* box : {txtProcFunction_, txtString_, txtRecSetName_}) {
        connect(box, &QLineEdit::textChanged, this, &OptionsDialog::StoreControls);
    }
    // The check box rules run when the mouse button is released over the box.
    connect(chkOpenRecordset_, &forms::CheckBox::mouseUp, this,
            [this] { Run(ReleaseOpenRecordset(State(), chkOpenRecordset_->isChecked())); });
    connect(chkExecute_, &forms::CheckBox::mouseUp, this,
            [this] { Run(ReleaseExecute(State(), chkExecute_->isChecked())); });
    connect(chkAddNew_, &forms::CheckBox::mouseUp, this,
            [this] { Run(ReleaseAddNew(State(), chkAddNew_->isChecked())); });
    connect(chkEdit_, &forms::CheckBox::mouseUp, this,
            [this] { Run(ReleaseEdit(State(), chkEdit_->isChecked())); });
    connect(chkAddNew_, &forms::CheckBox::lostFocus, this, [this] { Run(LeaveAddNew(State())); });
    connect(chkEdit_, &forms::CheckBox::lostFocus, this, [this] { Run(LeaveEdit(State())); });
    connect(listRecSetType_, &QListWidget::currentRowChanged, this,
            [this](int row) { Run(ClickRecordsetType(State(), row)); });
    connect(chkVarInsert_, &QCheckBox::toggled, this,
            [this](bool on) { Run(ClickInsertVariables(State(), on)); });
    connect(txtProcFunction_, &forms::TextBox::gotFocus, this, [this] { SelectActiveText(this); });
    connect(txtRecSetName_, &forms::TextBox::gotFocus, this, [this] { SelectActiveText(this); });
    for (forms::GraphicalButton* button : cmd_) {
        const int i = button->index();
        connect(button, &QPushButton::clicked, this, [this, i] { ButtonRule(i); });
    }
}

void OptionsDialog::WireHover() {
    for (forms::GraphicalButton* button : cmd_) {
        const int i = button->index();
        forms::OnMouseMove(button, [this, i] { HighlightButton(*this, i); });
    }
    const auto reset = [this] { ResetButtons(*this); };
    forms::OnMouseMove(this, reset);
    for (int number = 1; number <= 8; ++number) forms::OnMouseMove(frame_[number], reset);
    // The tip of Insert Variables leaves the button colours alone.
    forms::OnMouseMove(chkVarInsert_, [this] { ShowTip(*this, forms::Tag(chkVarInsert_)); });
}

model::OptionsFormState& OptionsDialog::State() { return program_.session().optionsForm(); }

void OptionsDialog::StoreControls() {
    if (closed_) return;
    model::OptionsFormState& state = State();
    state.chkErr = chkErr_->isChecked();
    state.chkVBCRLF = chkVBCRLF_->isChecked();
    state.chkConcat = chkConcat_->isChecked();
    state.txtProcFunction.text = txtProcFunction_->text().toStdString();
    state.txtString = txtString_->text().toStdString();
    state.chkVarDim = chkVarDim_->isChecked();
    state.chkVarName = chkVarName_->isChecked();
    state.optVBAccess = optVBAccess_[0]->isChecked()   ? HostKind::VisualBasic
                        : optVBAccess_[1]->isChecked() ? HostKind::Access
                                                       : HostKind::None;
    state.chkConnect = chkConnect_->isChecked();
    state.chkOpenRecordset = chkOpenRecordset_->isChecked();
    state.txtRecSetName.text = txtRecSetName_->text().toStdString();
    state.chkLoop = chkLoop_->isChecked();
    state.chkAddNew = chkAddNew_->isChecked();
    state.chkEdit = chkEdit_->isChecked();
    state.chkExecute = chkExecute_->isChecked();
}

void OptionsDialog::Run(const model::OptionsStep& step) {
    if (closed_) return;
    State() = step.state;
    Show(step.state);
    FocusOn(step.focus);
}

void OptionsDialog::FocusOn(model::FocusTarget target) {
    if (target == model::FocusTarget::Unchanged) return;
    const QString name = QString::fromUtf8(model::ObjectName(target));
    if (auto* control = findChild<QWidget*>(name)) control->setFocus(Qt::OtherFocusReason);
}

namespace {

template <std::size_t N>
void ShowOption(const std::array<QRadioButton*, N>& options, int selected) {
    for (int i = 0; i < static_cast<int>(N); ++i) {
        QRadioButton* option = options[static_cast<std::size_t>(i)];
        if (option->isChecked() == (i == selected)) continue;
        const QSignalBlocker quiet(option);
        // An exclusive option can only be cleared with its exclusiveness off.
        option->setAutoExclusive(false);
        option->setChecked(i == selected);
        option->setAutoExclusive(true);
    }
}

void ShowCheck(QCheckBox* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

void ShowText(QLineEdit* box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box->text() == shown) return;
    const QSignalBlocker quiet(box);
    box->setText(shown);
}

void ShowTextBox(QLineEdit* box, const model::TextBoxState& state) {
    ShowText(box, state.text);
    box->setEnabled(state.enabled);
    forms::SetBoxColour(
        box, state.colour == model::BoxColour::White ? forms::kEnabledBox : forms::kDisabledBox);
}

void ShowList(QListWidget* list, const model::ListBoxState& state) {
    const QSignalBlocker quiet(list);
    QStringList entries;
    for (const std::string& entry : state.entries) entries << QString::fromStdString(entry);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    if (shown != entries) {
        list->clear();
        list->addItems(entries);
    }
    list->setEnabled(state.enabled);
    if (list->currentRow() != state.selected) list->setCurrentRow(state.selected);
}

}  // namespace

void OptionsDialog::Show(const model::OptionsFormState& state) {
    ShowOption(wrapperOptions_, static_cast<int>(state.option1) - 1);
    lblProcFunction_->setText(QString::fromStdString(state.lblProcFunction));
    ShowTextBox(txtProcFunction_, state.txtProcFunction);
    ShowCheck(chkErr_, state.chkErr);
    ShowCheck(chkVBCRLF_, state.chkVBCRLF);
    ShowCheck(chkConcat_, state.chkConcat);
    ShowText(txtString_, state.txtString);
    ShowCheck(chkVarInsert_, state.chkVarInsert);
    ShowCheck(chkVarDim_, state.chkVarDim);
    ShowCheck(chkVarName_, state.chkVarName);
    ShowOption(optDatabase_, state.optDatabase == DataLibrary::ADO   ? 0
                             : state.optDatabase == DataLibrary::DAO ? 1
                                                                     : -1);
    ShowOption(optVBAccess_, state.optVBAccess == HostKind::VisualBasic ? 0
                             : state.optVBAccess == HostKind::Access    ? 1
                                                                        : -1);
    ShowCheck(chkConnect_, state.chkConnect);
    ShowCheck(chkOpenRecordset_, state.chkOpenRecordset);
    ShowList(listRecSetType_, state.listRecSetType);
    ShowTextBox(txtRecSetName_, state.txtRecSetName);
    ShowCheck(chkLoop_, state.chkLoop);
    ShowCheck(chkAddNew_, state.chkAddNew);
    ShowCheck(chkEdit_, state.chkEdit);
    ShowCheck(chkExecute_, state.chkExecute);
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ResetButtons(*this);
    Run(model::Activate(State()));
}

void OptionsDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Run(model::Activate(State()));
    }
}

void OptionsDialog::closeEvent(QCloseEvent* event) {
    // The close box destroys the dialog without any check; the next use starts afresh.
    event->accept();
    closed_ = true;
    program_.UnloadForm(this);
}

}  // namespace corvane::ui
