#include "variable_dialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "control_rows.h"
#include "forms/dialogs.h"
#include "forms/lifecycle.h"
#include "forms/units.h"
#include "pictures.h"

namespace corvane::ui {

namespace {

const model::ControlRow& Row(const QString& name) {
    return model::Control("frmVar", name.toStdString());
}

}  // namespace

VariableDialog::VariableDialog(model::Session& session) : session_(session) {
    setObjectName(QStringLiteral("frmVar"));
    const model::ControlRow& window = Row(objectName());
    setWindowTitle(FromTable(window.caption));
    setModal(true);
    setFixedSize(forms::Px(window.place.width), forms::Px(window.place.height));
    setFont(forms::ArialFont(9));
    CreateControls();
    forms::KeepPointerMovesOnTheirControls(this);

    // Load: no button starts highlighted.
    ResetWhiteButtons(*this);
}

void VariableDialog::CreateControls() {
    const QPixmap pictures[] = {pictures::DocumentExclamation(), pictures::OpenDoor()};
    for (int i = 0; i < 2; ++i) {
        auto* button = new forms::GraphicalButton(this, QStringLiteral("cmd"), i);
        button->setGeometry(Place(Row(button->objectName())));
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(32, 32));
        forms::SetTag(button, FromTable(Row(button->objectName()).tag));
        connect(button, &QPushButton::clicked, this, [this, i] {
            ResetWhiteButtons(*this);
            if (i == kOk) {
                Ok();
            } else {
                Cancel();
            }
        });
        forms::OnMouseMove(button, [this, i] { HighlightButton(*this, i); });
        cmd_.push_back(button);
    }
    cmd_[kOk]->setDefault(true);
    forms::OnMouseMove(this, [this] { ResetButtons(*this); });

    txtVar_ = new forms::TextBox(this, QStringLiteral("txtVar"));
    txtVar_->setGeometry(Place(Row(txtVar_->objectName())));
    txtVar_->setToolTip(FromTable(Row(txtVar_->objectName()).tooltip));
    connect(txtVar_, &QLineEdit::textChanged, this,
            [this](const QString& name) { State().txtVar = name.toStdString(); });

    const model::ControlRow& label2Row = Row(QStringLiteral("Label2"));
    auto* label2 = new QLabel(FromTable(label2Row.caption), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(Place(label2Row));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2->setBuddy(txtVar_);

    const model::ControlRow& frame2Row = Row(QStringLiteral("Frame2"));
    auto* frame2 = new QGroupBox(FromTable(frame2Row.caption), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(Place(frame2Row));
    lblField_ = new QLabel(frame2);
    lblField_->setObjectName(QStringLiteral("lblField"));
    lblField_->setGeometry(Place(Row(lblField_->objectName())));
    lblField_->setTextFormat(Qt::PlainText);
    lblField_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblField_->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(Place(Row(frame1->objectName())));
    CreateTypeOptions(frame1);

    lblTip_ = new QLabel(this);
    lblTip_->setObjectName(QStringLiteral("lblTip"));
    lblTip_->setGeometry(Place(Row(lblTip_->objectName())));
    lblTip_->setTextFormat(Qt::PlainText);
    lblTip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTip_->setFont(forms::ArialFont(8.25));
    lblTip_->hide();

    OrderTabs(this);
}

void VariableDialog::CreateTypeOptions(QWidget* frame) {
    for (std::size_t i = 0; i < typeOptions_.size(); ++i) {
        const model::ControlRow& row =
            Row(forms::ArrayName(QStringLiteral("Option1"), static_cast<int>(i)));
        auto* option = new forms::OptionButton(frame, QStringLiteral("Option1"),
                                               static_cast<int>(i), FromTable(row.caption));
        option->setGeometry(Place(row));
        forms::MakeRoomForCaption(option);
        forms::SetTag(option, QString::fromStdString(VariableTypeNames()[i]));
        const int index = static_cast<int>(i);
        // Arrow keys move the selection without a click: the choice is stored.
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on) State().selectedType = index;
        });
        connect(option, &QRadioButton::clicked, this,
                [this, index] { Run(model::ClickTypeOption(State(), index)); });
        typeOptions_[i] = option;
    }
    typeOptions_[model::kStringTypeOption]->setChecked(true);
}

VariableAnswer VariableDialog::Ask(const QString& snippet, const DeclaredNames* declared,
                                   const VariableAnswer* suggested) {
    declared_ = declared;
    answer_ = {};
    const model::VariableStep shown =
        suggested ? model::ShowVariableFormSuggesting(State(), snippet.toStdString(), *suggested)
                  : model::ShowVariableForm(State(), snippet.toStdString());
    State() = shown.state;
    Show(shown.state);
    txtVar_->selectAll();
    forms::CentreOnFirstShowing(this);
    exec();
    declared_ = nullptr;
    return answer_;
}

void VariableDialog::Show(const model::VariableFormState& state) {
    const QString name = QString::fromStdString(state.txtVar);
    if (txtVar_->text() != name) {
        const QSignalBlocker quiet(txtVar_);
        txtVar_->setText(name);
    }
    lblField_->setText(QString::fromStdString(state.lblField));
    if (state.selectedType >= 0 && state.selectedType < static_cast<int>(typeOptions_.size())) {
        QRadioButton* option = typeOptions_[static_cast<std::size_t>(state.selectedType)];
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
}

bool VariableDialog::Run(model::VariableStep step) {
    State() = step.state;
    Show(step.state);
    if (step.refusal) ShowErrorMessage(this, QString::fromStdString(step.refusal->message));
    if (step.focus == model::FocusTarget::VariableName) txtVar_->setFocus(Qt::OtherFocusReason);
    if (!step.answer) return false;
    answer_ = std::move(*step.answer);
    return true;
}

QString VariableDialog::SelectedType() const {
    for (const QRadioButton* option : typeOptions_) {
        if (option->isChecked()) return forms::Tag(option);
    }
    return QString();
}

void VariableDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ResetButtons(*this);
    // The model emptied the name box and put in this variable's snippet (Ask).
    txtVar_->setFocus(Qt::OtherFocusReason);
}

void VariableDialog::keyPressEvent(QKeyEvent* event) {
    // Esc does not cancel: only the Cancel button and the close box do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VariableDialog::Ok() {
    if (Run(model::PressOk(State(), declared_))) done(QDialog::Accepted);
}

void VariableDialog::Cancel() {
    if (Run(model::PressCancel(State()))) done(QDialog::Rejected);
}

void VariableDialog::reject() { Cancel(); }

}  // namespace corvane::ui
