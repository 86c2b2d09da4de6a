#include "variable_dialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "forms/dialogs.h"
#include "forms/lifecycle.h"
#include "forms/units.h"
#include "pictures.h"

namespace corvane::ui {

namespace {

using forms::TwipsRect;

struct TypeOption {
    const char* caption;
    int left;
    int top;
};

// By option index (the order of VariableTypeNames(), whose names are the tags); the left
// column reads Variant, Boolean, Date, String, Byte.
const TypeOption kTypeOptions[] = {
    {"&Variant", 555, 180},  {"&String", 555, 1170},  {"&Byte", 555, 1500},
    {"&Integer", 2265, 180}, {"&Long", 2265, 510},    {"&Currency", 2265, 840},
    {"Sin&gle", 2265, 1170}, {"Do&uble", 2265, 1500}, {"B&oolean", 555, 510},
    {"&Date", 555, 840},
};

}  // namespace

VariableDialog::VariableDialog(model::Session& session) : session_(session) {
    setObjectName(QStringLiteral("frmVar"));
    setWindowTitle(QStringLiteral("Variables"));
    setModal(true);
    setFixedSize(forms::Px(4605), forms::Px(4740));
    setFont(forms::ArialFont(9));
    CreateControls();
    forms::KeepPointerMovesOnTheirControls(this);

    // Load: no button starts highlighted.
    ResetWhiteButtons(*this);
}

void VariableDialog::CreateControls() {
    const char* pictureTags[] = {"Accept variable information and return",
                                 "Return without variable information"};
    const QPixmap pictures[] = {pictures::DocumentExclamation(), pictures::OpenDoor()};
    for (int i = 0; i < 2; ++i) {
        auto* button = new forms::GraphicalButton(this, QStringLiteral("cmd"), i);
        button->setGeometry(TwipsRect(3180 + 615 * i, 150, 615, 575));
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(32, 32));
        forms::SetTag(button, QString::fromLatin1(pictureTags[i]));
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
    txtVar_->setGeometry(TwipsRect(1590, 870, 2790, 315));
    txtVar_->setToolTip(QStringLiteral("Enter variable name here"));
    connect(txtVar_, &QLineEdit::textChanged, this,
            [this](const QString& name) { State().txtVar = name.toStdString(); });

    auto* label2 = new QLabel(QStringLiteral("Variable &Name:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(TwipsRect(165, 885, 1395, 375));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2->setBuddy(txtVar_);

    auto* frame2 = new QGroupBox(QStringLiteral("Text snippit containing variable field"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(TwipsRect(172, 1290, 4260, 765));
    lblField_ = new QLabel(frame2);
    lblField_->setObjectName(QStringLiteral("lblField"));
    lblField_->setGeometry(TwipsRect(135, 315, 3990, 315));
    lblField_->setTextFormat(Qt::PlainText);
    lblField_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblField_->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(TwipsRect(270, 2220, 4065, 1980));
    CreateTypeOptions(frame1);

    lblTip_ = new QLabel(this);
    lblTip_->setObjectName(QStringLiteral("lblTip"));
    lblTip_->setGeometry(TwipsRect(255, 4290, 4080, 315));
    lblTip_->setTextFormat(Qt::PlainText);
    lblTip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTip_->setFont(forms::ArialFont(8.25));
    lblTip_->hide();

    QWidget::setTabOrder(cmd_[kOk], txtVar_);
    QWidget::setTabOrder(txtVar_, cmd_[kCancel]);
    QWidget::setTabOrder(cmd_[kCancel], typeOptions_[0]);
    for (std::size_t i = 1; i < typeOptions_.size(); ++i) {
        QWidget::setTabOrder(typeOptions_[i - 1], typeOptions_[i]);
    }
}

void VariableDialog::CreateTypeOptions(QWidget* frame) {
    for (std::size_t i = 0; i < typeOptions_.size(); ++i) {
        const TypeOption& type = kTypeOptions[i];
        auto* option =
            new forms::OptionButton(frame, QStringLiteral("Option1"), static_cast<int>(i),
                                    QString::fromLatin1(type.caption));
        option->setGeometry(TwipsRect(type.left, type.top, 1200, 360));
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
    if (step.refusal) forms::ShowErrorMessage(this, QString::fromStdString(step.refusal->message));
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
